// A click on its object hides screens and then shows screens through the global manager, by
// their templates: hide every shown screen (hideAll) or those listed, then show those listed,
// in list order. The hides are queued first, so they run first.
#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/UI/EventInterfaces.h"
#include "MainGame/Library/ScreenManager/BaseScreen.h"
#include "MainGame/Library/ScreenManager/Tools/ObjectPathFromEditor.h"

namespace ScreenMgr {

class ShowHideScreensByPrefab : public Engine::Behaviour, public Engine::IPointerClickHandler {
    ENGINE_TYPE(ShowHideScreensByPrefab, Engine::Behaviour, "ScreenMgr::ShowHideScreensByPrefab")

public:
    bool hideAll = false;
    std::vector<ObjectPathFromEditor<BaseScreen>> hideScreens;
    std::vector<ObjectPathFromEditor<BaseScreen>> showScreens;

    // A screen missing from the registry raises the manager's error; the entries before it
    // are queued already.
    void OnPointerClick(Engine::PointerEventData& eventData) override;
};

}  // namespace ScreenMgr
