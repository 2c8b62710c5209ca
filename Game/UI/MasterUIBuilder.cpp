/*
 * Gathers screen templates, a sorting order and a cover colour through chained setters, then packs
 * them into a template whose build function assembles the host's tree. MakeTemplate copies the
 * gathered values into that function, so a template stays usable after the builder is gone and
 * setters called later do not change it. Build makes such a template, instantiates it at once and
 * returns the host from its root.
 */
#include "Game/UI/MasterUIBuilder.h"

#include "Engine/Core/CanvasGroup.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"

namespace Game::UI {
namespace {

Engine::GameObject& FullScreenChild(const char* name, Engine::GameObject& parent) {
    auto& object = Engine::GameObject::CreateWith<Engine::RectTransform>(name, &parent);
    object.transformAs<Engine::RectTransform>()->StretchToParent();
    return object;
}

}  // namespace

MasterUIBuilder& MasterUIBuilder::AddScreen(Engine::Template screen) {
    screens_.push_back(std::move(screen));
    return *this;
}

MasterUIBuilder& MasterUIBuilder::SetSortingOrder(int order) {
    sortingOrder_ = order;
    return *this;
}

MasterUIBuilder& MasterUIBuilder::SetTransitionColor(Engine::Color color) {
    transitionColor_ = color;
    return *this;
}

Engine::Template MasterUIBuilder::MakeTemplate(std::string name) const {
    auto def = std::make_shared<Engine::TemplateDef>();
    // The path is put together before the next line moves the name away; the default name gives
    // "UI/MasterUI".
    def->path = "UI/" + name;
    def->rootName = std::move(name);
    def->makeTransform = [] { return std::make_unique<Engine::RectTransform>(); };
    def->build = [screens = screens_, order = sortingOrder_, color = transitionColor_](Engine::GameObject& root) {
        root.AddComponent<Engine::Canvas>().sortingOrder = order;
        MasterUI& host = root.AddComponent<MasterUI>();
        Engine::GameObject& screenParent = FullScreenChild("Screens", root);
        // A later sibling draws on top: the cover is above every screen. While it shows it
        // takes the taps, so nothing under it is pressed in the middle of a switch.
        Engine::GameObject& cover = FullScreenChild("Transition", root);
        auto& group = cover.AddComponent<Engine::CanvasGroup>();
        // Full alpha from the outset: the host's Start fades the cover from 1 to 0, which reveals
        // the first screen.
        group.alpha = 1;
        group.blocksRaycasts = true;
        auto& image = cover.AddComponent<Engine::Image>();
        image.color = color;
        image.raycastTarget = true;
        host._screens = screens;
        host.screenParent = &screenParent.transform();
        host.transition = &group;
    };
    return def;
}

MasterUI& MasterUIBuilder::Build(Engine::GameObject* parent) const {
    Engine::GameObject& root = Engine::Instantiate(MakeTemplate(), parent);
    // The build function puts a MasterUI on the root, which is what lets this result be
    // dereferenced without a check.
    return *root.GetComponent<MasterUI>();
}

}  // namespace Game::UI
