/*
 * Keeps one banner view and its single display item in step. LoadAd decides the outcome after the
 * format's latency; a success, Show and Hide then all go through SyncItem, which copies the state
 * to the display, while CountImpression reports revenue once per loaded ad. A generation counter
 * ties each delayed outcome to the load that started it, so outcomes of replaced loads or
 * destroyed views are dropped.
 */
#include "Platform/Ads/BannerView.h"

#include <cmath>

#include "Platform/Device/DeviceProfile.h"

namespace Platform::AdNetwork {

BannerView::BannerView(std::weak_ptr<DeviceContext> context, bool absent, int id, std::string adUnitId, AdSize size,
                       AdPosition position)
    : SdkObject(std::move(context), "adNetwork", absent, id, "BannerView"),
      adUnitId_(std::move(adUnitId)),
      size_(size),
      position_(position) {}

BannerView::~BannerView() {
    // A view the game lets go of leaves the screen with it.
    if (auto c = Context(); c && itemId_) c->display().Remove(itemId_);
}

// Picks the profile section for the view's size, which sets its latency, fill, revenue and network
// name.
const AdFormatProfile& BannerView::Format(DeviceContext& context) const {
    return size_.IsAdaptive() ? context.profile().adNetwork.banner : context.profile().adNetwork.mrec;
}

void BannerView::LoadAd(const AdRequest& request) {
    Record("LoadAd", {{"adUnitId", adUnitId_}, {"request", ToJson(request)}});
    auto c = Context();
    if (!c || destroyed_) return;
    lastRequest_ = request;
    // With two loads in quick succession, the first holds 1 and the second 2; when the first timer
    // fires, 1 no longer matches and it ends without a notification, so only the second load
    // reports.
    int generation = ++generation_;
    if (absent()) {
        AdError e{ErrorCode::kNotAvailable, "The ad network SDK is not available on this device"};
        Deliver(0, "OnLoadFailed", ToJson(e), [this, e] { onLoadFailed.Raise(e); });
        return;
    }
    if (!ValidAdUnitId(adUnitId_)) {
        AdError e = InvalidAdUnitIdError(adUnitId_);
        Deliver(0, "OnLoadFailed", ToJson(e), [this, e] { onLoadFailed.Raise(e); });
        return;
    }
    After(Format(*c).latency, [this, generation] {
        // The device is looked up again because it may have gone during the latency.
        auto ctx = Context();
        if (!ctx || destroyed_ || generation != generation_) return;
        AdError error;
        if (!ctx->Online()) error = {ErrorCode::kNetworkError, "Network error"};
        else if (!ctx->Draw(Format(*ctx).fill)) error = {ErrorCode::kNoFill, "No fill"};
        // Code 0 stands for success here. kInternalError is also 0, so it cannot be used as a
        // failure in this block.
        if (error.code != 0) {
            // A failed reload changes no state, so an ad loaded earlier stays on screen.
            Notify("OnLoadFailed", ToJson(error));
            onLoadFailed.Raise(error);
            return;
        }
        loaded_ = true;
        // Each newly loaded ad earns its own impression, even when it replaces one already
        // counted.
        impressionCounted_ = false;
        SyncItem();
        Notify("OnLoaded");
        onLoaded.Raise();
        // Runs after the handlers, so a handler that hides or destroys the view in onLoaded
        // prevents the impression.
        CountImpression();
    });
}

void BannerView::Show() {
    Record("Show");
    if (destroyed_) return;
    // Before a load this only sets the flag; the item appears once an ad has loaded.
    shown_ = true;
    SyncItem();
    CountImpression();
}

void BannerView::Hide() {
    Record("Hide");
    if (destroyed_) return;
    shown_ = false;
    SyncItem();
}

void BannerView::Destroy() {
    Record("Destroy");
    if (destroyed_) return;
    destroyed_ = true;
    loaded_ = false;
    // Makes any load still waiting out of date.
    ++generation_;
    if (auto c = Context(); c && itemId_) c->display().Remove(itemId_);
    itemId_ = 0;
    // Handlers may hold the view; dropping them lets it go.
    onLoaded.Clear();
    onLoadFailed.Clear();
    onClicked.Clear();
    onPaid.Clear();
}

// Adds the item on the first call after a load and updates that same item from then on. Hiding
// keeps the item and only turns its visibility off.
void BannerView::SyncItem() {
    auto c = Context();
    if (!c || !loaded_) return;
    bool collapsible = lastRequest_.extras.count("collapsible") > 0;
    float screenDp = c->ScreenWidthDp();
    auto fill = [&](ScreenItem& item) {
        item.visible = shown_;
        item.title = size_.IsAdaptive() ? (collapsible ? "Test ad: banner (collapsible)" : "Test ad: banner")
                                        : "Test ad: medium rectangle";
        item.text = "Served by " + Format(*c).network;
        item.top = position_ == AdPosition::Top;
        // A width of 0 marks full width for the item, yet the height still comes from the real
        // screen: 360 dp wide gives 0 by 56.
        item.widthDp = size_.IsFullWidth() ? 0.0f : size_.WidthDp(screenDp);
        item.heightDp = size_.HeightDp(screenDp);
    };
    if (itemId_) {
        c->display().Update(itemId_, fill);
        return;
    }
    ScreenItem item;
    item.kind = size_.IsAdaptive() ? ItemKind::Banner : ItemKind::MediumRectangle;
    item.sdk = "adNetwork";
    item.actions = {"click"};
    std::weak_ptr<SdkObject> weak = weak_from_this();
    item.act = [weak](std::string_view action) {
        if (auto self = std::static_pointer_cast<BannerView>(weak.lock())) self->OnAction(action);
    };
    fill(item);
    itemId_ = c->display().Add(std::move(item));
}

void BannerView::CountImpression() {
    auto c = Context();
    if (!c || !visible() || impressionCounted_) return;
    // Set before the revenue check, so an ad without revenue counts as seen too.
    impressionCounted_ = true;
    double revenue = Format(*c).revenue;
    if (revenue < 0) return;
    AdValue value{std::llround(revenue * 1'000'000.0), Precision::Estimated, "USD"};
    Deliver(0, "OnPaid", ToJson(value), [this, value] { onPaid.Raise(value); });
}

void BannerView::OnAction(std::string_view action) {
    auto c = Context();
    if (!c || action != "click" || !visible()) return;
    Deliver(0, "OnClicked", {}, [this] { onClicked.Raise(); });
    c->LeaveApplication();
}

}  // namespace Platform::AdNetwork
