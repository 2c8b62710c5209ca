/*
 * Registers the start-up scene and two templates, and builds their objects in code. The scene
 * holds one SingletonLoader, which receives two lists of templates looked up by path. The loading
 * screen is put together from background, title, cast and bar, and the bar's slider is then handed
 * to a LoadingScreen component. A change of the slider's value reaches the percentage text through
 * a listener. RegisterStartup has to run before the scene is opened, because it makes the scene
 * and these templates known to the runtime.
 */
#include "content/Startup/StartupScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Engine/Core/Resources.h"
#include "Engine/Core/Sprite.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "MainGame/Services/RatingService/InAppReviewService.h"
#include "MainGame/Services/Utils/GameLogger.h"
#include "MainGame/Services/Utils/SingletonLoader.h"
#include "MainGame/UI/LoadingScreen.h"
#include "content/Preview/ArtPaths.h"

namespace Content {
namespace {

using namespace Engine;

// Above the game's screens, so that it covers the menu scene's first frames, and below the
// toast and the platform's test screens.
constexpr int kLoadingScreenSortingOrder = 10000;

constexpr Color kTitleColor{1.0f, 0.84f, 0.3f, 1};
// Shared by the title's shadow, the ribbon and the footer, each with its own alpha. kTrackColor
// repeats the same red, green and blue, so a new shade has to be entered in both places.
constexpr Color kInk{0.07f, 0.04f, 0.14f, 1};
constexpr Color kTrackColor{0.07f, 0.04f, 0.14f, 0.85f};
constexpr Color kFillColor{1.0f, 0.42f, 0.36f, 1};
constexpr Color kSoftWhite{0.93f, 0.92f, 1.0f, 1};

// The result is dereferenced unchecked: pass only objects created with a RectTransform, as the
// helpers below do.
RectTransform& Rect(GameObject& object) { return *object.transformAs<RectTransform>(); }

// Centred on a point of its parent given as a fraction of it, `size` canvas units.
GameObject& Element(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 size) {
    auto& object = GameObject::CreateWith<RectTransform>(name, &parent);
    Rect(object).AnchorAt(anchor, size);
    Rect(object).pivot = {0.5f, 0.5f};
    return object;
}

GameObject& FullScreen(const std::string& name, GameObject& parent) {
    auto& object = GameObject::CreateWith<RectTransform>(name, &parent);
    Rect(object).StretchToParent();
    return object;
}

// A null sprite is used for the plain coloured blocks (ribbon, footer, track, fill). Touches are
// off by default here; a caller that wants them switches them on through the returned reference,
// as the background does.
Image& Picture(GameObject& object, std::shared_ptr<Sprite> sprite, Color color = Color::White()) {
    auto& image = object.AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

Text& Label(GameObject& object, std::string text, int fontSize, Color color, TextAnchor alignment = TextAnchor::MiddleCenter,
            FontStyle style = FontStyle::Normal) {
    auto& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    label.fontStyle = style;
    label.raycastTarget = false;
    return label;
}

// The game's name over a drop shadow, with its line below.
void BuildTitle(GameObject& root) {
    auto& logo = Element("Logo", root, {0.5f, 0.74f}, {1000, 420});
    // Shadow and title share text, size and anchor. The shadow is created first so that it lies
    // beneath, and only its small offset makes it visible.
    Label(Element("Shadow", logo, {0.5f, 0.62f}, {1000, 220}), "MixStage", 170, Color{kInk.r, kInk.g, kInk.b, 0.7f},
          TextAnchor::MiddleCenter, FontStyle::Bold);
    // Found by the name given just above and dereferenced at once, so the two names must change
    // together.
    Rect(*logo.Find("Shadow")).anchoredPosition = {8, -10};
    Label(Element("Title", logo, {0.5f, 0.62f}, {1000, 220}), "MixStage", 170, kTitleColor, TextAnchor::MiddleCenter, FontStyle::Bold);
    auto& ribbon = Element("Ribbon", logo, {0.5f, 0.2f}, {760, 86});
    Picture(ribbon, nullptr, Color{kInk.r, kInk.g, kInk.b, 0.72f});
    Label(FullScreen("Tagline", ribbon), "Drop a sound. Start the party.", 44, kSoftWhite, TextAnchor::MiddleCenter, FontStyle::Bold);
}

// Three of the first chapter's characters on the stage floor, the middle one in front.
void BuildCast(GameObject& root) {
    auto& cast = Element("Cast", root, {0.5f, 0.37f}, {1080, 520});
    struct Dancer {
        const char* sound;
        float x;
        float scale;
    };
    // The middle dancer comes last so that it overlaps the others. At scale 1.2 it is 360 wide and
    // reaches from -180 to 180; the left one at 0.95 is 285 wide and ends at -157.5, so 22.5 units
    // of it are covered.
    for (const Dancer& d : {Dancer{"t1_funk_bass", -300, 0.95f}, Dancer{"t1_guitar", 300, 0.95f}, Dancer{"t1_ee_oh", 0, 1.2f}}) {
        auto& dancer = GameObject::CreateWith<RectTransform>(d.sound, &cast);
        auto& rt = Rect(dancer);
        // Anchor and pivot at the bottom centre keep all three standing on one line, 20 units
        // above the cast's lower edge, whatever their scale.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0};
        rt.anchoredPosition = {d.x, 20};
        rt.sizeDelta = Vec2{300, 360} * d.scale;
        Picture(dancer, Resources::Load<Sprite>(fmt::format("Characters/{}/{}_0", ArtPaths::ThemeFolder(1), d.sound)));
    }
}

// The bar with what it says: a status line, the percentage and a tip for the first stage.
Slider& BuildBar(GameObject& root) {
    auto& footer = GameObject::CreateWith<RectTransform>("Footer", &root);
    auto& fr = Rect(footer);
    // The anchors span the parent's full width at its bottom edge, so the width of 0 in sizeDelta
    // means exactly as wide as the parent, while 460 is the real height.
    fr.anchorMin = {0, 0};
    fr.anchorMax = {1, 0};
    fr.pivot = {0.5f, 0};
    fr.sizeDelta = {0, 460};
    Picture(footer, nullptr, Color{kInk.r, kInk.g, kInk.b, 0.6f});

    auto& bar = Element("Bar", footer, {0.5f, 0.55f}, {860, 150});
    // The two labels share a row of the 860-unit bar: the status is centred at 240.8 and ends at
    // 470.8, the percentage is centred at 739.6 and starts at 619.6. A longer status text has that
    // gap to grow into.
    Label(Element("Status", bar, {0.28f, 0.8f}, {460, 60}), "Loading the stage...", 40, kSoftWhite, TextAnchor::MiddleLeft);
    auto& percent = Label(Element("Percent", bar, {0.86f, 0.8f}, {240, 60}), "0%", 40, kTitleColor, TextAnchor::MiddleRight, FontStyle::Bold);

    auto& track = Element("Slider", bar, {0.5f, 0.28f}, {860, 52});
    auto& trackImage = Picture(track, nullptr, kTrackColor);
    auto& area = FullScreen("Fill Area", track);
    // Relative to the stretched anchors, this leaves 844 by 36 units of the 860 by 52 track, so a
    // rim of the track stays visible around the fill.
    Rect(area).sizeDelta = {-16, -16};
    auto& fill = FullScreen("Fill", area);
    Picture(fill, nullptr, kFillColor);

    auto& slider = track.AddComponent<Slider>();
    slider.fillRect = Ref<RectTransform>(&Rect(fill));
    slider.targetGraphic = Ref<Graphic>(&trackImage);
    // It shows progress; the player does not set it.
    slider.interactable = false;
    // A slider that is not interactable tints its target graphic with the disabled colour; white
    // leaves the track in its own colour.
    slider.colors.disabledColor = Color::White();
    slider.minValue = 0;
    slider.maxValue = 1;
    slider.SetValueWithoutNotify(0);
    // The listener holds a Ref instead of a plain reference, and checks it on each call, so a
    // value change after the text is gone does nothing.
    Ref<Text> percentRef(&percent);
    slider.onValueChanged.AddListener([percentRef](float v) {
        // Rounded down, so 0.996 shows 99% and 100% waits for the end. The small addition makes up
        // for float error: a product of 28.99999 still shows 29%.
        if (Text* t = percentRef.get()) t->text = fmt::format("{}%", static_cast<int>(std::floor(v * 100 + 1e-4f)));
    });

    Label(Element("Tip", footer, {0.5f, 0.16f}, {980, 60}), "Tip: hold a character to change its volume", 34,
          Color{kSoftWhite.r, kSoftWhite.g, kSoftWhite.b, 0.75f});
    return slider;
}

// The root must already have a RectTransform, which the factory in RegisterStartup provides. The
// background is created before the rest so that it lies behind it.
void BuildLoadingScreen(GameObject& root) {
    root.AddComponent<Canvas>().sortingOrder = kLoadingScreenSortingOrder;
    // The picture takes every touch, so nothing of the scene below is pressed while it shows.
    auto& background = FullScreen("Background", root);
    Picture(background, Resources::Load<Sprite>(ArtPaths::StageBackground(1))).raycastTarget = true;
    BuildTitle(root);
    BuildCast(root);
    Slider& slider = BuildBar(root);

    auto& screen = root.AddComponent<MainGame::UI::LoadingScreen>();
    screen.loadingSlider = Ref<Slider>(&slider);
    screen.menuScene = kStartupMenuScene;
}

// Keeps the order of the paths and leaves out those that do not load, so the result has no null
// entries but can be shorter than the list: three paths with one unknown give two templates and
// one logged error. `list` serves only to name the source in that message.
template <class List>
std::vector<Template> TemplatesAt(const List& paths, const char* list) {
    std::vector<Template> templates;
    for (std::string_view path : paths) {
        if (auto t = Resources::Load<const TemplateDef>(path)) templates.push_back(std::move(t));
        else MainGame::Services::Utils::GameLogger::LogError(fmt::format("Startup: {0} names '{1}', which is no template", list, path));
    }
    return templates;
}

// The loader gets templates, not instances; creating objects from them is left to it. A path that
// fails costs one entry and does not stop the scene from being built.
void BuildStartup(Scene&) {
    auto& loaderObject = GameObject::Create("SingletonLoader");
    auto& loader = loaderObject.AddComponent<MainGame::Services::Utils::SingletonLoader>();
    loader.coreSingleton = TemplatesAt(kCoreServiceTemplates, "coreSingleton");
    loader.gameSingleton = TemplatesAt(kGameServiceTemplates, "gameSingleton");
}

}  // namespace

void RegisterStartup(Engine::Runtime& runtime) {
    // Gives the loading screen's root a RectTransform from the start, since its children are laid
    // out against it. The review service has no layout and is registered without it.
    auto rect = [] { return std::make_unique<RectTransform>(); };
    runtime.resources().RegisterTemplate(kLoadingScreenTemplate, BuildLoadingScreen, rect);
    runtime.resources().RegisterTemplate(kReviewServiceTemplate,
                                         [](GameObject& root) { root.AddComponent<MainGame::Services::RatingService::InAppReviewService>(); });
    runtime.RegisterScene(kStartupScene, "Scenes/Startup", BuildStartup);
}

}  // namespace Content
