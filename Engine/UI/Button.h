// A button: a click on it calls its listeners, while it is interactable. It looks pressed while
// held and disabled while not interactable (see Selectable).
#pragma once

#include "Engine/UI/EventInterfaces.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEvent.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
    ENGINE_TYPE(Button, Selectable, "Engine::Button")

public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace Engine
