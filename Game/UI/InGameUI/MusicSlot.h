// A place of the tray: an item dropped on it settles here at the end of its drag (a used sound
// item, whose drag never started, stays where it is).
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/UI/EventInterfaces.h"

namespace Game::UI::InGameUI {

class MusicSlot : public Engine::Behaviour, public Engine::IDropHandler {
    ENGINE_TYPE(MusicSlot, Engine::Behaviour, "Game::UI::InGameUI::MusicSlot")

public:
    void OnDrop(Engine::PointerEventData& eventData) override;
};

}  // namespace Game::UI::InGameUI
