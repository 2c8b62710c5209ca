/*
 * Draws the items of the device's display as test screens on an overlay canvas and passes button
 * presses back to the device. Sync drives it: when the display's revision differs from the one
 * last built, Rebuild throws the old tree away and makes a new one, and then the countdown texts
 * and the native-ad marks are brought up to date. The Build methods fill countdowns_, marks_ and
 * actions_ along the way, so these lists belong to the current tree and are emptied with it.
 * Buttons hold just an item id and an action, which they hand to Device::Act.
 */
#include "Platform/Presentation/DevicePresentation.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "Engine/Core/Runtime.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UISystem.h"

namespace Platform {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::TextAnchor;
using Engine::Vec2;

// The look of the test screens: plainly not a real ad or a system dialog.
constexpr Color kBackdrop{0.0f, 0.0f, 0.0f, 0.88f};
constexpr Color kAdPanel{0.16f, 0.18f, 0.36f, 1.0f};
constexpr Color kPromptPanel{0.95f, 0.95f, 0.96f, 1.0f};
constexpr Color kBannerBar{0.22f, 0.22f, 0.24f, 1.0f};
constexpr Color kMarkYellow{1.0f, 0.84f, 0.0f, 1.0f};
constexpr Color kPrimary{0.10f, 0.55f, 0.95f, 1.0f};
constexpr Color kSecondary{0.85f, 0.86f, 0.88f, 1.0f};
constexpr Color kInk{0.08f, 0.08f, 0.1f, 1.0f};
constexpr Color kPaper{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kSeeThrough{1.0f, 1.0f, 1.0f, 0.0f};
constexpr Color kNotificationPanel{0.96f, 0.97f, 1.0f, 1.0f};
constexpr Color kNotificationEdge{0.10f, 0.55f, 0.95f, 1.0f};
constexpr Color kMutedInk{0.35f, 0.37f, 0.42f, 1.0f};

// The key is the action sent to the device, the value just the caption, so rewording a caption
// changes no behaviour. An action without an entry is shown under its own name.
const std::map<std::string, std::string, std::less<>>& ButtonLabels() {
    static const std::map<std::string, std::string, std::less<>> labels{
        {"close", "Close"},     {"watch", "Watch to the end"}, {"click", "Learn more"}, {"consent", "Consent"},
        {"decline", "Do not consent"}, {"allow", "Allow"},     {"deny", "Don't allow"}, {"submit", "Submit"},
        {"not now", "Not now"}, {"update", "Update"},          {"cancel", "Cancel"},   {"open", "Open"},
        {"dismiss", "Dismiss"},
    };
    return labels;
}

// Rebuild draws a visible item as a prompt when it is neither a notification nor listed here, so a
// new ad kind has to be added to this list.
bool IsAd(ItemKind kind) {
    return kind == ItemKind::Interstitial || kind == ItemKind::RewardedVideo || kind == ItemKind::AppOpenAd ||
           kind == ItemKind::Banner || kind == ItemKind::MediumRectangle || kind == ItemKind::NativeAd;
}

// Precondition: `o` has a RectTransform, as everything made by Element does.
RectTransform& Rt(GameObject& o) { return *o.transformAs<RectTransform>(); }

GameObject& Element(const std::string& name, GameObject& parent) {
    return GameObject::CreateWith<RectTransform>(name, &parent);
}

// An element anchored (with its pivot) at `anchor` of its parent, `size` big, moved by `offset`.
GameObject& Placed(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 size, Vec2 offset = {}) {
    GameObject& o = Element(name, parent);
    Rt(o).AnchorAt(anchor, size);
    Rt(o).anchoredPosition = offset;
    return o;
}

// With receivesHits on, the image stops touches from reaching what lies behind it. Decoration
// passes false so that the panel or button under it gets them.
Engine::Image& Fill(GameObject& o, Color color, bool receivesHits = true) {
    auto& image = o.AddComponent<Engine::Image>();
    image.color = color;
    image.raycastTarget = receivesHits;
    return image;
}

Engine::Text& Label(GameObject& o, const std::string& text, int size, Color color, TextAnchor alignment,
                    bool bold = false) {
    auto& label = o.AddComponent<Engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = alignment;
    label.fontStyle = bold ? Engine::FontStyle::Bold : Engine::FontStyle::Normal;
    // A caption must not take the touch meant for the button it lies on.
    label.raycastTarget = false;
    return label;
}

// The yellow "TEST AD" / "TEST PROMPT" tag.
void Badge(GameObject& parent, const std::string& text, Vec2 anchor, Vec2 offset, float height) {
    // The width is estimated from the number of characters, plus one height as padding: "TEST AD"
    // (7) at height 84 gives 84 * 0.36 * 7 + 84, about 296.
    float width = height * 0.36f * static_cast<float>(text.size()) + height;
    GameObject& badge = Placed("TestBadge", parent, anchor, {width, height}, offset);
    Fill(badge, kMarkYellow, false);
    GameObject& label = Element("Label", badge);
    Rt(label).StretchToParent();
    Label(label, text, static_cast<int>(height * 0.6f), kInk, TextAnchor::MiddleCenter, true);
}

// Density-independent pixels in canvas units on the current screen.
float DpToUnits(Engine::Runtime& runtime, float dp) {
    // Without a known density, 160 dpi is assumed, where one dp is one pixel. At 320 dpi, 50 dp
    // are 100 pixels, which are then converted to canvas units.
    float dpi = runtime.app().screenDpi > 0 ? runtime.app().screenDpi : 160.0f;
    return Engine::Canvas::PixelsToUnits(dp * dpi / 160.0f);
}

}  // namespace

DevicePresentation::DevicePresentation(Device& device) : device_(device), runtime_(device.context().runtime()) {
    GameObject& root = GameObject::CreateWith<RectTransform>("PlatformOverlay");
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.sortingOrder = kSortingOrder;
    Engine::UISystem::Current().AddDeviceCanvas(canvas);
    Engine::DontDestroyOnLoad(root);
    root_ = &root;
    runtime_.AttachDeviceScreen(*this);
    Sync();
}

// Detaches before the tree goes, so the runtime no longer refers to this object. The root may
// already have been destroyed elsewhere, hence the check through the reference.
DevicePresentation::~DevicePresentation() {
    runtime_.DetachDeviceScreen(*this);
    if (GameObject* root = root_.get()) Engine::Destroy(root);
}

// Returns the first match: a native ad with several anchors has one "click" button for each, and
// the first built is found. Don't keep the pointer, as the next rebuild replaces the buttons.
Engine::Button* DevicePresentation::ButtonFor(int itemId, std::string_view action) const {
    for (const auto& a : actions_)
        if (a.itemId == itemId && a.action == action) return a.button.get();
    return nullptr;
}

// The rebuild has to come first: it refills the lists the other two walk, and it leaves new
// countdown texts empty and new marks without a position until they run.
void DevicePresentation::Sync() {
    if (!root_) return;
    if (device_.display().revision() != builtRevision_) Rebuild();
    UpdateCountdowns();
    PlaceMarks();
}

void DevicePresentation::Rebuild() {
    builtRevision_ = device_.display().revision();
    // These entries refer to elements of the old tree; kept, they would make ButtonFor find
    // buttons that are on their way out.
    countdowns_.clear();
    marks_.clear();
    actions_.clear();
    if (GameObject* old = content_.get()) {
        // Hidden at once, so the old screen can neither show nor take touches beside the new one,
        // even if the destruction takes effect later.
        old->SetActive(false);
        Engine::Destroy(old);
    }
    GameObject& content = Element("Screen", *root_);
    Rt(content).StretchToParent();
    content_ = &content;

    // Bars first, then marks, then what covers the screen, each in the order it came.
    float bottomUsed = 0, topUsed = 0;
    for (const ScreenItem& item : device_.display().items())
        if (item.visible && (item.kind == ItemKind::Banner || item.kind == ItemKind::MediumRectangle))
            BuildBanner(item, content, bottomUsed, topUsed);
    // PlaceMarks later shows, hides and moves these marks by the game objects they are anchored
    // to.
    for (const ScreenItem& item : device_.display().items())
        if (item.kind == ItemKind::NativeAd) BuildNativeMarks(item, content);
    // Shared by notices and notifications, so they stack: after a 300-unit card the next notice
    // starts 300 below the top edge. It does not start from topUsed, so they lie over a top
    // banner.
    float noticeTop = 0;
    for (const ScreenItem& item : device_.display().items()) {
        if (!item.visible) continue;
        if (item.kind == ItemKind::Interstitial || item.kind == ItemKind::RewardedVideo || item.kind == ItemKind::AppOpenAd)
            BuildFullScreenAd(item, content);
        else if (item.kind == ItemKind::Notification)
            BuildNotification(item, content, noticeTop);
        else if (!IsAd(item.kind))
            BuildPrompt(item, content, noticeTop);
    }
}

// Places the button with its pivot at the anchor and no offset; callers then move it. Each button
// is also listed in actions_, where ButtonFor finds it.
Engine::Button& DevicePresentation::AddButton(GameObject& parent, const ScreenItem& item, const std::string& action,
                                              Vec2 anchor, Vec2 size, bool primary) {
    GameObject& o = Placed("Button " + action, parent, anchor, size);
    Fill(o, primary ? kPrimary : kSecondary);
    auto& button = o.AddComponent<Engine::Button>();
    int id = item.id;
    Device* device = &device_;
    // Captures the id and a copy of the action, not the item, because the display's items can
    // change while the button exists.
    button.onClick.AddListener([device, id, action] { device->Act(id, action); });
    auto it = ButtonLabels().find(action);
    const std::string& caption = it != ButtonLabels().end() ? it->second : action;
    GameObject& label = Element("Label", o);
    Rt(label).StretchToParent();
    // One line that fits the button: the size shrinks for a long caption on a narrow button.
    float fit = size.x * 0.9f / (0.62f * static_cast<float>(std::max<size_t>(caption.size(), 1)));
    // The smaller limit wins. "Do not consent" (14 characters) on a 405 by 130 button: the width
    // allows 405 * 0.9 / (0.62 * 14), about 41.99, the height 54.6, so the size is 41. The minimum
    // of one character avoids dividing by zero for an empty caption.
    Label(label, caption, static_cast<int>(std::min(size.y * 0.42f, fit)), primary ? kPaper : kInk,
          TextAnchor::MiddleCenter, primary)
        .wrap = false;
    actions_.push_back({item.id, action, Engine::Ref<Engine::Button>(&button)});
    return button;
}

void DevicePresentation::BuildFullScreenAd(const ScreenItem& item, GameObject& parent) {
    GameObject& cover = Element(std::string(ToString(item.kind)), parent);
    Rt(cover).StretchToParent();
    Fill(cover, kBackdrop);  // takes every touch: the game is behind it

    GameObject& panel = Placed("Panel", cover, {0.5f, 0.5f}, {920, 1560});
    Fill(panel, kAdPanel);
    Badge(panel, "TEST AD", {0, 1}, {36, -36}, 84);
    Label(Placed("Title", panel, {0.5f, 1}, {840, 140}, {0, -170}), item.title, 58, kPaper, TextAnchor::MiddleCenter, true);
    Label(Placed("Text", panel, {0.5f, 0.5f}, {840, 300}, {0, 260}), item.text, 44, kPaper, TextAnchor::MiddleCenter);
    if (item.kind == ItemKind::RewardedVideo) {
        GameObject& c = Placed("Countdown", panel, {0.5f, 0.5f}, {840, 160}, {0, 20});
        auto& text = Label(c, "", 64, kMarkYellow, TextAnchor::MiddleCenter, true);
        // A negative end means there is nothing left to count. Otherwise the text stays empty here
        // and UpdateCountdowns fills it in the same Sync.
        if (item.countdownEnd >= 0) countdowns_.push_back({Engine::Ref<Engine::Text>(&text), item.countdownEnd});
        else text.text = "Reward earned";
    }

    // Close sits in the top corner, as on a phone; the other choices are stacked at the bottom.
    float y = 60;
    // Walks backwards because y grows upwards, which puts the first action on top: for "watch",
    // "click" the second sits at 60 and the first at 230. The step of 170 is the button's 140 plus
    // a gap of 30. "close" takes no place in the stack.
    for (auto it = item.actions.rbegin(); it != item.actions.rend(); ++it) {
        if (*it == "close") {
            auto& close = AddButton(panel, item, *it, {1, 1}, {230, 100}, false);
            Rt(close.gameObject()).anchoredPosition = {-36, -36};
            continue;
        }
        auto& b = AddButton(panel, item, *it, {0.5f, 0}, {720, 140}, *it == "watch");
        Rt(b.gameObject()).anchoredPosition = {0, y};
        y += 170;
    }
}

// Bars on the same edge stack: bottomUsed and topUsed carry the height already taken from one call
// to the next.
void DevicePresentation::BuildBanner(const ScreenItem& item, GameObject& parent, float& bottomUsed, float& topUsed) {
    float height = DpToUnits(runtime_, item.heightDp);
    float& used = item.top ? topUsed : bottomUsed;
    GameObject& bar = Element(std::string(ToString(item.kind)), parent);
    RectTransform& rt = Rt(bar);
    float edge = item.top ? 1.0f : 0.0f;
    // No width means the full screen width: the anchors span the parent from 0 to 1, so a
    // sizeDelta.x of 0 adds nothing to it. A fixed width is centred on the edge instead.
    if (item.widthDp <= 0) {
        rt.anchorMin = {0, edge};
        rt.anchorMax = {1, edge};
        rt.pivot = {0.5f, edge};
        rt.sizeDelta = {0, height};
    } else {
        rt.AnchorAt({0.5f, edge}, {DpToUnits(runtime_, item.widthDp), height});
    }
    // Offsets point into the screen from either edge. With bars 100 high, the second one sits at
    // 100 at the bottom and at -100 at the top.
    rt.anchoredPosition = {0, item.top ? -used : used};
    used += height;
    Fill(bar, kBannerBar);
    // The whole bar is the ad: a click anywhere on it is the ad's click.
    auto& button = bar.AddComponent<Engine::Button>();
    int id = item.id;
    Device* device = &device_;
    button.onClick.AddListener([device, id] { device->Act(id, "click"); });
    actions_.push_back({item.id, "click", Engine::Ref<Engine::Button>(&button)});

    // Grows with the bar up to a cap: a height of 100 gives 42, a height of 150 would give 63 and
    // is held at 60.
    float tag = std::min(height * 0.42f, 60.0f);
    Badge(bar, "TEST AD", {0, 1}, {12, -12}, tag);
    // A full-width bar has a sizeDelta.x of 0, which says nothing about its real width, so the
    // label falls back to 900. A fixed bar of 800 gives 760, leaving 20 free on each side.
    Label(Placed("Title", bar, {0.5f, 0.5f}, {rt.sizeDelta.x > 0 ? rt.sizeDelta.x - 40 : 900, height * 0.5f}, {0, height * 0.12f}),
          item.title, static_cast<int>(std::min(height * 0.3f, 56.0f)), kPaper, TextAnchor::MiddleCenter, true);
    Label(Placed("Text", bar, {0.5f, 0}, {rt.sizeDelta.x > 0 ? rt.sizeDelta.x - 40 : 900, height * 0.3f}, {0, height * 0.05f}),
          item.text, static_cast<int>(std::min(height * 0.2f, 40.0f)), kSecondary, TextAnchor::MiddleCenter);
}

void DevicePresentation::BuildNativeMarks(const ScreenItem& item, GameObject& parent) {
    for (const auto& anchor : item.anchors) {
        GameObject& mark = Element("NativeAdMark", parent);
        // Pivot and anchors in the lower left corner make anchoredPosition the mark's own lower
        // left corner, which is what PlaceMarks writes.
        Rt(mark).pivot = {0, 0};
        Rt(mark).anchorMin = Rt(mark).anchorMax = {0, 0};
        // See-through but hit: the network takes the clicks on the views it registered.
        Fill(mark, kSeeThrough);
        auto& button = mark.AddComponent<Engine::Button>();
        int id = item.id;
        Device* device = &device_;
        button.onClick.AddListener([device, id] { device->Act(id, "click"); });
        actions_.push_back({item.id, "click", Engine::Ref<Engine::Button>(&button)});
        Badge(mark, "AD", {0, 1}, {0, 0}, 40);
        marks_.push_back({Engine::Ref<GameObject>(&mark), anchor});
    }
}

// Builds two layouts from one item: a dialog or bottom sheet over a backdrop that takes every
// touch, or a strip at the top. The strip itself has no image, so touches beside its panel are not
// stopped.
void DevicePresentation::BuildPrompt(const ScreenItem& item, GameObject& parent, float& noticeTop) {
    GameObject& cover = Element(std::string(ToString(item.kind)), parent);
    if (item.fullScreen) {
        Rt(cover).StretchToParent();
        Fill(cover, kBackdrop);
    } else {
        // A notice at the top that leaves the game playable (the flexible update's download).
        RectTransform& rt = Rt(cover);
        rt.anchorMin = {0, 1};
        rt.anchorMax = {1, 1};
        rt.pivot = {0.5f, 1};
        rt.sizeDelta = {0, 260};
        rt.anchoredPosition = {0, -noticeTop};
        // Moves the next notice or notification below this one.
        noticeTop += 260;
    }
    bool sheet = item.kind == ItemKind::ShareSheet || item.kind == ItemKind::ReviewSheet;
    // The strip's panel is 240 high in a strip of 260 and hangs 10 below its top, which leaves 10
    // free above and below.
    Vec2 size = item.fullScreen ? Vec2{900, sheet ? 760.0f : 900.0f} : Vec2{1000, 240};
    Vec2 anchor = !item.fullScreen ? Vec2{0.5f, 1} : sheet ? Vec2{0.5f, 0} : Vec2{0.5f, 0.5f};
    GameObject& panel = Placed("Panel", cover, anchor, size, {0, !item.fullScreen ? -10.0f : sheet ? 40.0f : 0.0f});
    Fill(panel, kPromptPanel);
    float tag = item.fullScreen ? 64.0f : 48.0f;
    Badge(panel, "TEST PROMPT", {0, 1}, {24, -24}, tag);
    if (item.fullScreen) {
        // Starts under the tag: with a tag of 64 the tag ends 88 below the panel's top, the title
        // begins at 100.8.
        Label(Placed("Title", panel, {0.5f, 1}, {size.x - 60, tag * 1.6f}, {0, -24 - tag * 1.2f}), item.title,
              static_cast<int>(tag * 0.75f), kInk, TextAnchor::MiddleCenter, true);
        GameObject& box = Placed("Text", panel, {0.5f, 0.5f}, {size.x - 100, size.y * 0.36f}, {0, size.y * 0.04f});
        if (item.kind == ItemKind::ShareSheet) Fill(box, kPaper, false);
        Label(box, item.text, 42, kInk, TextAnchor::MiddleCenter);
    } else {
        // Title and text down the left, under the tag, clear of the buttons on the right.
        Label(Placed("Title", panel, {0, 1}, {size.x * 0.5f, 50}, {30, -82}), item.title, 34, kInk, TextAnchor::MiddleLeft,
              true)
            .wrap = false;
        Label(Placed("Text", panel, {0, 1}, {size.x * 0.5f, 90}, {30, -138}), item.text, 30, kInk, TextAnchor::UpperLeft);
    }

    // The choices side by side along the bottom, the first one the main one.
    const float count = static_cast<float>(item.actions.size());
    const float gap = 30;
    // Full-screen buttons share the width with a gap on both sides of each: two on a 900 panel get
    // (900 - 90) / 2 = 405. The lower bound of 1 avoids dividing by zero when there are no
    // actions.
    const float width = item.fullScreen ? (size.x - gap * (count + 1)) / std::max(count, 1.0f) : 200.0f;
    const float height = item.fullScreen ? 130.0f : 90.0f;
    for (size_t i = 0; i < item.actions.size(); ++i) {
        bool primary = i == 0;
        auto& b = AddButton(panel, item, item.actions[i], {item.fullScreen ? 0.0f : 1.0f, 0}, {width, height}, primary);
        RectTransform& rt = Rt(b.gameObject());
        float index = static_cast<float>(i);
        // AddButton left the pivot at the anchor. From here on x is the button's left edge,
        // whichever corner it is anchored to.
        rt.pivot = {0, 0};
        // Full-screen, two buttons of 405 start at 30 and 465. On a notice x counts back from the
        // right edge: two of 200 start at -440 and -220, so the last one ends 20 inside the panel.
        rt.anchoredPosition = item.fullScreen ? Vec2{gap + index * (width + gap), 40}
                                              : Vec2{-(count - index) * (width + 20), 30};
    }
}

void DevicePresentation::BuildNotification(const ScreenItem& item, GameObject& parent, float& noticeTop) {
    // Heads-up, as a phone shows a notification that arrives: a card at the top over the game,
    // which goes on underneath (only the card takes touches).
    constexpr float kHeight = 300;
    GameObject& strip = Element(std::string(ToString(item.kind)), parent);
    RectTransform& rt = Rt(strip);
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, kHeight};
    rt.anchoredPosition = {0, -noticeTop};
    noticeTop += kHeight;

