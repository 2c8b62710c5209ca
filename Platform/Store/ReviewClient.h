// The store's in-app review client: ask for a review flow (asynchronous, may fail), then
// launch it with the answer (asynchronous). A review flow can be launched once; the store may
// show its sheet or not, and the game never learns which, nor what the player did.
#pragma once

#include <memory>
#include <set>
#include <string_view>
#include <variant>

#include "Platform/Device/AsyncResult.h"
#include "Platform/Device/SdkObject.h"

namespace Platform::Review {

enum class ReviewErrorCode { NoError, NoConnection, StoreNotFound, RequestFailed, InvalidRequest, NotAvailable };

std::string_view ToString(ReviewErrorCode code);

// The store's prepared review request.
struct PreparedReview {
    int id = 0;
};

class ReviewClient final : public SdkObject {
public:
    ReviewClient(std::weak_ptr<DeviceContext> context, bool absent, int id) : SdkObject(std::move(context), "review", absent, id, "ReviewClient") {}
    ~ReviewClient() override;

    AsyncResult<PreparedReview, ReviewErrorCode> RequestFlow();
    // Completes when the sheet has closed (or at once when the store chose not to show it).
    AsyncResult<std::monostate, ReviewErrorCode> LaunchFlow(const PreparedReview& info);

    bool sheetShowing() const { return sheetItem_ != 0; }

private:
    void CloseSheet(std::string_view answer);

    int requests_ = 0;
    std::set<int> usable_;
    int sheetItem_ = 0;
    AsyncResult<std::monostate, ReviewErrorCode> pendingLaunch_;
};

}  // namespace Platform::Review
