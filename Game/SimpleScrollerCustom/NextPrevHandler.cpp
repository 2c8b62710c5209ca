/*
 * Caches the carousel in Awake; Start and the panel-centred event both go through ChangeStatus,
 * which recomputes the two arrows from the carousel's current state. Without a carousel it touches
 * neither arrow.
 */
#include "Game/SimpleScrollerCustom/NextPrevHandler.h"

#include "MainGame/Services/Utils/GameLogger.h"

namespace Game::SimpleScrollerCustom {

void NextPrevHandler::Awake() {
    _carousel = gameObject().GetComponent<Engine::SnapScrollView>();
    if (!_carousel)
        MainGame::Services::Utils::GameLogger::LogError("NextPrevHandler: '" + gameObject().name() +
                                                        "' has no snapping scroll view; its arrows stay as they are");
}

void NextPrevHandler::Start() { ChangeStatus(); }

void NextPrevHandler::ChangeStatus() {
    const Engine::SnapScrollView* carousel = _carousel.get();
    if (!carousel) return;
    const int centred = carousel->centeredPanel();
    const int count = carousel->panelCount();
    if (Engine::GameObject* previous = Previous.get()) previous->SetActive(centred != 0);
    // Panels count from 0: with 3 panels the arrow hides at panel 2, since 2 + 1 equals 3.
    if (Engine::GameObject* next = Next.get()) next->SetActive(centred + 1 != count);
}

void NextPrevHandler::OnPanelCentered(int /*centred*/, int /*previous*/) { ChangeStatus(); }

}  // namespace Game::SimpleScrollerCustom
