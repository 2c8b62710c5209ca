/*
 * Builds the templates for a plain and a breathing button from one shared recipe. The public
 * functions differ only in the breathes flag; the recipe's build function later fills in the root
 * object of an instance. Register hands the default pair to the resources.
 */
#include "MainGame/Library/CustomUIRoundRect/Scripts/ButtonTemplates.h"

#include <functional>
#include <memory>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "MainGame/Library/CustomUIRoundRect/Scripts/CustomButton.h"
#include "MainGame/Library/CustomUIRoundRect/Scripts/RoundRectUI.h"
#include "MainGame/Library/CustomUIRoundRect/Scripts/ZoomButton.h"

namespace CustomBtn::Scripts {
namespace {

constexpr Engine::Color kFace{0.36f, 0.22f, 0.85f, 1};
constexpr Engine::Color kShadow{0.16f, 0.08f, 0.42f, 1};

Engine::Template ButtonTemplate(std::string resourcePath, std::string label, bool breathes) {
    auto def = std::make_shared<Engine::TemplateDef>();
    // The root is named after the last path segment: "UI/Buttons/ZoomButton" gives "ZoomButton",
    // and a path without a slash is used whole.
    const auto slash = resourcePath.find_last_of('/');
    def->rootName = slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
    // Moved only now, because the name above is still cut from resourcePath.
    def->path = std::move(resourcePath);
    // The build function treats the root's transform as a RectTransform, so the two must stay
    // paired.
    def->makeTransform = [] { return std::make_unique<Engine::RectTransform>(); };
    // The lambda owns its label and flag, since it runs after this function has returned.
    def->build = [label = std::move(label), breathes](Engine::GameObject& root) {
        root.transformAs<Engine::RectTransform>()->AnchorAt({0.5f, 0.5f}, {ButtonTemplates::kWidth, ButtonTemplates::kHeight});
        auto& look = root.AddComponent<RoundRectUI>();
        look.buttonColor = kFace;
        look.shadowColor = kShadow;
        // The colour is copied once at build time; a later change to look.buttonColor does not
        // reach the image by itself.
        root.AddComponent<Engine::Image>().color = look.buttonColor;
        root.AddComponent<CustomButton>();
        auto& text = Engine::GameObject::CreateWith<Engine::RectTransform>("Text", &root);
        text.transformAs<Engine::RectTransform>()->StretchToParent();
        auto& caption = text.AddComponent<Engine::Text>();
        caption.text = label;
        caption.fontSize = 54;
        caption.fontStyle = Engine::FontStyle::Bold;
        caption.alignment = Engine::TextAnchor::MiddleCenter;
        // Keeps the caption out of pointer hits, so a press on the text is left to the button
        // beneath it.
        caption.raycastTarget = false;
        // The target has to be set before ZoomButton's Start, which otherwise logs an error and
        // starts no swing.
        if (breathes) root.AddComponent<ZoomButton>().btnTransform = &root.transform();
    };
    return def;
}

}  // namespace

Engine::Template ButtonTemplates::CustomButtonTemplate(std::string resourcePath, std::string label) {
    return ButtonTemplate(std::move(resourcePath), std::move(label), false);
}

Engine::Template ButtonTemplates::ZoomButtonTemplate(std::string resourcePath, std::string label) {
    return ButtonTemplate(std::move(resourcePath), std::move(label), true);
}

void ButtonTemplates::Register(Engine::Resources& resources) {
    // Both use their default path and the label "Play"; rootName is not passed on.
    for (const Engine::Template& t : {CustomButtonTemplate(), ZoomButtonTemplate()}) resources.RegisterTemplate(t->path, t->build, t->makeTransform);
}

}  // namespace CustomBtn::Scripts
