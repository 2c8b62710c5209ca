// What the stand-ins put on the device's screen: full-screen test ads, banners, prompts and
// sheets, each with the things the player can do to it ("close", "watch", "click", "consent",
// ...). The desktop presentation draws these items and sends the player's clicks back through
// Act; headless, the scenario steps act on them the same way.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"

namespace Platform {

enum class ItemKind {
    Interstitial,
    RewardedVideo,
    AppOpenAd,
    Banner,
    MediumRectangle,
    NativeAd,
    ConsentForm,
    PermissionPrompt,
    ReviewSheet,
    UpdateFlow,
    ShareSheet,
    Notification,  // a posted notification, shown heads-up at the top for a while
};

std::string_view ToString(ItemKind kind);

struct ScreenItem {
    int id = 0;
    ItemKind kind = ItemKind::Interstitial;
    std::string sdk;        // the stand-in that shows it
    std::string title;      // e.g. "Test ad: interstitial"
    std::string text;       // the body: the network, the text to share, ...
    bool visible = true;    // banners can be loaded but hidden
    bool top = false;       // banners: at the top edge instead of the bottom
    bool fullScreen = false;
    float widthDp = 0;      // banners: size in density-independent pixels; width 0 is the screen's width
    float heightDp = 0;
    double countdownEnd = -1;  // rewarded video: the real time at which it has been watched
    // Native ads: the game's objects that show the ad, which the presentation marks as an ad.
    std::vector<Engine::Ref<Engine::GameObject>> anchors;
    std::vector<std::string> actions;  // what the player can do, in button order
    std::function<void(std::string_view action)> act;
};

class Display {
public:
    Display() = default;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Puts an item on screen and returns its id.
    int Add(ScreenItem item);
    void Remove(int id);
    ScreenItem* Find(int id);
    const ScreenItem* Find(int id) const;
    // Changes an item in place (visibility, texts) and counts as a change.
    template <class F>
    void Update(int id, F&& change) {
        if (ScreenItem* item = Find(id)) {
            change(*item);
            ++revision_;
        }
    }

    const std::vector<ScreenItem>& items() const { return items_; }
    // The full-screen item on top (the last one shown), or none.
    const ScreenItem* TopFullScreen() const;
    // Whether a full-screen ad (interstitial, rewarded video, app-open ad) is on screen: only
    // one can show at a time.
    bool ShowsFullScreenAd() const;
    // The first visible item of `kind`, or none.
    const ScreenItem* FirstVisible(ItemKind kind) const;

    // Does `action` to the item, as the player would; false when the item is gone or does not
    // offer the action.
    bool Act(int id, std::string_view action);

    // Grows with every change, so that a presenter can tell when to rebuild.
    int revision() const { return revision_; }

private:
    std::vector<ScreenItem> items_;
    int nextId_ = 1;
    int revision_ = 0;
};

}  // namespace Platform
