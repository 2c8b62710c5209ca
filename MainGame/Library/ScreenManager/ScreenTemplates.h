// The screen manager library's templates, built in code: the manager on a canvas of its own,
// screens of any kind, popups with their panel animations, and the library's message popup.
// Content registers them with the resources (Register); tests and tools build them directly.
//
//   resources.RegisterTemplate(...);  // or ScreenTemplates::Register(resources)
//   auto manager = ScreenTemplates::ManagerTemplate({ScreenTemplates::Entry<SimplePopup>(ScreenTemplates::kSimplePopupPath)});
//   Engine::Instantiate(manager);
//
// A registry entry refers to a template by a project path below a "Resources" folder, as an
// author's tools would write it; Entry makes one for a resource path.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Anim/Animator.h"
#include "Engine/Anim/AnimatorController.h"
#include "Engine/Core/CanvasGroup.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Resources.h"
#include "Engine/UI/RectTransform.h"
#include "MainGame/Library/ScreenManager/BaseScreen.h"
#include "MainGame/Library/ScreenManager/Screens/Popup.h"
#include "MainGame/Library/ScreenManager/Tools/ObjectResourcesLoader.h"

namespace ScreenMgr {

class ScreenTemplates {
public:
    // The library's message popup.
    static constexpr const char* kSimplePopupPath = "Screens/SimplePopup";
    // Where the library's templates lie in the project: entries name them below this folder.
    static constexpr const char* kProjectFolder = "Assets/MainGame/Library/ScreenManager/Resources/";
    static constexpr const char* kExtension = ".template";
    // The popup panel's animations.
    static constexpr float kOpenSeconds = 0.35f;
    static constexpr float kCloseSeconds = 0.25f;
    // The animator screen's slide.
    static constexpr float kInSeconds = 0.4f;
    static constexpr float kOutSeconds = 0.3f;

    // The project path of the template at `resourcePath`.
    static std::string ProjectPath(std::string_view resourcePath);
    // A registry entry for the template of class T at `resourcePath`.
    template <ScreenType T>
    static ObjectResourcesLoader<BaseScreen> Entry(std::string_view resourcePath) {
        return {std::string(resourcePath), ProjectPath(resourcePath), T::StaticType().fullName()};
    }

    // A popup panel's controller: "Open" (clip "PopupOpen") grows the panel from nothing with a
    // small overshoot; "Close" (clip "PopupClose") shrinks it away. Neither loops.
    static std::shared_ptr<Engine::AnimatorController> PopupController(float openSeconds = kOpenSeconds,
                                                                       float closeSeconds = kCloseSeconds);
    // An animator screen's controller: "In" slides the screen up into place, "Out" slides it
    // down and away.
    static std::shared_ptr<Engine::AnimatorController> ScreenInOutController();

    // A full-screen screen of class T with a canvas group, at `resourcePath` (its root is named
    // after the last part), then filled in by `build`.
    template <ScreenType T>
    static Engine::Template ScreenTemplate(std::string resourcePath, std::function<void(Engine::GameObject& root, T& screen)> build = {}) {
        return MakeTemplate(std::move(resourcePath), [build = std::move(build)](Engine::GameObject& root) {
            T& screen = root.AddComponent<T>();
            if (build) build(root, screen);
        });
    }
    // A popup of class T: a dimming backdrop that takes the taps (child 0) and a centred panel
    // of `panelSize` canvas units (child 1) whose animator plays `controller` (PopupController
    // unless given) in real time. The popup's isPopup is set; `build` fills the panel.
    template <ScreenType T>
        requires std::is_base_of_v<Popup, T>
    static Engine::Template PopupTemplate(std::string resourcePath, Engine::Vec2 panelSize,
                                          std::function<void(Engine::GameObject& root, Engine::GameObject& panel, T& popup)> build = {},
                                          std::shared_ptr<Engine::AnimatorController> controller = nullptr) {
        return MakeTemplate(std::move(resourcePath), [=](Engine::GameObject& root) {
            T& popup = root.AddComponent<T>();
            popup.isPopup = true;
            Engine::GameObject& panel = AddPopupLayout(root, panelSize, controller ? controller : PopupController());
            if (build) build(root, panel, popup);
        });
    }
    // The library's message popup: title, message, and the two buttons (negative above positive).
    static Engine::Template SimplePopupTemplate(std::string resourcePath = kSimplePopupPath);

    // A manager with these entries on a root canvas of its own, named `name`.
    static Engine::Template ManagerTemplate(std::vector<ObjectResourcesLoader<BaseScreen>> allScreens, std::string defaultScreen = {},
                                            bool dontDestroyOnLoad = false, int sortingOrder = 0, std::string name = "ScreenManager");

    // Registers the library's own screen templates with the resources.
    static void Register(Engine::Resources& resources);

private:
    static Engine::Template MakeTemplate(std::string resourcePath, std::function<void(Engine::GameObject& root)> build);
    // Adds the backdrop and the panel; returns the panel.
    static Engine::GameObject& AddPopupLayout(Engine::GameObject& root, Engine::Vec2 panelSize,
                                              std::shared_ptr<Engine::AnimatorController> controller);
};

}  // namespace ScreenMgr