    // The card is 270 high in a strip of 300 and sits 15 below its top, leaving 15 on either side
    // between stacked cards.
    const Vec2 size{1000, kHeight - 30};
    // Made before the card so that it lies behind it. It is 8 larger each way and starts 4 higher,
    // so a rim of 4 shows all around.
    GameObject& edge = Placed("Edge", strip, {0.5f, 1}, {size.x + 8, size.y + 8}, {0, -11});
    Fill(edge, kNotificationEdge, false);
    GameObject& card = Placed("Panel", strip, {0.5f, 1}, size, {0, -15});
    Fill(card, kNotificationPanel);
    Badge(card, "TEST NOTIFICATION", {0, 1}, {24, -20}, 44);
    Label(Placed("App", card, {1, 1}, {330, 44}, {-24, -20}), "MixStage \u00b7 now", 30, kMutedInk,
          TextAnchor::MiddleRight);
    Label(Placed("Title", card, {0, 1}, {size.x * 0.62f, 64}, {30, -78}), item.title, 44, kInk, TextAnchor::MiddleLeft,
          true)
        .wrap = false;
    Label(Placed("Text", card, {0, 1}, {size.x * 0.62f, 110}, {30, -140}), item.text, 34, kInk, TextAnchor::UpperLeft);

    // The choices stacked on the right, the first one the main one.
    for (size_t i = 0; i < item.actions.size(); ++i) {
        auto& b = AddButton(card, item, item.actions[i], {1, 1}, {250, 84}, i == 0);
        RectTransform& brt = Rt(b.gameObject());
        brt.pivot = {1, 1};
        // Buttons are 84 high and 100 apart. The first starts 78 below the card's top and the
        // second ends at 262, so two fit within its 270.
        brt.anchoredPosition = {-24, -78 - static_cast<float>(i) * 100};
    }
}

