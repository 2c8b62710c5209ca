/*
 * Passes the runtime's resources to the two library registrars, the screen templates first and
 * then the button templates.
 */
#include "content/Library/LibraryTemplates.h"

#include "MainGame/Library/CustomUIRoundRect/Scripts/ButtonTemplates.h"
#include "MainGame/Library/ScreenManager/ScreenTemplates.h"

namespace Content {

void RegisterLibraryTemplates(Engine::Runtime& runtime) {
    ScreenMgr::ScreenTemplates::Register(runtime.resources());
    CustomBtn::Scripts::ButtonTemplates::Register(runtime.resources());
}

}  // namespace Content
