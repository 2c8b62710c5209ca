// The settings dialog: music, sound and vibration switches, each kept in the preference store
// and shown by an on and an off icon. Switching music plays or stops the music; switching
// sound mutes or unmutes the interface sounds.
//
// For its first 300 ms of real time after its first frame the dialog ignores its switches:
// the switch values it hears then (the current ones, at once) change nothing, and presses
// made then (while the panel still opens) change nothing either, so a switch always moves
// from what is stored.
#pragma once

#include <memory>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Observable.h"
#include "MainGame/Library/ScreenManager/Screens/Popup.h"
#include "MainGame/Services/Preference/IPreferenceService.h"

namespace MainGame::UI::Dialog {

class SettingDialog : public ScreenMgr::Popup {
    ENGINE_TYPE(SettingDialog, ScreenMgr::Popup, "MainGame::UI::Dialog::SettingDialog")

public:
    // Real seconds after the first frame during which the switches are ignored.
    static constexpr double kGuardSeconds = 0.3;

    // Authored: the on and the off icon of each switch.
    Engine::Ref<Engine::GameObject> musicActive;
    Engine::Ref<Engine::GameObject> musicDisable;
    Engine::Ref<Engine::GameObject> soundActive;
    Engine::Ref<Engine::GameObject> soundDisable;
    Engine::Ref<Engine::GameObject> vibrateActive;
    Engine::Ref<Engine::GameObject> vibrateDisable;

    // The switches, set from the store when the dialog wakes.
    Engine::BoolReactiveProperty musicEnabled{false};
    Engine::BoolReactiveProperty soundEnabled{false};
    Engine::BoolReactiveProperty vibrateEnabled{false};

    std::shared_ptr<Services::Interfaces::IPreferenceService> preferenceService;

    SettingDialog();

    // Buttons: each sets its switch to the opposite of what is stored.
    void ToggleMusic();
    void ToggleSound();
    void ToggleVibrate();

protected:
    void Awake() override;
    void Start() override;

private:
    // Within the guard, or before the first frame.
    bool Guarded() const;
    void OnMusicChanged(bool value);
    void OnSoundChanged(bool value);
    void OnVibrateChanged(bool value);
    static void ShowSwitch(const Engine::Ref<Engine::GameObject>& on, const Engine::Ref<Engine::GameObject>& off, bool enabled);

    bool subscribed_ = false;
    double subscribedAt_ = 0;
    Engine::Subscription music_;
    Engine::Subscription sound_;
    Engine::Subscription vibrate_;
};

}  // namespace MainGame::UI::Dialog
