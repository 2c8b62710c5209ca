#include "Game/UI/AfkUI/AfkUI.h"

#include <cmath>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/Utils/GameLogger.h"

namespace Game::UI::AfkUI {

void AfkUI::OnShow() {
    timer = 0;
    ShowCount(static_cast<int>(std::ceil(Limit())));
}

void AfkUI::StatusInter(bool isInter) {
    isInterAds = isInter;
    if (Engine::Image* image = bg.get()) {
        image->color.a = isInter ? 0.0f : kIdleDim;
        // Undimmed, the stage under the countdown stays playable; dimmed, the screen is the
        // countdown's, so a stray touch cannot start something the ad would cut off.
        image->raycastTarget = !isInter;
    }
    if (Engine::Text* title = titleTxt.get()) title->text = isInter ? kInterTitle : kIdleTitle;
    if (Engine::Text* note = noteTxt.get()) note->text = isInter ? kInterNote : kIdleNote;
    if (Engine::GameObject* cancel = cancelButton.get()) cancel->SetActive(!isInter);
}

void AfkUI::CancelAds() {
    if (isInterAds) return;
    timer = 0;
    HideScreen();
}

void AfkUI::Update() {
    timer += Engine::Time::deltaTime();
    const float limit = Limit();
    if (timer >= limit) ShowAds();
    ShowCount(static_cast<int>(std::ceil(limit - timer)));
}

void AfkUI::ShowAds() {
    auto* ads = MainGame::Services::AdsService::AdService::instance.get();
    Engine::Ref<AfkUI> self(this);
    auto done = [self] {
        AfkUI* screen = self.get();
        if (!screen) return;
        screen->timer = 0;
        // Every request of a run-out countdown is answered; the first answer closes the screen
        // and the later ones find it closed already.
        if (screen->gameObject().activeSelf()) screen->HideScreen();
    };
    if (!ads) {
        MainGame::Services::Utils::GameLogger::LogError("AfkUI: no ad service; the countdown closes without an ad");
        done();
        return;
    }
    ads->ShowInter(kPlacement, done);
}

void AfkUI::ShowCount(int seconds) {
    if (seconds < 0) seconds = 0;
    if (seconds == shownCount_) return;
    shownCount_ = seconds;
    if (Engine::Text* text = countTxt.get()) text->text = std::to_string(seconds);
}

}  // namespace Game::UI::AfkUI
