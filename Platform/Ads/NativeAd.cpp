/*
 * Holds the content of a native ad and links it to the game objects that display it. The Register
 * functions share one routine, which checks the object, records the attempt, stores the link and
 * updates the display item, whose anchors are the registered objects. The first successful
 * registration counts as the impression, and clicks are taken only while something is registered.
 * Destroy undoes the links and ends the ad for good.
 */
#include "Platform/Ads/NativeAd.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace Platform::AdNetwork {
namespace {

std::shared_ptr<Engine::Sprite> AssetSprite(const char* file, const char* name, float size) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->name = name;
    // Only the path is set here; nothing is read from the file at this point.
    sprite->file = std::filesystem::path(MIXSTAGE_PLATFORM_ASSETS) / file;
    sprite->width = size;
    sprite->height = size;
    return sprite;
}

}  // namespace

NativeAd::NativeAd(std::weak_ptr<DeviceContext> context, bool absent, int id, std::string headline, std::string body,
                   std::string callToAction)
    : SdkObject(std::move(context), "adNetwork", absent, id, "NativeAd"),
      headline_(std::move(headline)),
      body_(std::move(body)),
      callToAction_(std::move(callToAction)),
      icon_(AssetSprite("TestAdIcon.svg", "native ad icon (test)", 64)),
      adChoices_(AssetSprite("TestAdChoices.svg", "native ad choices (test)", 16)) {}

NativeAd::~NativeAd() {
    if (auto c = Context(); c && itemId_) c->display().Remove(itemId_);
}

// Null after Destroy, so a caller that asks late must handle a missing sprite.
std::shared_ptr<Engine::Sprite> NativeAd::GetIconTexture() const { return destroyed_ ? nullptr : icon_; }

std::shared_ptr<Engine::Sprite> NativeAd::GetAdChoicesTexture() const {
    return destroyed_ ? nullptr : adChoices_;
}

bool NativeAd::RegisterIconView(Engine::GameObject* object) { return Register("icon", object); }
bool NativeAd::RegisterAdChoicesView(Engine::GameObject* object) { return Register("adChoices", object); }
bool NativeAd::RegisterHeadlineView(Engine::GameObject* object) { return Register("headline", object); }
bool NativeAd::RegisterBodyView(Engine::GameObject* object) { return Register("body", object); }
bool NativeAd::RegisterCallToActionView(Engine::GameObject* object) { return Register("callToAction", object); }

// Returns true only when the object is now linked to the asset. Registering an asset again moves
// it to the new object.
bool NativeAd::Register(const char* asset, Engine::GameObject* object) {
    auto c = Context();
    bool ok = c && !destroyed_ && object && object->IsAlive();
    if (ok) {
        // The profile can name assets whose registration is to fail, which lets a refusal be
        // simulated.
        const auto& failing = c->profile().adNetwork.nativeContent.failingRegistrations;
        ok = std::find(failing.begin(), failing.end(), asset) == failing.end();
    }
    if (ok) {
        Engine::Ref<Engine::GameObject> ref(object);
        // One object can stand for one asset only: an object registered as "icon" is refused as
        // "headline", but registering it as "icon" again succeeds.
        for (const auto& r : registered_)
            if (r.object == ref && r.asset != asset) ok = false;
    }
    std::string call = std::string("Register") + asset;
    // Recorded before the early return, so refused attempts show up too, with registered false.
    Record(call, {{"object", object ? object->name() : ""}, {"registered", ok}});
    if (!ok) return false;
    // Removing the old link first keeps at most one entry per asset.
    std::erase_if(registered_, [asset](const Registration& r) { return r.asset == asset; });
    registered_.push_back({asset, Engine::Ref<Engine::GameObject>(object)});
    SyncItem();
    // Counted once in the ad's life, whichever asset comes first; later registrations only change
    // the anchors.
    if (!impressionCounted_) {
        impressionCounted_ = true;
        // The device pointer is valid here, since ok can be true only if it was found above.
        double revenue = c->profile().adNetwork.native.revenue;
        if (revenue >= 0) {
            AdValue value{std::llround(revenue * 1'000'000.0), Precision::Estimated, "USD"};
            Deliver(0, "OnPaid", ToJson(value), [this, value] { onPaid.Raise(value); });
        }
    }
    return true;
}

// The first call creates the item; later ones replace its anchors and leave the title, text and
// actions alone.
void NativeAd::SyncItem() {
    auto c = Context();
    if (!c) return;
    std::vector<Engine::Ref<Engine::GameObject>> anchors;
    for (const auto& r : registered_) anchors.push_back(r.object);
    if (itemId_) {
        c->display().Update(itemId_, [&](ScreenItem& item) { item.anchors = anchors; });
        return;
    }
    ScreenItem item;
    item.kind = ItemKind::NativeAd;
    item.sdk = "adNetwork";
    item.title = "Test ad: native";
    item.text = headline_;
    item.anchors = std::move(anchors);
    item.actions = {"click"};
    // A weak pointer keeps the display item from owning the ad, so dropping the last reference
    // still runs the destructor, which removes the item.
    std::weak_ptr<SdkObject> weak = weak_from_this();
    item.act = [weak](std::string_view action) {
        if (auto self = std::static_pointer_cast<NativeAd>(weak.lock())) self->OnAction(action);
    };
    itemId_ = c->display().Add(std::move(item));
}

void NativeAd::OnAction(std::string_view action) {
    auto c = Context();
    if (!c || action != "click" || destroyed_ || registered_.empty()) return;
    Deliver(0, "OnClicked", {}, [this] { onClicked.Raise(); });
    c->LeaveApplication();
}

void NativeAd::Destroy() {
    Record("Destroy");
    if (destroyed_) return;
    destroyed_ = true;
    registered_.clear();
    if (auto c = Context(); c && itemId_) c->display().Remove(itemId_);
    // Zero means no item, so the destructor does not remove it a second time.
    itemId_ = 0;
    // Cleared so that handlers which hold the ad do not keep it alive.
    onPaid.Clear();
    onClicked.Clear();
}

}  // namespace Platform::AdNetwork
