// A component that hands the pointer events of its object to registered entries, one event
// type per entry: what ToolUtils::AddTriggersEvents puts on a control. Like any handler of drag
// events, it takes the drags of presses on its object.
#pragma once

#include <functional>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/UI/EventInterfaces.h"

namespace MainGame::Services::Utils {

// The pointer events the engine's event system delivers.
enum class EventTriggerType { PointerDown, PointerUp, PointerClick, InitializePotentialDrag, BeginDrag, Drag, EndDrag, Drop };

class EventTrigger : public Engine::Behaviour,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler,
                     public Engine::IPointerClickHandler,
                     public Engine::IInitializePotentialDragHandler,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler,
                     public Engine::IDropHandler {
    ENGINE_TYPE(EventTrigger, Engine::Behaviour, "MainGame::Services::Utils::EventTrigger")

public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        std::function<void(Engine::PointerEventData&)> callback;
    };

    // Every entry of an event's type is called, in list order.
    std::vector<Entry> triggers;

    void OnPointerDown(Engine::PointerEventData& eventData) override { Execute(EventTriggerType::PointerDown, eventData); }
    void OnPointerUp(Engine::PointerEventData& eventData) override { Execute(EventTriggerType::PointerUp, eventData); }
    void OnPointerClick(Engine::PointerEventData& eventData) override { Execute(EventTriggerType::PointerClick, eventData); }
    void OnInitializePotentialDrag(Engine::PointerEventData& eventData) override {
        Execute(EventTriggerType::InitializePotentialDrag, eventData);
    }
    void OnBeginDrag(Engine::PointerEventData& eventData) override { Execute(EventTriggerType::BeginDrag, eventData); }
    void OnDrag(Engine::PointerEventData& eventData) override { Execute(EventTriggerType::Drag, eventData); }
    void OnEndDrag(Engine::PointerEventData& eventData) override { Execute(EventTriggerType::EndDrag, eventData); }
    void OnDrop(Engine::PointerEventData& eventData) override { Execute(EventTriggerType::Drop, eventData); }

private:
    void Execute(EventTriggerType type, Engine::PointerEventData& eventData);
};

}  // namespace MainGame::Services::Utils
