/*
 * Reads and writes two integers straight through the runtime's preference store and caches
 * neither, so each getter returns what the store holds at that moment.
 */
#include "Game/Manager/PrefManager.h"

#include <string_view>

#include "Engine/Core/Runtime.h"
#include "Engine/Prefs/PreferenceStore.h"

namespace Game::Manager {
namespace {

constexpr std::string_view kKeyLevel = "key_level";
constexpr std::string_view kKeyFirstOpen = "key_first_open";
constexpr int kDefaultLevel = 1;
// With nothing stored, FirstTimeOpen() is false; it turns true only after SetFirstTimeOpen(true)
// or another nonzero write.
constexpr int kDefaultFirstOpen = 0;

Engine::PreferenceStore& Store() { return Engine::Runtime::Current().prefs(); }

}  // namespace

void PrefManager::Awake() { Global = this; }

int PrefManager::Level() const { return Store().GetInt(kKeyLevel, kDefaultLevel); }
void PrefManager::SetLevel(int value) { Store().SetInt(kKeyLevel, value); }
bool PrefManager::FirstTimeOpen() const { return Store().GetInt(kKeyFirstOpen, kDefaultFirstOpen) != 0; }
void PrefManager::SetFirstTimeOpen(bool value) { Store().SetInt(kKeyFirstOpen, value ? 1 : 0); }

}  // namespace Game::Manager
