// The settings dialog: each switch moves from what is stored, stores its new value, shows it on
// its icons and, for music and sound, tells the audio service; for 300 ms of real time after
// its first frame the dialog leaves every switch alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainGame/UI/TemplateWorld.h"

namespace Testing {
namespace {

using MainGame::UI::Dialog::SettingDialog;

struct Dialog {
    TemplateWorld world;
    SettingDialog* dialog = nullptr;

    // The dialog shown, past its first frame by `sinceFirstFrame` real seconds.
    explicit Dialog(double sinceFirstFrame = SettingDialog::kGuardSeconds + 0.05) {
        world.Start();
        dialog = world.manager().Show<SettingDialog>();
        while (!dialog->IsShowing()) world.Step();
        world.Step();  // its first frame
        world.AdvanceReal(sinceFirstFrame);
    }
    bool On(const char* name) { return world.runtime.FindByPathSuffix(std::string(name) + "On")->activeSelf(); }
    bool Off(const char* name) { return world.runtime.FindByPathSuffix(std::string(name) + "Off")->activeSelf(); }
};

struct SwitchCase {
    const char* name;
    const char* key;
    void (SettingDialog::*toggle)();
    Engine::BoolReactiveProperty SettingDialog::*state;
    std::vector<std::string> audioOff;  // what the audio service hears when it is switched off
    std::vector<std::string> audioOn;
};

class Switches : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(Switches, MoveFromTheStoredValueAndStoreShowAndSoundTheChange) {
    const SwitchCase c = GetParam();
    Dialog d;
    EXPECT_TRUE(d.On(c.name));
    EXPECT_FALSE(d.Off(c.name));
    EXPECT_FALSE(d.world.store().HasKey(c.key)) << "opening the dialog stores nothing";

    (d.dialog->*c.toggle)();
    EXPECT_EQ(d.world.store().GetInt(c.key, -1), 0);
    EXPECT_FALSE((d.dialog->*c.state).Value());
    EXPECT_FALSE(d.On(c.name));
    EXPECT_TRUE(d.Off(c.name));
    EXPECT_EQ(d.world.audio->calls, c.audioOff);

    d.world.audio->calls.clear();
    (d.dialog->*c.toggle)();
    EXPECT_EQ(d.world.store().GetInt(c.key, -1), 1);
    EXPECT_TRUE(d.On(c.name));
    EXPECT_EQ(d.world.audio->calls, c.audioOn);
}

INSTANTIATE_TEST_SUITE_P(
    SettingDialog, Switches,
    ::testing::Values(SwitchCase{"Music", "setting_music", &SettingDialog::ToggleMusic, &SettingDialog::musicEnabled, {"StopMusic"}, {"PlayMusic"}},
                      SwitchCase{"Sound", "setting_sound", &SettingDialog::ToggleSound, &SettingDialog::soundEnabled,
                                 {"SetMuteSfx true"}, {"SetMuteSfx false"}},
                      SwitchCase{"Vibrate", "setting_vibrate", &SettingDialog::ToggleVibrate, &SettingDialog::vibrateEnabled, {}, {}}),
    ByName());

TEST(SettingDialog, ShowsTheStoredSwitchesWhenItOpens) {
    TemplateWorld world;
    world.store().SetInt("setting_music", 0);
    world.store().SetInt("setting_vibrate", 0);
    world.Start();
    auto* dialog = world.manager().Show<SettingDialog>();
    while (!dialog->IsShowing()) world.Step();
    EXPECT_FALSE(dialog->musicEnabled.Value());
    EXPECT_TRUE(dialog->soundEnabled.Value());
    EXPECT_FALSE(dialog->vibrateEnabled.Value());
    for (const char* name : {"MusicOff", "SoundOn", "VibrateOff"}) EXPECT_TRUE(world.runtime.FindByPathSuffix(name)->activeSelf()) << name;
    for (const char* name : {"MusicOn", "SoundOff", "VibrateOn"}) EXPECT_FALSE(world.runtime.FindByPathSuffix(name)->activeSelf()) << name;
}

// A press while the panel still opens changes nothing, so the next press works as the player
// expects: the switch never drifts from what is stored.
TEST(SettingDialog, APressWithinTheFirst300MsChangesNothingAndTheNextPressWorks) {
    for (double at : {0.0, 0.15, 0.25}) {
        SCOPED_TRACE(at);
        Dialog d(at);
        d.dialog->ToggleMusic();
        EXPECT_TRUE(d.dialog->musicEnabled.Value());
        EXPECT_FALSE(d.world.store().HasKey("setting_music"));
        EXPECT_TRUE(d.On("Music"));
        EXPECT_TRUE(d.world.audio->calls.empty());
        d.world.AdvanceReal(SettingDialog::kGuardSeconds);
        d.dialog->ToggleMusic();
        EXPECT_EQ(d.world.store().GetInt("setting_music", -1), 0);
        EXPECT_TRUE(d.Off("Music"));
        EXPECT_EQ(d.world.audio->calls, std::vector<std::string>{"StopMusic"});
    }
}

TEST(SettingDialog, TheGuardRunsInRealTimeSoTheSwitchesWorkWhileTheGameIsPaused) {
    TemplateWorld world;
    world.Start();
    world.runtime.SetTimeScale(0);
    auto* dialog = world.manager().Show<SettingDialog>();
    while (!dialog->IsShowing()) world.Step();
    world.Step();
    world.AdvanceReal(SettingDialog::kGuardSeconds + 0.05);
    dialog->ToggleSound();
    EXPECT_EQ(world.store().GetInt("setting_sound", -1), 0);
}

}  // namespace
}  // namespace Testing
