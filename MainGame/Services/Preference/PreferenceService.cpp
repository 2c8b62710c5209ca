/*
 * Maps each preference to a key and a default, and carries it to and from the engine's store. The
 * public methods are thin: booleans pass through SetBool and GetBool, 64-bit times through SetLong
 * and GetLong, and plain integers go to the store directly. Getter and setter of a value take
 * their key from the same constant, so they cannot drift apart. Defaults are applied on reading
 * and are not written back.
 */
#include "MainGame/Services/Preference/PreferenceService.h"

#include <charconv>
#include <string>

#include <fmt/format.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Prefs/PreferenceStore.h"
#include "MainGame/Services/Utils/GameLogger.h"

namespace MainGame::Services {
namespace {

// The keys of the frame's preferences, each with its default: the one place they are written.
template <class T>
struct Key {
    // A view without ownership, which is sound here because every key below is a string literal
    // that lasts for the whole program. Renaming a literal makes values already saved under the
    // old key unreachable, and reads return to the default.
    std::string_view name;
    T defaultValue;
};
constexpr Key<bool> kIsFirstOpen{"is_first_open", true};
// Zero is the Unix epoch, so until a time is recorded, the time elapsed since the last
// interstitial comes out as decades rather than a few seconds.
constexpr Key<int64_t> kLastTimeInters{"last_time_inters", 0};
constexpr Key<int> kCountInters{"count_inters", 0};
// Callers see 60 until a frame rate has been recorded.
constexpr Key<int> kLastFps{"last_fps", 60};
constexpr Key<bool> kSettingSound{"setting_sound", true};
constexpr Key<bool> kSettingMusic{"setting_music", true};
constexpr Key<bool> kSettingVibrate{"setting_vibrate", true};
constexpr Key<bool> kNeverShowRate{"never_show_rate", false};
constexpr Key<bool> kShownRate{"shown_rate", false};
constexpr Key<int64_t> kLastTimeShowRate{"last_time_show_rate", 0};

// Looked up through the current runtime on every call instead of being cached, so no reference to
// a store is kept between calls.
Engine::PreferenceStore& Store() { return Engine::Runtime::Current().prefs(); }

}  // namespace

std::shared_ptr<Interfaces::IPreferenceService> PreferenceService::Instance() { return std::make_shared<PreferenceService>(); }

bool PreferenceService::IsFirstOpen() { return GetBool(kIsFirstOpen.name, kIsFirstOpen.defaultValue); }
// Stores 0 under the key; before that the absent key reads as true through its default.
void PreferenceService::UpdateFirstOpen() { SetBool(kIsFirstOpen.name, false); }
int64_t PreferenceService::GetLastTimeShowInters() { return GetLong(kLastTimeInters.name, kLastTimeInters.defaultValue); }
void PreferenceService::SetLastTimeShowInters(int64_t lastTimeShowInters) { SetLong(kLastTimeInters.name, lastTimeShowInters); }
// Two separate store operations, a read and a write; everything runs on the main thread.
void PreferenceService::IncreaseInterShow() { Store().SetInt(kCountInters.name, GetCountInterShow() + 1); }
int PreferenceService::GetCountInterShow() { return Store().GetInt(kCountInters.name, kCountInters.defaultValue); }
int PreferenceService::GetLastGameFPS() { return Store().GetInt(kLastFps.name, kLastFps.defaultValue); }
void PreferenceService::SetLastGameFPS(int lastGameFPS) { Store().SetInt(kLastFps.name, lastGameFPS); }
bool PreferenceService::IsEnableSound() { return GetBool(kSettingSound.name, kSettingSound.defaultValue); }
void PreferenceService::SetEnableSound(bool enableSound) { SetBool(kSettingSound.name, enableSound); }
bool PreferenceService::IsEnableMMusic() { return GetBool(kSettingMusic.name, kSettingMusic.defaultValue); }
void PreferenceService::SetEnableMMusic(bool enableMMusic) { SetBool(kSettingMusic.name, enableMMusic); }
bool PreferenceService::IsEnableVibrate() { return GetBool(kSettingVibrate.name, kSettingVibrate.defaultValue); }
void PreferenceService::SetEnableVibrate(bool enableVibrate) { SetBool(kSettingVibrate.name, enableVibrate); }
void PreferenceService::SetNeverShowRate(bool value) { SetBool(kNeverShowRate.name, value); }
bool PreferenceService::IsNeverShowRate() { return GetBool(kNeverShowRate.name, kNeverShowRate.defaultValue); }
void PreferenceService::SetShownNativeRate(bool value) { SetBool(kShownRate.name, value); }
bool PreferenceService::IsShownNativeRate() { return GetBool(kShownRate.name, kShownRate.defaultValue); }
void PreferenceService::SetLastTimeShowRate(int64_t time) { SetLong(kLastTimeShowRate.name, time); }
int64_t PreferenceService::GetLastTimeShowRate() { return GetLong(kLastTimeShowRate.name, kLastTimeShowRate.defaultValue); }

void PreferenceService::SetBool(std::string_view key, bool value) { Store().SetInt(key, value ? 1 : 0); }

// The default is translated to the stored form first, so an absent key and a stored value go
// through the same comparison. A stored 2 reads as false, whatever the default.
bool PreferenceService::GetBool(std::string_view key, bool defaultValue) { return Store().GetInt(key, defaultValue ? 1 : 0) == 1; }

// Decimal text holds the full 64-bit range and is the form GetLong parses back exactly.
void PreferenceService::SetLong(std::string_view key, int64_t value) { Store().SetString(key, std::to_string(value)); }

int64_t PreferenceService::GetLong(std::string_view key, int64_t defaultValue) {
    Engine::PreferenceStore& store = Store();
    // Tested first so that a value never saved returns its default quietly, without the error line
    // meant for unreadable text.
    if (!store.HasKey(key)) return defaultValue;
    // A key of another type reads as empty text here, and so counts as unparsable too.
    const std::string text = store.GetString(key);
    int64_t value = 0;
    const char* end = text.data() + text.size();
    // Does not throw, ignores the locale, and accepts neither leading spaces nor a plus sign. A
    // number beyond 64 bits is reported through the error code.
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // Comparing stop with end demands that the whole text was used: "12a" parses as 12 but stops
    // at the 'a', so the default is returned instead of 12.
    if (text.empty() || error != std::errc() || stop != end) {
        Utils::GameLogger::LogError(
            fmt::format("Preference \"{}\" does not hold a decimal integer; reading it as {}", key, defaultValue));
        return defaultValue;
    }
    return value;
}

}  // namespace MainGame::Services
