// Anything in the tray the finger can drag. While dragged it leaves its tray place for the
// screen host's object (the drag layer, drawn above every screen), follows the finger, and lets
// the pointer's hits through to what lies under the finger, which takes the drop; at the drag's
// end it goes back under parentAfterDrag: its own tray place, or the one a drop chose.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/EventInterfaces.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

namespace Game::UI::InGameUI {

class DragableItem : public Engine::Behaviour,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
    ENGINE_TYPE(DragableItem, Engine::Behaviour, "Game::UI::InGameUI::DragableItem")

public:
    // Authored: the item's picture, which takes no hits during a drag.
    Engine::Ref<Engine::Image> image;
    // Where the item goes back to at the drag's end.
    Engine::Ref<Engine::Transform> parentAfterDrag;
    // Its own rectangle, found at creation.
    Engine::Ref<Engine::RectTransform> rectTransform;

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
};

}  // namespace Game::UI::InGameUI
