/*
 * Swaps the banner for the medium rectangle when the tutorial is shown and back when it is
 * disabled, with swapped_ tying each restore to an earlier show.
 */
#include "Game/UI/TutorialUI/TutorialUI.h"

#include "MainGame/Services/AdsService/AdService.h"

namespace Game::UI::TutorialUI {
namespace {

MainGame::Services::AdsService::IAdService* Ads() { return MainGame::Services::AdsService::AdService::instance.get(); }

}  // namespace

void TutorialUI::OnShow() {
    // Set whether or not an ad service is running.
    swapped_ = true;
    if (auto* ads = Ads()) {
        ads->HideBanner();
        ads->DisplayMRec();
    }
}

void TutorialUI::OnDisable() {
    if (!swapped_) return;
    swapped_ = false;
    if (auto* ads = Ads()) {
        ads->DisplayBanner();
        ads->HideMRec();
    }
}

}  // namespace Game::UI::TutorialUI
