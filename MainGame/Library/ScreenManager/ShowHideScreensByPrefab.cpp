/*
 * Turns a click into Hide and Show calls on the global manager, with each listed template's file
 * name as the key.
 */
#include "MainGame/Library/ScreenManager/ShowHideScreensByPrefab.h"

#include "MainGame/Library/ScreenManager/ScreenManager.h"
#include "MainGame/Library/ScreenManager/ShowHideTarget.h"

namespace ScreenMgr {

void ShowHideScreensByPrefab::OnPointerClick(Engine::PointerEventData& /*eventData*/) {
    ScreenManager* manager = Detail::GlobalManagerFor(*this);
    if (!manager) return;
    if (hideAll) {
        manager->HideAll();
    } else {
        // An entry that yields no name is passed on as an empty key.
        for (const auto& entry : hideScreens) manager->Hide(entry.GetFileName(false).value_or(""));
    }
    for (const auto& entry : showScreens) manager->Show(entry.GetFileName(false).value_or(""));
}

}  // namespace ScreenMgr
