#include "Game/UI/InGameUI/InGameUI.h"

#include <functional>
#include <string>

#include <fmt/format.h>

#include "Engine/Core/GameObject.h"
#include "Game/Manager/AudioControl.h"
#include "Game/Manager/GameControl.h"
#include "Game/Manager/PrefManager.h"
#include "Game/UI/MasterUI.h"
#include "MainGame/GameService/Tracking/GameTrackingService.h"
#include "MainGame/Library/ToastUI/ToastUIScript.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/Utils/GameLogger.h"

namespace Game::UI::InGameUI {
namespace {

using MainGame::Services::AdsService::Manager::RewardedState;
using MainGame::Services::Utils::GameLogger;
using PalloxLibs::ToastUI::ToastUIScript;

constexpr int kSecondChapter = 2;

MainGame::GameService::Tracking::IGameTrackingService& Tracking() {
    return MainGame::GameService::Tracking::GameTrackingService::Instance();
}

MainGame::Services::AdsService::IAdService* Ads() { return MainGame::Services::AdsService::AdService::instance.get(); }

// The interstitial of `placement`, then `action`; with no ad service nothing is shown, which
// the facade answers by going on at once.
void ShowInterThen(const char* placement, std::function<void()> action) {
    if (auto* ads = Ads()) ads->ShowInter(placement, std::move(action));
    else action();
}

// Depth first through objects that are active themselves, as the authoring step sees a layout.
template <class T>
void CollectActive(Engine::GameObject& object, std::vector<Engine::Ref<T>>& out) {
    if (!object.IsAlive() || !object.activeSelf()) return;
    for (T* c : object.GetComponents<T>()) out.emplace_back(c);
    for (int i = 0; i < object.childCount(); ++i) CollectActive(object.GetChild(i), out);
}

}  // namespace

void InGameUI::CollectItems() {
    musicItems.clear();
    characterSlotsItems.clear();
    CollectActive(gameObject(), musicItems);
    CollectActive(gameObject(), characterSlotsItems);
}

// --- the tray ----------------------------------------------------------------------------------

void InGameUI::Setup(const Scriptable::ThemeData& data) {
    _themeData = data;
    const std::vector<Scriptable::MusicData>* sounds = data.musicData ? &data.musicData->listMusicData : nullptr;
    const size_t count = sounds ? sounds->size() : 0;
    if (count < musicItems.size())
        GameLogger::LogError(fmt::format("InGameUI: theme '{}' has {} sounds for the tray's {} items; the items without one are hidden",
                                         data.id, count, musicItems.size()));
    for (size_t i = 0; i < musicItems.size(); ++i) {
        MusicItem* item = musicItems[i].get();
        if (!item) continue;
        if (i < count) {
            item->Setup((*sounds)[i]);
        } else {
            // An item with nothing to carry neither shows nor drags.
            item->_data.reset();
            item->ChangeStatus(true);
        }
    }
}

void InGameUI::OpenVolume(int volumeIndex, const Scriptable::MusicData& musicData) {
    VolumeUI* panel = volumeUI.get();
    if (!panel) return;
    panel->gameObject().SetActive(true);
    panel->Setup(volumeIndex, musicData);
}

void InGameUI::ResetMusic() {
    for (const auto& slot : characterSlotsItems)
        if (CharacterSlot* s = slot.get()) s->ResetSlot();
    if (Manager::AudioControl* control = Manager::AudioControl::Global.get()) control->ResetAllAudio();
}

// --- showing -----------------------------------------------------------------------------------

void InGameUI::OnShow() { ShowBackground(GameControl::CurrentChapterOrFirst()); }

void InGameUI::ShowBackground(int chapter) {
    Engine::Image* picture = bg.get();
    const size_t index = static_cast<size_t>(chapter - 1);
    if (picture && index < bgSpr.size()) picture->sprite = bgSpr[index];
}

// --- leaving and moving on ---------------------------------------------------------------------

void InGameUI::GoBack() {
    Engine::Ref<InGameUI> self(this);
    ShowInterThen(kQuitPlacement, [self] {
        InGameUI* stage = self.get();
        if (!stage) return;
        stage->ResetMusic();
        if (MasterUI* host = stage->Controller.get()) {
            // ShowTransit<LobbyUI>(): the lobby's class lives with the lobby's screen, and the
            // host finds that screen by the class's name just as well.
            Engine::Ref<MasterUI> hostRef(host);
            host->Transit([hostRef] {
                if (MasterUI* h = hostRef.get()) h->Show(kLobbyScreen);
            });
        }
        Tracking().CompleteStage(GameControl::CurrentChapterOrFirst());
        if (Manager::PrefManager* prefs = Manager::PrefManager::Global.get()) Tracking().WinLevel(prefs->Level() - 1);
        else GameLogger::LogError("InGameUI: there is no PrefManager, so the level left is not reported");
    });
}

void InGameUI::NextLevel() {
    if (GameControl::CurrentChapterOrFirst() >= GameControl::kLastChapter) {
        ToastUIScript::ShowToast(kLastChapterToast);
        return;
    }
    Engine::Ref<InGameUI> self(this);
    auto outcome = [self](RewardedState state) {
        if (!self) return;
        switch (state) {
        case RewardedState::Completed: self->ChangeLv(); break;
        case RewardedState::Skip: ToastUIScript::ShowToast(kAdSkippedToast); break;
        case RewardedState::NotAvailable:
            ShowInterThen(kNextChapterFallbackPlacement, [self] {
                if (InGameUI* stage = self.get()) stage->ChangeLv();
            });
            break;
        }
    };
    if (auto* ads = Ads()) {
        ads->ShowReward(kNextChapterPlacement, outcome);
    } else {
        // Without an ad service no video can be shown: that is the facade's NotAvailable, whose
        // fallback interstitial is not shown either, so the next chapter opens at once, as the
        // player of a build without ads would expect.
        outcome(RewardedState::NotAvailable);
    }
}

void InGameUI::ChangeLv() {
    ResetMusic();
    const size_t index = static_cast<size_t>(kSecondChapter - 1);
    if (themeDataSO && index < themeDataSO->listThemeData.size()) Setup(themeDataSO->listThemeData[index]);
    else GameLogger::LogError(fmt::format("InGameUI: the theme catalogue has no chapter {}; the tray keeps its sounds", kSecondChapter));
    Tracking().StartStage(kSecondChapter);
    if (GameControl* holder = GameControl::Global.get()) holder->currentChapter = kSecondChapter;
    ShowBackground(kSecondChapter);
    if (Manager::PrefManager* prefs = Manager::PrefManager::Global.get()) {
        const int level = prefs->Level();
        Tracking().StartLevel(level);
        prefs->SetLevel(level + 1);
    } else {
        GameLogger::LogError("InGameUI: there is no PrefManager, so the level started is not counted");
    }
    // Emptied while the chapter was still the first: the idle dances of the second now.
    for (const auto& slot : characterSlotsItems)
        if (CharacterSlot* s = slot.get()) s->ChangeStatus(CharacterSlot::kEmpty);
}

}  // namespace Game::UI::InGameUI
