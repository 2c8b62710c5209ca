/*
 * Keeps three switches in step with the preference store through reactive values. A button sets
 * the value, and the value's subscriber stores it, flips the icons and, for music and sound, calls
 * the audio service. Awake fills the values from the store before Start subscribes, so what each
 * subscriber hears first is the stored state, which Guarded drops.
 */
#include "MainGame/UI/Dialog/SettingDialog.h"

#include "Engine/Core/Runtime.h"
#include "MainGame/GameService/Audio/AudioService.h"
#include "MainGame/Services/Preference/PreferenceService.h"
#include "MainGame/Services/Utils/GameLogger.h"

namespace MainGame::UI::Dialog {

using Services::Utils::GameLogger;

namespace {

// Logs and returns null when the service is missing. Callers ask for it last, so the setting is
// stored and the icons change even without audio.
Services::Interfaces::IAudioService* Audio(const char* change) {
    auto* audio = Services::AudioService::instance.get();
    if (!audio) GameLogger::LogError(fmt::format("SettingDialog: no audio service to {0}", change));
    return audio;
}

}  // namespace

SettingDialog::SettingDialog() : preferenceService(Services::PreferenceService::Instance()) {}

void SettingDialog::Awake() {
    Popup::Awake();
    musicEnabled.SetValue(preferenceService->IsEnableMMusic());
    soundEnabled.SetValue(preferenceService->IsEnableSound());
    vibrateEnabled.SetValue(preferenceService->IsEnableVibrate());
    ShowSwitch(musicActive, musicDisable, musicEnabled.Value());
    ShowSwitch(soundActive, soundDisable, soundEnabled.Value());
    ShowSwitch(vibrateActive, vibrateDisable, vibrateEnabled.Value());
}

void SettingDialog::Start() {
    subscribedAt_ = Engine::Time::unscaledTimeAsDouble();
    subscribed_ = true;
    // Without the guard, the first call with a stored true would run PlayMusic just because the
    // dialog opened.
    music_ = musicEnabled.Subscribe([this](bool v) {
        if (!Guarded()) OnMusicChanged(v);
    });
    sound_ = soundEnabled.Subscribe([this](bool v) {
        if (!Guarded()) OnSoundChanged(v);
    });
    vibrate_ = vibrateEnabled.Subscribe([this](bool v) {
        if (!Guarded()) OnVibrateChanged(v);
    });
}

// Unscaled time keeps the guard running out while the game is paused. The flag covers the time
// before Start, when subscribedAt_ is still 0 and would look long past. Subscribed at 12.0, a
// press at 12.2 is ignored and one at 12.4 counts.
bool SettingDialog::Guarded() const { return !subscribed_ || Engine::Time::unscaledTimeAsDouble() - subscribedAt_ < kGuardSeconds; }

void SettingDialog::ToggleMusic() {
    if (!Guarded()) musicEnabled.SetValue(!preferenceService->IsEnableMMusic());
}

void SettingDialog::ToggleSound() {
    if (!Guarded()) soundEnabled.SetValue(!preferenceService->IsEnableSound());
}

void SettingDialog::ToggleVibrate() {
    if (!Guarded()) vibrateEnabled.SetValue(!preferenceService->IsEnableVibrate());
}

void SettingDialog::OnMusicChanged(bool value) {
    preferenceService->SetEnableMMusic(value);
    ShowSwitch(musicActive, musicDisable, value);
    if (auto* audio = Audio(value ? "play the music" : "stop the music")) {
        if (value) audio->PlayMusic();
        else audio->StopMusic();
    }
}

void SettingDialog::OnSoundChanged(bool value) {
    preferenceService->SetEnableSound(value);
    ShowSwitch(soundActive, soundDisable, value);
    // The service takes a mute flag, the inverse of the switch: sound on passes false.
    if (auto* audio = Audio(value ? "unmute the sounds" : "mute the sounds")) audio->SetMuteSfx(!value);
}

void SettingDialog::OnVibrateChanged(bool value) {
    preferenceService->SetEnableVibrate(value);
    ShowSwitch(vibrateActive, vibrateDisable, value);
}

void SettingDialog::ShowSwitch(const Engine::Ref<Engine::GameObject>& on, const Engine::Ref<Engine::GameObject>& off, bool enabled) {
    // Each icon is tested on its own, so a switch with just one of them still shows its state.
    if (Engine::GameObject* icon = on.get()) icon->SetActive(enabled);
    if (Engine::GameObject* icon = off.get()) icon->SetActive(!enabled);
}

}  // namespace MainGame::UI::Dialog
