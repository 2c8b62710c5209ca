/*
 * Gives the click components their manager, or logs an error and returns null, on which they do
 * nothing.
 */
#include "MainGame/Library/ScreenManager/ShowHideTarget.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Log/Log.h"
#include "MainGame/Library/ScreenManager/ScreenManager.h"

namespace ScreenMgr::Detail {

ScreenManager* GlobalManagerFor(const Engine::Component& clicked) {
    // Looked up anew at each click, not kept.
    if (ScreenManager* manager = ScreenManager::Instance.get()) return manager;
    Engine::Log::Error("[ScreenManager] '" + clicked.gameObject().Path() + "' was clicked, but there is no screen manager to show or hide screens");
    return nullptr;
}

}  // namespace ScreenMgr::Detail
