// The frame's library templates as the program registers them: found at their paths and
// working when a screen manager of the game shows them.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Runtime.h"
#include "MainGame/Library/CustomUIRoundRect/Scripts/ButtonTemplates.h"
#include "MainGame/Library/CustomUIRoundRect/Scripts/CustomButton.h"
#include "MainGame/Library/CustomUIRoundRect/Scripts/ZoomButton.h"
#include "MainGame/Library/ScreenManager/ScreenManager.h"
#include "MainGame/Library/ScreenManager/ScreenTemplates.h"
#include "MainGame/Library/ScreenManager/Screens/SimplePopup.h"
#include "content/Content.h"
#include "ContentWorld.h"

namespace Testing {
namespace {

using ScreenMgr::ScreenTemplates;

// Works through the templates in two steps: each path must load as a TemplateDef, then the popup
// and the zoom button are instantiated and inspected as live objects.
TEST(LibraryTemplates, TheMessagePopupAndTheButtonsAreInTheResources) {
    ContentWorld world;
    // Has to come before the loads below, which look the templates up by path in what this
    // registers.
    Content::Register(world.runtime);
    for (const char* path : {ScreenTemplates::kSimplePopupPath, CustomBtn::Scripts::ButtonTemplates::kCustomButtonPath,
                             CustomBtn::Scripts::ButtonTemplates::kZoomButtonPath})
        EXPECT_TRUE(Engine::Resources::Load<const Engine::TemplateDef>(path)) << path;

    // The single entry ties the SimplePopup type to its path, which is why Show below names only
    // the type and passes no path.
    auto& manager = *Engine::Instantiate(ScreenTemplates::ManagerTemplate({ScreenTemplates::Entry<ScreenMgr::SimplePopup>(ScreenTemplates::kSimplePopupPath)}))
                         .GetComponent<ScreenMgr::ScreenManager>();
    auto* popup = manager.Show<ScreenMgr::SimplePopup>();
    // An ASSERT, because every popup check after it dereferences the pointer.
    ASSERT_TRUE(popup);
    popup->content = "Hello";
    // The text is set after Show, so frames must run before the label is compared with it.
    world.StepFrames(2);
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_EQ(popup->contentMessage->text, "Hello");
    // Compared with the templates' own constants, so retiming the popup there needs no new numbers
    // here.
    EXPECT_FLOAT_EQ(popup->openTime, ScreenTemplates::kOpenSeconds);
    EXPECT_FLOAT_EQ(popup->closeTime, ScreenTemplates::kCloseSeconds);

    auto& zoom = Engine::Instantiate(Engine::Resources::Load<const Engine::TemplateDef>(CustomBtn::Scripts::ButtonTemplates::kZoomButtonPath));
    EXPECT_TRUE(zoom.GetComponent<CustomBtn::Scripts::CustomButton>());
    EXPECT_TRUE(zoom.GetComponent<CustomBtn::Scripts::ZoomButton>());
    // Read last, so errors reported while showing the popup or creating the button count too.
    EXPECT_TRUE(world.Errors().empty());
}

}  // namespace
}  // namespace Testing
