/*
 * Runs the two steps of a review on the simulated device. RequestFlow waits the profile's latency,
 * then hands out a numbered request or an error, and LaunchFlow spends that number and either
 * completes at once or puts a sheet on the display. The result of a launch with a sheet waits in
 * pendingLaunch_ until CloseSheet, called by a tap or the timer, resolves it. sheetItem_ is
 * nonzero while the sheet is up and keeps a second one from opening.
 */
#include "Platform/Store/ReviewClient.h"

namespace Platform::Review {

std::string_view ToString(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::NoConnection: return "NoConnection";
    case ReviewErrorCode::StoreNotFound: return "StoreNotFound";
    case ReviewErrorCode::RequestFailed: return "RequestFailed";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::NotAvailable: return "NotAvailable";
    }
    // Reached only by a value outside the enumerators.
    return "RequestFailed";
}

// The display holds the sheet, so it must be taken down here; with the context gone there is
// nothing to remove.
ReviewClient::~ReviewClient() {
    if (auto c = Context(); c && sheetItem_) c->display().Remove(sheetItem_);
}

AsyncResult<PreparedReview, ReviewErrorCode> ReviewClient::RequestFlow() {
    Record("RequestFlow");
    AsyncResult<PreparedReview, ReviewErrorCode> result;
    auto c = Context();
    if (!c) return result;
    double latency = absent() ? 0 : c->profile().review.requestLatency;
    // The lambda works on a copy of result, the one the caller already holds by then.
    AfterKeepingAlive(latency, [this, result] {
        auto ctx = Context();
        if (!ctx) return;
        // Judged when the answer is due, so going offline during the latency counts. The first
        // match wins: requestFails while offline gives RequestFailed.
        ReviewErrorCode error = ReviewErrorCode::NoError;
        if (absent()) error = ReviewErrorCode::NotAvailable;
        else if (ctx->profile().review.requestFails) error = ReviewErrorCode::RequestFailed;
        else if (!ctx->Online()) error = ReviewErrorCode::NoConnection;
        if (error != ReviewErrorCode::NoError) {
            Notify("RequestFlowCompleted", {{"error", ToString(error)}});
            result.Reject(error);
            return;
        }
        // Ids start at 1, so a default PreparedReview with id 0 can't be launched.
        PreparedReview info{++requests_};
        usable_.insert(info.id);
        Notify("RequestFlowCompleted", {{"error", nullptr}, {"reviewInfo", info.id}});
        result.Resolve(info);
    });
    return result;
}

AsyncResult<std::monostate, ReviewErrorCode> ReviewClient::LaunchFlow(const PreparedReview& info) {
    Record("LaunchFlow", {{"reviewInfo", info.id}});
    AsyncResult<std::monostate, ReviewErrorCode> result;
    auto c = Context();
    if (!c) return result;
    // Erasing makes a request good for one launch. It comes before the sheet check, so launching
    // request 2 while the sheet of request 1 is up spends 2 as well.
    bool usable = usable_.erase(info.id) > 0;
    if (!usable || sheetItem_ != 0) {
        ReviewErrorCode error = absent() ? ReviewErrorCode::NotAvailable : ReviewErrorCode::InvalidRequest;
        Deliver(0, "LaunchFlowCompleted", {{"error", ToString(error)}}, [result, error] { result.Reject(error); }, true);
        return result;
    }
    const ReviewProfile& p = c->profile().review;
    if (!p.showsSheet) {
        // The store keeps its sheet to itself (a quota, say); the flow completes all the same.
        Deliver(0, "LaunchFlowCompleted", {{"error", nullptr}, {"shown", false}}, [result] { result.Resolve({}); }, true);
        return result;
    }
    pendingLaunch_ = result;
    ScreenItem item;
    item.kind = ItemKind::ReviewSheet;
    item.sdk = "review";
    item.title = "Test prompt: rate MixStage";
    item.text = "Enjoying MixStage? Tap a star to rate it on the store.";
    item.fullScreen = true;
    item.actions = {"submit", "not now"};
    // Weak, so the item on the display doesn't keep the client alive; a tap after its end does
    // nothing.
    std::weak_ptr<SdkObject> weak = weak_from_this();
    item.act = [weak](std::string_view action) {
        if (auto self = std::static_pointer_cast<ReviewClient>(weak.lock())) self->CloseSheet(action);
    };
    sheetItem_ = c->display().Add(std::move(item));
    Notify("ReviewSheetShown");
    // A negative duration leaves the sheet up until the player answers.
    if (p.sheetDuration >= 0) {
        int shown = sheetItem_;
        AfterKeepingAlive(p.sheetDuration, [this, shown] {
            // Leaves the display alone if this sheet was answered before the timer ran.
            if (sheetItem_ == shown) CloseSheet("timeout");
        });
    }
    return result;
}

void ReviewClient::CloseSheet(std::string_view answer) {
    auto c = Context();
    if (!c || sheetItem_ == 0) return;
    c->display().Remove(sheetItem_);
    // Cleared before the delivery, so a second tap or the timer finds no sheet and the launch
    // resolves once.
    sheetItem_ = 0;
    auto launch = pendingLaunch_;
    pendingLaunch_ = {};
    Deliver(0, "LaunchFlowCompleted", {{"error", nullptr}, {"shown", true}, {"answer", answer}},
            [launch] { launch.Resolve({}); }, true);
}

}  // namespace Platform::Review
