/*
 * Turns a click into Hide and Show calls on the global manager, resolving each stored class
 * through ClassOf just before its call.
 */
#include "MainGame/Library/ScreenManager/ShowHideScreensOfType.h"

#include "MainGame/Library/ScreenManager/ScreenKeyNotFoundError.h"
#include "MainGame/Library/ScreenManager/ScreenManager.h"
#include "MainGame/Library/ScreenManager/ShowHideTarget.h"

namespace ScreenMgr {
namespace {

// The stored class, or the manager's not-found error naming what was stored.
const Engine::TypeInfo& ClassOf(const TypeCatcher& entry) {
    // Returning a reference spares the callers a null check.
    if (const Engine::TypeInfo* type = entry.Type()) return *type;
    throw ScreenKeyNotFoundError("[ScreenManager] Screen With Type Of " + entry.typePath + " Could Not Found");
}

}  // namespace

void ShowHideScreensOfType::OnPointerClick(Engine::PointerEventData& /*eventData*/) {
    ScreenManager* manager = Detail::GlobalManagerFor(*this);
    if (!manager) return;
    if (hideAll) {
        // The hideScreens list is not read here, so an entry in it without a class raises nothing.
        manager->HideAll();
    } else {
        for (const auto& entry : hideScreens) manager->Hide(ClassOf(entry));
    }
    for (const auto& entry : showScreens) manager->Show(ClassOf(entry));
}

}  // namespace ScreenMgr
