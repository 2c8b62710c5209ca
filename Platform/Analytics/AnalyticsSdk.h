// The analytics platform's events as the game calls them: a dependency check-and-fix that
// answers whether the platform is usable, then events without or with typed parameters. The
// platform accepts events once a check has answered Available and the event is well formed
// (names of 1 to 40 letters, digits and underscores beginning with a letter, at most 25
// parameters, texts of at most 100 characters); accepted events are appended to
// "analytics.jsonl" in the data folder, one JSON object a line, each flushed and checked: an
// event that cannot be written is not accepted (the journal says it was not stored, the log
// names the file). The device's `analytics()` is the simulation or the null variant, whose
// check answers Missing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Analytics/AnalyticsTypes.h"
#include "Platform/Device/AsyncResult.h"
#include "Platform/Device/StandIn.h"

namespace Platform::Analytics {

struct LoggedEvent {
    std::string name;
    std::vector<Parameter> parameters;
};

class AnalyticsSdk : public StandIn {
public:
    AsyncResult<DependencyStatus> CheckAndFixDependencies();
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);

    // --- what the platform accepted, for tests ---
    const std::vector<LoggedEvent>& loggedEvents() const { return events_; }
    // The last check's answer; none before one has answered.
    std::optional<DependencyStatus> status() const { return status_; }
    std::filesystem::path eventFile() const;

protected:
    AnalyticsSdk(DeviceContext& context, bool absent) : StandIn(context, "analytics", absent) {}

    // Answers the check (resolving `result`) in a later frame step.
    virtual void DoCheck(AsyncResult<DependencyStatus> result) = 0;

    std::optional<DependencyStatus> status_;

private:
    // Why the event is refused; empty when it is accepted.
    std::string Refusal(const std::string& name, const std::vector<Parameter>& parameters) const;
    // Appends the event's line to `file`; why it could not, or empty when the line is on disk.
    std::string Append(const std::filesystem::path& file, const std::string& name, const std::vector<Parameter>& parameters);

    std::vector<LoggedEvent> events_;
};

}  // namespace Platform::Analytics
