/*
 * Describes the toast's object tree as a template, whose build function creates the parts under a
 * given root, and instantiates it on request. The script sits on the root beside the canvas and is
 * handed the container, glow and label once they exist.
 */
#include "MainGame/Library/ToastUI/ToastUIBuilder.h"

#include <memory>

#include "Engine/Core/Runtime.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "MainGame/Library/ToastUI/ToastUIScript.h"

namespace PalloxLibs::ToastUI {
namespace {

Engine::RectTransform& CentredChild(const char* name, Engine::GameObject& parent, Engine::Vec2 anchor, Engine::Vec2 size) {
    auto& object = Engine::GameObject::CreateWith<Engine::RectTransform>(name, &parent);
    auto& rect = *object.transformAs<Engine::RectTransform>();
    rect.AnchorAt(anchor, size);
    rect.pivot = {0.5f, 0.5f};
    return rect;
}

}  // namespace

Engine::Template ToastUIBuilder::MakeTemplate(std::string name) {
    auto def = std::make_shared<Engine::TemplateDef>();
    // The path has to be composed first, because the next line moves `name` away.
    def->path = "UI/" + name;
    def->rootName = std::move(name);
    def->makeTransform = [] { return std::make_unique<Engine::RectTransform>(); };
    def->build = [](Engine::GameObject& root) {
        root.AddComponent<Engine::Canvas>().sortingOrder = kSortingOrder;
        auto& toast = root.AddComponent<ToastUIScript>();
        // The container is a child so that the toast's own routines outlive its hiding.
        auto& container = CentredChild("Container", root, {0.5f, 0.2f}, {1000, 200});
        // Starts with no size because the script fits it to each message: text measuring 300 by 50
        // gets a glow of 720 by 120.
        auto& glow = CentredChild("Glow", container.gameObject(), {0.5f, 0.5f}, {0, 0});
        auto& glowImage = glow.gameObject().AddComponent<Engine::Image>();
        glowImage.color = {0, 0, 0, 0.6f};
        glowImage.raycastTarget = false;
        // A line that runs on rather than wrapping: the glow follows its full width.
        auto& label = CentredChild("Text", container.gameObject(), {0.5f, 0.5f}, {1000, 200});
        auto& text = label.gameObject().AddComponent<Engine::Text>();
        text.fontSize = kFontSize;
        text.alignment = Engine::TextAnchor::MiddleCenter;
        text.wrap = false;
        text.raycastTarget = false;
        // The script's Awake hides the container through this reference, so the wiring belongs in
        // the build, before the toast wakes.
        toast.goContainer = &container.gameObject();
        toast.rectGlow = &glow;
        toast.txtContent = &text;
    };
    return def;
}

Engine::GameObject& ToastUIBuilder::Build() { return Engine::Instantiate(MakeTemplate()); }

}  // namespace PalloxLibs::ToastUI
