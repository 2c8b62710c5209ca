// Shows the carousel's previous and next arrows only where there is somewhere to go: the
// previous arrow off the first panel, the next arrow off the last. It sits on the carousel's
// own object; the layout binds the carousel's panel-centred event to OnPanelCentered.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/SnapScrollView.h"

namespace Game::SimpleScrollerCustom {

class NextPrevHandler : public Engine::Behaviour {
    ENGINE_TYPE(NextPrevHandler, Engine::Behaviour, "Game::SimpleScrollerCustom::NextPrevHandler")

public:
    // Authored: the two arrows.
    Engine::Ref<Engine::GameObject> Next;
    Engine::Ref<Engine::GameObject> Previous;
    // The carousel, found on this object at creation.
    Engine::Ref<Engine::SnapScrollView> _carousel;

    // Each arrow shown exactly when the centred panel has a neighbour on its side.
    void ChangeStatus();
    // For the carousel's panel-centred event; which panels they are does not matter.
    void OnPanelCentered(int centred, int previous);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Game::SimpleScrollerCustom