void DevicePresentation::UpdateCountdowns() {
    double now = device_.context().Now();
    for (auto& c : countdowns_) {
        Engine::Text* text = c.text.get();
        if (!text) continue;
        // Rounds up, so a started second still counts: an end of 10 at 7.2 shows 3. The tiny
        // subtraction keeps rounding noise just above a whole number from showing one second too
        // many, and the maximum holds the count at 0 once the end has passed.
        int left = std::max(0, static_cast<int>(std::ceil(c.end - now - 1e-9)));
        text->text = left > 0 ? fmt::format("Reward in {} s", left) : "Reward earned";
    }
}

// Runs on every Sync, not just after a rebuild, because the game can move, hide or destroy the
// marked views without changing the display's revision.
void DevicePresentation::PlaceMarks() {
    for (auto& m : marks_) {
        GameObject* mark = m.mark.get();
        if (!mark) continue;
        GameObject* anchor = m.anchor.get();
        RectTransform* target = anchor ? anchor->transformAs<RectTransform>() : nullptr;
        // A destroyed anchor, or one without a RectTransform, hides the mark just as an inactive
        // one does, so no invisible button is left over the game.
        bool shown = target && anchor->activeInHierarchy();
        // Sets the state only when it changes, as this runs on every Sync.
        if (mark->activeSelf() != shown) mark->SetActive(shown);
        if (!shown) continue;
        Engine::Rect screen = target->ScreenRect();
        RectTransform& rt = Rt(*mark);
        rt.anchoredPosition = Engine::Canvas::ScreenToCanvasPoint(screen.min());
        // The size goes through the point conversion as well, which fits as long as that
        // conversion is a plain scale with its origin in the corner.
        rt.sizeDelta = Engine::Canvas::ScreenToCanvasPoint(screen.size());
    }
}

}  // namespace Platform
