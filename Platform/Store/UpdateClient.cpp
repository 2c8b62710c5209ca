/*
 * Simulates the store's update flow. GetUpdateInfo turns the profile into a numbered UpdateInfo or
 * an error after a delay, and StartUpdate accepts only numbers that this client issued. An
 * accepted start shows one flow item on the display and parks its result in pending_, until
 * EndFlow, called by a button or the timer, takes the item down and resolves it. flowItem_ is
 * nonzero for exactly that time, and paused_ carries what covering the game returned through to
 * the matching Uncover.
 */
#include "Platform/Store/UpdateClient.h"

#include <string>

namespace Platform::Update {
namespace {

// Read in both directions, code to name and name to code, so a new error code needs a row here;
// without one it prints as "Unknown" and can't be parsed.
constexpr struct {
    UpdateErrorCode code;
    std::string_view name;
} kErrorNames[] = {
    {UpdateErrorCode::NoError, "NoError"},
    {UpdateErrorCode::Unknown, "Unknown"},
    {UpdateErrorCode::ApiNotAvailable, "ApiNotAvailable"},
    {UpdateErrorCode::NoNetwork, "NoNetwork"},
    {UpdateErrorCode::InvalidRequest, "InvalidRequest"},
    {UpdateErrorCode::UpdateNotAvailable, "UpdateNotAvailable"},
    {UpdateErrorCode::InstallNotAllowed, "InstallNotAllowed"},
    {UpdateErrorCode::UserCanceled, "UserCanceled"},
};

constexpr struct {
    UpdateAvailability availability;
    std::string_view name;        // as the game logs it
    std::string_view profileName; // as the profile and the scenario write it
} kAvailabilityNames[] = {
    {UpdateAvailability::Unknown, "Unknown", "unknown"},
    {UpdateAvailability::NotAvailable, "NotAvailable", "notAvailable"},
    {UpdateAvailability::Available, "Available", "available"},
    {UpdateAvailability::InProgress, "InProgress", "inProgress"},
};

}  // namespace

std::string_view ToString(UpdateAvailability availability) {
    for (const auto& a : kAvailabilityNames)
        if (a.availability == availability) return a.name;
    return "Unknown";
}

// Matches the profile's spelling exactly: "available" is found, while the logged form "Available"
// gives nullopt.
std::optional<UpdateAvailability> ParseAvailability(std::string_view name) {
    for (const auto& a : kAvailabilityNames)
        if (a.profileName == name) return a.availability;
    return std::nullopt;
}

std::string_view ToString(UpdateErrorCode code) {
    for (const auto& e : kErrorNames)
        if (e.code == code) return e.name;
    return "Unknown";
}

std::optional<UpdateErrorCode> ParseUpdateErrorCode(std::string_view name) {
    for (const auto& e : kErrorNames)
        if (e.name == name) return e.code;
    return std::nullopt;
}

// Lists the spellings that ParseAvailability accepts, not the logged ones.
std::vector<std::string_view> AvailabilityNames() {
    std::vector<std::string_view> names;
    for (const auto& a : kAvailabilityNames) names.push_back(a.profileName);
    return names;
}

std::vector<std::string_view> UpdateErrorCodeNames() {
    std::vector<std::string_view> names;
    for (const auto& e : kErrorNames) names.push_back(e.name);
    return names;
}

std::string_view ToString(UpdateType type) { return type == UpdateType::Immediate ? "Immediate" : "Flexible"; }

std::string_view ToString(UpdateStatus status) {
    switch (status) {
    case UpdateStatus::Installed: return "Installed";
    case UpdateStatus::Downloaded: return "Downloaded";
    case UpdateStatus::Canceled: return "Canceled";
    }
    return "Canceled";
}

// A client destroyed in the middle of a flow must both remove the item and undo the cover, as
// EndFlow would have done.
UpdateClient::~UpdateClient() {
    if (auto c = Context(); c && flowItem_) {
        c->display().Remove(flowItem_);
        c->Uncover(paused_);
    }
}

AsyncResult<UpdateInfo, UpdateErrorCode> UpdateClient::GetUpdateInfo() {
    Record("GetUpdateInfo");
    AsyncResult<UpdateInfo, UpdateErrorCode> result;
    auto c = Context();
    if (!c) return result;
    // An absent store answers without the profile's latency.
    AfterKeepingAlive(absent() ? 0 : c->profile().update.latency, [this, result] {
        auto ctx = Context();
        if (!ctx) return;
        const UpdateProfile& p = ctx->profile().update;
        UpdateErrorCode error = UpdateErrorCode::NoError;
        // The first match wins: absent, then the profile's error, then the connection. An error of
        // "NoNetwork" in the profile therefore fails the query even online, and a name that isn't
        // in the table becomes Unknown.
        if (absent()) error = UpdateErrorCode::ApiNotAvailable;
        else if (!p.error.empty()) error = ParseUpdateErrorCode(p.error).value_or(UpdateErrorCode::Unknown);
        else if (!ctx->Online()) error = UpdateErrorCode::NoNetwork;
        if (error != UpdateErrorCode::NoError) {
            Notify("GetUpdateInfoCompleted", {{"error", ToString(error)}});
            result.Reject(error);
            return;
        }
        UpdateInfo info;
        // Counts from 1, so a default UpdateInfo with id 0 is never among the issued ones.
        info.id = ++queries_;
        info.availability = ParseAvailability(p.availability).value_or(UpdateAvailability::Unknown);
        info.priority = p.priority;
        // Only Available offers version 2 and both flows. With "inProgress" the query still
        // succeeds, but with version 0 and neither flow allowed.
        bool available = info.availability == UpdateAvailability::Available;
        info.availableVersionCode = available ? 2 : 0;
        info.immediateAllowed = available;
        info.flexibleAllowed = available;
        // Recorded before the result resolves, so a handler can start the update straight away.
        issued_.insert(info.id);
        Notify("GetUpdateInfoCompleted",
               {{"error", nullptr}, {"availability", ToString(info.availability)}, {"priority", info.priority}});
        result.Resolve(info);
    });
    return result;
}

AsyncResult<UpdateStatus, UpdateErrorCode> UpdateClient::StartUpdate(const UpdateInfo& info, const UpdateOptions& options) {
    Record("StartUpdate", {{"type", ToString(options.type)}, {"allowAssetPackDeletion", options.allowAssetPackDeletion},
                           {"info", info.id}});
    AsyncResult<UpdateStatus, UpdateErrorCode> result;
    auto c = Context();
    if (!c) return result;
    UpdateErrorCode error = UpdateErrorCode::NoError;
    bool allowed = options.type == UpdateType::Immediate ? info.immediateAllowed : info.flexibleAllowed;
    // The order decides which error the game sees: an info with an unknown id gives InvalidRequest
    // whatever its other fields say, and a second start during a flow gives InstallNotAllowed. The
    // id is looked up but not removed, so the same info can start another flow once the first has
    // ended.
    if (absent()) error = UpdateErrorCode::ApiNotAvailable;
    else if (!issued_.count(info.id)) error = UpdateErrorCode::InvalidRequest;
    else if (info.availability != UpdateAvailability::Available) error = UpdateErrorCode::UpdateNotAvailable;
    else if (!allowed || flowItem_ != 0) error = UpdateErrorCode::InstallNotAllowed;
    if (error != UpdateErrorCode::NoError) {
        Deliver(0, "StartUpdateCompleted", {{"error", ToString(error)}}, [result, error] { result.Reject(error); }, true);
        return result;
    }
    // Kept in members because the flow ends in a later call, where EndFlow needs both the result
    // and the type.
    pending_ = result;
    flowType_ = options.type;
    bool immediate = options.type == UpdateType::Immediate;
    // The immediate flow is the store's full-screen activity over the game; the flexible one a
    // download notice while the game goes on.
    paused_ = immediate && c->Cover(c->profile().pausesApplication);
    ScreenItem item;
    item.kind = ItemKind::UpdateFlow;
    item.sdk = "update";
    item.title = immediate ? "Test prompt: update required" : "Test prompt: update available";
    item.text = immediate ? "A new version of MixStage must be installed to go on." : "A new version of MixStage is downloading.";
    item.fullScreen = immediate;
    item.actions = {"update", "cancel"};
    // The display's item must not own the client, so its buttons reach it through a weak pointer
    // and do nothing once it is gone.
    std::weak_ptr<SdkObject> weak = weak_from_this();
    item.act = [weak](std::string_view action) {
        if (auto self = std::static_pointer_cast<UpdateClient>(weak.lock())) self->EndFlow(action);
    };
    flowItem_ = c->display().Add(std::move(item));
    Notify("UpdateFlowShown", {{"type", ToString(options.type)}});
    double duration = c->profile().update.flowDuration;
    // A negative duration waits for the player. Otherwise the timer acts as the "update" button,
    // so an unattended immediate flow ends as Installed.
    if (duration >= 0) {
        int shown = flowItem_;
        AfterOnDevice(duration, [this, shown] {
            // The id check makes the timer do nothing when the player has already ended this flow.
            if (flowItem_ == shown) EndFlow("update");
        }, true);
    }
    return result;
}

// Ends the flow for a button or the timer, whichever comes first; the later one finds flowItem_ at
// 0 and returns.
void UpdateClient::EndFlow(std::string_view action) {
    auto c = Context();
    if (!c || flowItem_ == 0) return;
    c->display().Remove(flowItem_);
    flowItem_ = 0;
    // For a flexible flow paused_ is false, since StartUpdate calls Cover only for an immediate
    // one.
    c->Uncover(paused_);
    paused_ = false;
    // Any action but "cancel" counts as accepting. Cancelling is a status of a resolved result,
    // not a rejection with UserCanceled.
    UpdateStatus status = action == "cancel"                    ? UpdateStatus::Canceled
                          : flowType_ == UpdateType::Immediate ? UpdateStatus::Installed
                                                                  : UpdateStatus::Downloaded;
    // Moved out of the member before the delivery, so a handler that starts a new flow doesn't
    // have its pending_ overwritten.
    auto pending = pending_;
    pending_ = {};
    Deliver(0, "StartUpdateCompleted", {{"error", nullptr}, {"status", ToString(status)}},
            [pending, status] { pending.Resolve(status); }, true);
}

}  // namespace Platform::Update
