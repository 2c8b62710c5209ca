/*
 * Builds the object trees of screens, popups and the screen manager in code, packed as templates
 * whose build function fills a fresh root object each time it runs. MakeTemplate gives every
 * screen the same kind of root, AddPopupLayout puts the backdrop and the animated panel on it, and
 * the small helpers above them place and style the parts. The result must fit what the screen
 * classes look up at run time: Popup finds its panel by child index and its transition lengths by
 * clip name, and AnimatorScreen plays its states by name.
 */
#include "MainGame/Library/ScreenManager/ScreenTemplates.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "MainGame/Library/ScreenManager/ScreenManager.h"
#include "MainGame/Library/ScreenManager/Screens/SimplePopup.h"

namespace ScreenMgr {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Keyframe;
using Engine::RectTransform;
using Engine::Vec2;

// The alpha below 1 leaves the screen behind visible through the dimming.
constexpr Color kBackdrop{0.04f, 0.03f, 0.08f, 0.62f};
constexpr Color kPanel{0.98f, 0.97f, 1.0f, 1};
constexpr Color kInk{0.13f, 0.11f, 0.2f, 1};
constexpr Color kPositive{0.36f, 0.22f, 0.85f, 1};
constexpr Color kNegative{0.84f, 0.82f, 0.9f, 1};

// A child placed by one anchor point of its parent, centred on it.
RectTransform& Place(const char* name, GameObject& parent, Vec2 anchor, Vec2 size, Vec2 offset = {}) {
    auto& object = GameObject::CreateWith<RectTransform>(name, &parent);
    auto& rect = *object.transformAs<RectTransform>();
    rect.AnchorAt(anchor, size);
    // With the pivot in the middle, the offset runs from the anchor point to the centre of the
    // child, not to one of its edges.
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = offset;
    return rect;
}

Engine::Text& Label(GameObject& object, int fontSize, Color color, Engine::FontStyle style = Engine::FontStyle::Normal) {
    auto& text = object.AddComponent<Engine::Text>();
    text.fontSize = fontSize;
    text.color = color;
    text.fontStyle = style;
    text.alignment = Engine::TextAnchor::MiddleCenter;
    // Text takes no pointer hits, so a tap on a caption reaches the button face behind it.
    text.raycastTarget = false;
    return text;
}

// A button whose image is the tappable face and whose caption is a child text. `y` is the height
// of the button's centre above the panel's bottom edge. SimplePopup later finds the caption by
// searching the button's children for a Text, so keep it the only one.
Engine::Button& LabelledButton(const char* name, GameObject& panel, float y, Color face, Color ink, const char* text) {
    GameObject& object = Place(name, panel, {0.5f, 0}, {560, 120}, {0, y}).gameObject();
    object.AddComponent<Engine::Image>().color = face;
    auto& button = object.AddComponent<Engine::Button>();
    auto& label = Place("Text", object, {0.5f, 0.5f}, {540, 110}).gameObject();
    Label(label, 46, ink, Engine::FontStyle::Bold).text = text;
    return button;
}

Engine::AnimationCurve UniformScale(std::vector<Keyframe> keys) { return {"", Engine::AnimatedProperty::Scale, std::move(keys)}; }
Engine::AnimationCurve Slide(std::vector<Keyframe> keys) { return {"", Engine::AnimatedProperty::Position, std::move(keys)}; }

Engine::AnimatorState OnceThrough(const char* name, double length, Engine::AnimationCurve curve) {
    Engine::AnimatorState state;
    state.name = name;
    state.length = length;
    state.loop = false;
    state.curves.push_back(std::move(curve));
    return state;
}

}  // namespace

// "Screens/SimplePopup" becomes
// "Assets/MainGame/Library/ScreenManager/Resources/Screens/SimplePopup.template".
std::string ScreenTemplates::ProjectPath(std::string_view resourcePath) {
    return std::string(kProjectFolder) + std::string(resourcePath) + kExtension;
}

// The key times are fractions of the given lengths, so the shape holds for any duration. With the
// defaults, "Open" peaks at 1.06 after 0.245 s and settles at 1 after 0.35 s; "Close" swells to
// 1.04 at 0.075 s and reaches 0 at 0.25 s. The clip names are the ones Popup::InitCloseTime
// searches for; under other names the popup would keep its own default lengths.
std::shared_ptr<Engine::AnimatorController> ScreenTemplates::PopupController(float openSeconds, float closeSeconds) {
    const double open = openSeconds;
    const double close = closeSeconds;
    return std::make_shared<Engine::AnimatorController>(
        "Popup", std::vector<Engine::AnimatorState>{
                     OnceThrough(Popup::kOpenState, open,
                                 UniformScale({Keyframe::Uniform(0, 0), Keyframe::Uniform(open * 0.7, 1.06f), Keyframe::Uniform(open, 1)})),
                     OnceThrough(Popup::kCloseState, close,
                                 UniformScale({Keyframe::Uniform(0, 1), Keyframe::Uniform(close * 0.3, 1.04f), Keyframe::Uniform(close, 0)})),
                 },
        std::vector<std::string>{Popup::kOpenClip, Popup::kCloseClip});
}

