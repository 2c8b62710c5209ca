// The scene of the frame's template screens (lobby, win, lose, shop, rating and settings),
// built by the content. Any screen of the game opens it with one call:
//   MainGame::UI::TemplateScreens::Open();
// The scene's lobby has a way back to the game's menu scene.
#pragma once

namespace MainGame::UI {

class TemplateScreens {
public:
    TemplateScreens() = delete;

    static constexpr const char* kSceneName = "TemplateScreens";
    static constexpr const char* kScenePath = "Scenes/TemplateScreens";

    // Replaces the active scene with the template scene at the next frame; false, with an error
    // line, when the build has no such scene.
    static bool Open();
};

}  // namespace MainGame::UI
