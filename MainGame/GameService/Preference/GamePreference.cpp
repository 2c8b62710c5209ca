/*
 * Reads and writes the player's cash and level directly in the preference store, and passes the
 * remaining preferences to one shared PreferenceService. Neither path keeps a value here, so a
 * getter asks again on each call. The two groups come from separate interfaces that this class
 * joins.
 */
#include "MainGame/GameService/Preference/GamePreference.h"

#include <string_view>

#include "Engine/Core/Runtime.h"
#include "Engine/Prefs/PreferenceStore.h"
#include "MainGame/Services/Preference/PreferenceService.h"

namespace MainGame::Scripts::GameService::Preference {
namespace {

// These keys identify the saved values: after a rename, the getters would no longer find what was
// stored under the old key and would fall back to the defaults.
constexpr std::string_view kUserCash = "user_cash";
constexpr std::string_view kUserLevel = "user_level";
constexpr int kDefaultCash = 0;
constexpr int kDefaultLevel = 0;

// Looked up on each call rather than kept, so a change of the current runtime also changes the
// store in use.
Engine::PreferenceStore& Store() { return Engine::Runtime::Current().prefs(); }
// Stateless, so one serves every call: asking a preference every frame makes no object.
Services::PreferenceService& Frame() {
    static Services::PreferenceService frame;
    return frame;
}

}  // namespace

// The caller gets the cash and level interface only. The frame preferences belong to
// IPreferenceService, which IGamePreference does not extend, so they cannot be called through this
// pointer.
std::shared_ptr<IGamePreference> GamePreference::Instance() {
    static const std::shared_ptr<IGamePreference> instance = std::make_shared<GamePreference>();
    return instance;
}

// The amount is stored as given, with no range check, and replaces the old one: adding 50 to 200
// means reading 200 and setting 250.
void GamePreference::SetCash(int cash) { Store().SetInt(kUserCash, cash); }
int GamePreference::GetCash() { return Store().GetInt(kUserCash, kDefaultCash); }
void GamePreference::SetLevel(int level) { Store().SetInt(kUserLevel, level); }
int GamePreference::GetLevel() { return Store().GetInt(kUserLevel, kDefaultLevel); }

// From here on each call goes straight to the PreferenceService method of the same name, so keys,
// defaults and any rules for these values belong there.
bool GamePreference::IsFirstOpen() { return Frame().IsFirstOpen(); }
void GamePreference::UpdateFirstOpen() { Frame().UpdateFirstOpen(); }
int64_t GamePreference::GetLastTimeShowInters() { return Frame().GetLastTimeShowInters(); }
void GamePreference::SetLastTimeShowInters(int64_t lastTimeShowInters) { Frame().SetLastTimeShowInters(lastTimeShowInters); }
void GamePreference::IncreaseInterShow() { Frame().IncreaseInterShow(); }
int GamePreference::GetCountInterShow() { return Frame().GetCountInterShow(); }
int GamePreference::GetLastGameFPS() { return Frame().GetLastGameFPS(); }
void GamePreference::SetLastGameFPS(int lastGameFPS) { Frame().SetLastGameFPS(lastGameFPS); }
bool GamePreference::IsEnableSound() { return Frame().IsEnableSound(); }
void GamePreference::SetEnableSound(bool enableSound) { Frame().SetEnableSound(enableSound); }
bool GamePreference::IsEnableMMusic() { return Frame().IsEnableMMusic(); }
void GamePreference::SetEnableMMusic(bool enableMMusic) { Frame().SetEnableMMusic(enableMMusic); }
bool GamePreference::IsEnableVibrate() { return Frame().IsEnableVibrate(); }
void GamePreference::SetEnableVibrate(bool enableVibrate) { Frame().SetEnableVibrate(enableVibrate); }
void GamePreference::SetNeverShowRate(bool value) { Frame().SetNeverShowRate(value); }
bool GamePreference::IsNeverShowRate() { return Frame().IsNeverShowRate(); }
void GamePreference::SetShownNativeRate(bool value) { Frame().SetShownNativeRate(value); }
bool GamePreference::IsShownNativeRate() { return Frame().IsShownNativeRate(); }
void GamePreference::SetLastTimeShowRate(int64_t time) { Frame().SetLastTimeShowRate(time); }
int64_t GamePreference::GetLastTimeShowRate() { return Frame().GetLastTimeShowRate(); }

}  // namespace MainGame::Scripts::GameService::Preference