// The state names must equal AnimatorScreen's animationIn and animationOut, which default to the
// same "In" and "Out". The screen waits for the length of the state that plays, so these lengths
// also set how long its transitions last.
std::shared_ptr<Engine::AnimatorController> ScreenTemplates::ScreenInOutController() {
    // Negative y lies below the resting place, so "In" rises from -160 to 0 and "Out" sinks back.
    constexpr float kDrop = -160;
    return std::make_shared<Engine::AnimatorController>(
        "ScreenSlide", std::vector<Engine::AnimatorState>{
                           OnceThrough("In", kInSeconds, Slide({Keyframe::At(0, {0, kDrop, 0}), Keyframe::At(kInSeconds, {0, 0, 0})})),
                           OnceThrough("Out", kOutSeconds, Slide({Keyframe::At(0, {0, 0, 0}), Keyframe::At(kOutSeconds, {0, kDrop, 0})})),
                       },
        std::vector<std::string>{"ScreenIn", "ScreenOut"});
}

Engine::Template ScreenTemplates::MakeTemplate(std::string resourcePath, std::function<void(GameObject& root)> build) {
    auto def = std::make_shared<Engine::TemplateDef>();
    const auto slash = resourcePath.find_last_of('/');
    // "Screens/SimplePopup" gives the root name "SimplePopup"; a path without a slash is used
    // whole. The name has to be taken before the next line moves the path away.
    def->rootName = slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
    def->path = std::move(resourcePath);
    def->makeTransform = [] { return std::make_unique<RectTransform>(); };
    // The template owns the build function and does not use it up, so one template can fill many
    // roots.
    def->build = [build = std::move(build)](GameObject& root) {
        // This cast relies on makeTransform above having given the root a RectTransform.
        root.transformAs<RectTransform>()->StretchToParent();
        // Every screen can take and give up the pointer, and fade as a whole.
        root.AddComponent<Engine::CanvasGroup>();
        build(root);
    };
    return def;
}

GameObject& ScreenTemplates::AddPopupLayout(GameObject& root, Vec2 panelSize, std::shared_ptr<Engine::AnimatorController> controller) {
    // The backdrop dims what is behind and takes its taps, so the popup is modal.
    auto& backdrop = GameObject::CreateWith<RectTransform>("Backdrop", &root);
    backdrop.transformAs<RectTransform>()->StretchToParent();
    backdrop.AddComponent<Engine::Image>().color = kBackdrop;
    // The panel has to be created second, on a root without other children: Popup::kPanelIndex is
    // 1, so a child added before it would be taken for the panel.
    GameObject& panel = Place("Panel", root, {0.5f, 0.5f}, panelSize).gameObject();
    panel.AddComponent<Engine::Image>().color = kPanel;
    // The animator sits on the panel itself, where Popup::Awake looks for it, so the backdrop does
    // not scale with the panel.
    auto& animator = panel.AddComponent<Engine::Animator>();
    // The popup times its transitions in real time; the panel keeps up with it.
    animator.updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
    animator.SetController(std::move(controller));
    return panel;
}

Engine::Template ScreenTemplates::SimplePopupTemplate(std::string resourcePath) {
    // Measured up from the bottom of the 760-unit panel, the positive button spans 30 to 150, the
    // negative one 190 to 310, the message 340 to 600 and the title 625 to 735. A change to one
    // size or offset has to keep these bands apart.
    return PopupTemplate<SimplePopup>(std::move(resourcePath), {880, 760}, [](GameObject&, GameObject& panel, SimplePopup& popup) {
        auto& title = Label(Place("Title", panel, {0.5f, 1}, {800, 110}, {0, -80}).gameObject(), 58, kInk, Engine::FontStyle::Bold);
        title.text = "Notice";
        auto& message = Label(Place("Message", panel, {0.5f, 0.5f}, {780, 260}, {0, 90}).gameObject(), 42, kInk);
        message.text = "";
        // SimplePopup::OnShow writes through these four references and skips any that is not set.
        popup.titleMessage = &title;
        popup.contentMessage = &message;
        popup.negativeButton = &LabelledButton("NegativeButton", panel, 250, kNegative, kInk, "Cancel");
        popup.positiveButton = &LabelledButton("PositiveButton", panel, 90, kPositive, Color::White(), SimplePopup::kDefaultPositive);
    });
}

Engine::Template ScreenTemplates::ManagerTemplate(std::vector<ObjectResourcesLoader<BaseScreen>> allScreens, std::string defaultScreen,
                                                  bool dontDestroyOnLoad, int sortingOrder, std::string name) {
    auto def = std::make_shared<Engine::TemplateDef>();
    // The path copies the name, so it must be built before the name is moved into rootName.
    def->path = "UI/" + name;
    def->rootName = std::move(name);
    def->makeTransform = [] { return std::make_unique<RectTransform>(); };
    // Captures by value: the template outlives this call, and each manager built from it gets its
    // own copy of the registry entries.
    def->build = [=](GameObject& root) {
        root.AddComponent<Engine::Canvas>().sortingOrder = sortingOrder;
        auto& manager = root.AddComponent<ScreenManager>();
        manager.allScreens = allScreens;
        manager.defaultScreen = defaultScreen;
        manager.dontDestroyOnLoad = dontDestroyOnLoad;
    };
    return def;
}

void ScreenTemplates::Register(Engine::Resources& resources) {
    // The manager's template is not registered here, since its entries are up to the caller.
    for (const Engine::Template& t : {SimplePopupTemplate()}) resources.RegisterTemplate(t->path, t->build, t->makeTransform);
}

}  // namespace ScreenMgr
