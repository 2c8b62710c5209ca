/*
 * Runs an app-open ad from its single show to its end. Show checks whether the ad may appear,
 * covers the game, puts an item on the display and delivers the notifications; Close, Destroy or
 * the destructor takes the item down and uncovers the game. The item id and the result of Cover
 * are kept from Show, because undoing the show needs both.
 */
#include "Platform/Ads/AppOpenAd.h"

#include <cmath>

namespace Platform::AdNetwork {

AppOpenAd::AppOpenAd(std::weak_ptr<DeviceContext> context, bool absent, int id, std::string adUnitId,
                     ResponseInfo response)
    : SdkObject(std::move(context), "adNetwork", absent, id, "AppOpenAd"), adUnitId_(std::move(adUnitId)), response_(std::move(response)) {}

AppOpenAd::~AppOpenAd() {
    // An ad dropped while on screen leaves it, and gives the game its screen back.
    if (auto c = Context(); c && showing_) {
        c->display().Remove(itemId_);
        c->Uncover(paused_);
    }
}

std::optional<ResponseInfo> AppOpenAd::GetResponseInfo() const {
    if (destroyed_) return std::nullopt;
    return response_;
}

void AppOpenAd::Fail(int code, const std::string& message) {
    AdError e{code, message};
    // The error is captured by value, so the handler does not depend on this function's locals.
    Deliver(0, "OnShowFailed", ToJson(e), [this, e] { onShowFailed.Raise(e); });
}

void AppOpenAd::Show() {
    Record("Show");
    auto c = Context();
    if (!c) return;
    if (destroyed_) return Fail(ErrorCode::kAdDestroyed, "The ad was destroyed");
    if (used_) return Fail(ErrorCode::kAdAlreadyUsed, "The ad has already been shown");
    if (c->display().ShowsFullScreenAd()) return Fail(ErrorCode::kAnotherAdShowing, "Another full-screen ad is showing");
    const AdFormatProfile& format = c->profile().adNetwork.appOpen;
    // Set before the simulated failure, so a failed show spends the ad as well and the next Show
    // reports kAdAlreadyUsed. A refusal because of another ad comes earlier and leaves this one
    // usable.
    used_ = true;
    if (format.showFails) return Fail(ErrorCode::kInternalError, "The ad could not be shown");

    showing_ = true;
    // The result must go back to Uncover unchanged when the ad leaves the screen.
    paused_ = c->Cover(c->profile().pausesApplication);
    ScreenItem item;
    item.kind = ItemKind::AppOpenAd;
    item.sdk = "adNetwork";
    item.title = "Test ad: app open";
    item.text = "Served by " + format.network;
    item.fullScreen = true;
    item.actions = {"close", "click"};
    // The display item holds only a weak pointer; a shared one would keep the ad alive while it
    // shows, and the destructor could not take it down.
    std::weak_ptr<SdkObject> weak = weak_from_this();
    item.act = [weak](std::string_view action) {
        if (auto self = std::static_pointer_cast<AppOpenAd>(weak.lock())) self->OnAction(action);
    };
    itemId_ = c->display().Add(std::move(item));

    Deliver(0, "OnOpened", {}, [this] { onOpened.Raise(); });
    // A negative revenue means no paid notification, while zero still raises one. A revenue of
    // 0.0125 becomes 12500 micros.
    if (format.revenue >= 0) {
        AdValue value{std::llround(format.revenue * 1'000'000.0), Precision::Estimated, "USD"};
        Deliver(0, "OnPaid", ToJson(value), [this, value] { onPaid.Raise(value); });
    }
    // A negative autoClose leaves the ad up until it is closed or dropped. If the player closes it
    // first, the timer's Close finds showing_ false and does nothing.
    if (format.autoClose >= 0) AfterOnDevice(format.autoClose, [this] { Close(); });
}

void AppOpenAd::OnAction(std::string_view action) {
    auto c = Context();
    if (!c || !showing_) return;
    if (action == "close") {
        Close();
    } else if (action == "click") {
        Deliver(0, "OnClicked", {}, [this] { onClicked.Raise(); });
        c->LeaveApplication();
    }
}

// Both the player's action and the timer end here; clearing showing_ first lets only one of them
// uncover the game and deliver OnClosed.
void AppOpenAd::Close() {
    auto c = Context();
    if (!c || !showing_) return;
    showing_ = false;
    c->display().Remove(itemId_);
    itemId_ = 0;
    c->Uncover(paused_);
    Deliver(0, "OnClosed", {}, [this] { onClosed.Raise(); });
}

// Destroying an ad on screen gives the game its screen back but delivers no OnClosed.
void AppOpenAd::Destroy() {
    Record("Destroy");
    if (destroyed_) return;
    if (showing_) {
        if (auto c = Context()) {
            c->display().Remove(itemId_);
            c->Uncover(paused_);
        }
        showing_ = false;
        itemId_ = 0;
    }
    destroyed_ = true;
    onOpened.Clear();
    onClosed.Clear();
    onShowFailed.Clear();
    onClicked.Clear();
    onPaid.Clear();
}

}  // namespace Platform::AdNetwork
