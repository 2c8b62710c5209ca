// A click on its object hides screens and then shows screens through the global manager, by
// their classes: hide every shown screen (hideAll) or those listed, then show those listed, in
// list order. Each class is turned into a registry key by the manager's look-up by class.
#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/UI/EventInterfaces.h"
#include "MainGame/Library/ScreenManager/Tools/TypeCatcher.h"

namespace ScreenMgr {

class ShowHideScreensOfType : public Engine::Behaviour, public Engine::IPointerClickHandler {
    ENGINE_TYPE(ShowHideScreensOfType, Engine::Behaviour, "ScreenMgr::ShowHideScreensOfType")

public:
    bool hideAll = false;
    std::vector<TypeCatcher> hideScreens;
    std::vector<TypeCatcher> showScreens;

    // A class no registry entry carries (or a name that is no class) raises the manager's
    // error; the entries before it are queued already.
    void OnPointerClick(Engine::PointerEventData& eventData) override;
};

}  // namespace ScreenMgr
