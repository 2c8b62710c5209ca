// Builds the screen host from code, for content and tests: the host's object on a canvas of
// its own, the screens as templates whose roots carry their ScreenUI subclass, a "Screens"
// object they are built under and the full-screen "Transition" cover layer above it.
//
//   MasterUIBuilder hosts;
//   hosts.AddScreen<LobbyUI>("LobbyUI", false, [](GameObject& root, LobbyUI& lobby) { ... });
//   hosts.AddScreen<SettingUI>("SettingUI", true);
//   MasterUI& host = hosts.Build();
//
// The host wakes once its whole tree is built, so it finds everything set when it builds the
// screens. Built inside a scene builder, the host wakes with the scene.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Resources.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/RectTransform.h"
#include "Game/UI/MasterUI.h"
#include "Game/UI/ScreenUI.h"

namespace Game::UI {

class MasterUIBuilder {
public:
    // A screen that covers the host: a root named `name` carrying a T with IsModal set, then
    // filled in by `build` (its layout and the other fields of T).
    template <ScreenClass T>
    static Engine::Template ScreenTemplate(std::string name, bool isModal,
                                           std::function<void(Engine::GameObject& root, T& screen)> build = {}) {
        auto def = std::make_shared<Engine::TemplateDef>();
        def->path = "UI/Screens/" + name;
        def->rootName = std::move(name);
        def->makeTransform = [] { return std::make_unique<Engine::RectTransform>(); };
        def->build = [isModal, build = std::move(build)](Engine::GameObject& root) {
            root.transformAs<Engine::RectTransform>()->StretchToParent();
            T& screen = root.AddComponent<T>();
            screen.IsModal = isModal;
            if (build) build(root, screen);
        };
        return def;
    }

    template <ScreenClass T>
    MasterUIBuilder& AddScreen(std::string name, bool isModal,
                               std::function<void(Engine::GameObject& root, T& screen)> build = {}) {
        return AddScreen(ScreenTemplate<T>(std::move(name), isModal, std::move(build)));
    }
    // A screen template made elsewhere (for example one found by resource path).
    MasterUIBuilder& AddScreen(Engine::Template screen);

    // The host's canvas layer; 0 unless set.
    MasterUIBuilder& SetSortingOrder(int order);
    // The colour of the cover layer; opaque black unless set.
    MasterUIBuilder& SetTransitionColor(Engine::Color color);

    // The host as a template named `name`, for a scene builder or the resources.
    Engine::Template MakeTemplate(std::string name = "MasterUI") const;
    // Builds the host under `parent` (a root of the active scene when none) and wakes it.
    MasterUI& Build(Engine::GameObject* parent = nullptr) const;

private:
    std::vector<Engine::Template> screens_;
    int sortingOrder_ = 0;
    Engine::Color transitionColor_ = Engine::Color::Black();
};

}  // namespace Game::UI
