/*
 * Gates analytics events behind a dependency check and keeps accepted ones twice, as a JSON line
 * in a file and as a copy in memory. CheckAndFixDependencies hands a result to DoCheck, and
 * Refusal later reads the check's answer from status_, so an event logged before an Available
 * answer is refused. LogEvent runs Refusal, then Append, then records the outcome; the in-memory
 * list grows last, once the write has succeeded or when there is no file to write.
 */
#include "Platform/Analytics/AnalyticsSdk.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"

namespace Platform::Analytics {
namespace {

constexpr struct {
    DependencyStatus status;
    std::string_view name;
} kStatusNames[] = {
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::Disabled, "Disabled"},
    {DependencyStatus::Invalid, "Invalid"},
    {DependencyStatus::Missing, "Missing"},
    {DependencyStatus::PermissionDenied, "PermissionDenied"},
    {DependencyStatus::UpdateRequired, "UpdateRequired"},
    {DependencyStatus::Updating, "Updating"},
    {DependencyStatus::Other, "Other"},
};

constexpr size_t kMaxNameLength = 40;
constexpr size_t kMaxParameters = 25;
constexpr size_t kMaxTextLength = 100;

bool ValidName(const std::string& name) {
    // The cast matters: std::isalpha is undefined for a negative char, which a UTF-8 byte can be.
    if (name.empty() || name.size() > kMaxNameLength || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_') return false;
    return true;
}

nlohmann::json ParametersJson(const std::vector<Parameter>& parameters) {
    nlohmann::json j = nlohmann::json::object();
    // Two parameters of the same name leave one entry with the later value, while events_ keeps
    // both.
    for (const auto& p : parameters) j[p.name()] = p.ValueJson();
    return j;
}

}  // namespace

std::string_view ToString(DependencyStatus status) {
    for (const auto& s : kStatusNames)
        if (s.status == status) return s.name;
    return "Other";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
    for (const auto& s : kStatusNames)
        if (s.name == name) return s.status;
    return std::nullopt;
}

std::vector<std::string_view> DependencyStatusNames() {
    std::vector<std::string_view> names;
    for (const auto& s : kStatusNames) names.push_back(s.name);
    return names;
}

nlohmann::json Parameter::ValueJson() const {
    return std::visit([](const auto& v) { return nlohmann::json(v); }, value_);
}

AsyncResult<DependencyStatus> AnalyticsSdk::CheckAndFixDependencies() {
    Record("CheckAndFixDependencies");
    AsyncResult<DependencyStatus> result;
    // DoCheck gets a copy that shares its state with the one returned, so a later Resolve reaches
    // the caller.
    DoCheck(result);
    return result;
}

void AnalyticsSdk::LogEvent(const std::string& name) { LogEvent(name, {}); }

void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    std::string refusal = Refusal(name, parameters);
    nlohmann::json args = {{"name", name}, {"parameters", ParametersJson(parameters)}};
    if (!refusal.empty()) {
        args["accepted"] = false;
        args["reason"] = refusal;
        Record("LogEvent", args);
        Engine::Log::Warning(fmt::format("Analytics: event '{}' refused: {}", name, refusal));
        return;
    }
    // An event the platform cannot keep is not accepted: the journal must not say it was
    // taken when it is lost.
    std::filesystem::path file = eventFile();
    // With no data folder the path is empty: nothing is written, the event still counts as
    // accepted, and the journal entry has no "stored" field.
    std::string failure = file.empty() ? std::string() : Append(file, name, parameters);
    args["accepted"] = failure.empty();
    if (!file.empty()) args["stored"] = failure.empty();
    if (!failure.empty()) args["reason"] = "not stored: " + failure;
    Record("LogEvent", args);
    if (!failure.empty()) {
        Engine::Log::Error(fmt::format("Analytics: event '{}' is not stored: {}", name, failure));
        return;
    }
    events_.push_back({name, parameters});
}

std::string AnalyticsSdk::Refusal(const std::string& name, const std::vector<Parameter>& parameters) const {
    if (absent()) return "the analytics platform is not available on this device";
    // An empty status_ compares unequal too, so events are refused until a check has answered.
    if (status_ != DependencyStatus::Available) return "the dependency check has not answered Available";
    if (!ValidName(name)) return "the event name must be 1 to 40 letters, digits and underscores, beginning with a letter";
    if (parameters.size() > kMaxParameters) return fmt::format("{} parameters, more than {}", parameters.size(), kMaxParameters);
    for (const auto& p : parameters) {
        if (!ValidName(p.name())) return fmt::format("parameter name '{}' is not 1 to 40 letters, digits and underscores", p.name());
        // The limit is in bytes: 100 pass and 101 do not, and a two-byte UTF-8 letter counts
        // twice. Numbers give a null pointer here and skip the test.
        if (const auto* text = std::get_if<std::string>(&p.value()); text && text->size() > kMaxTextLength)
            return fmt::format("parameter '{}' is longer than {} characters", p.name(), kMaxTextLength);
    }
    return {};
}

std::filesystem::path AnalyticsSdk::eventFile() const {
    if (context_.dataFolder().empty()) return {};
    return context_.dataFolder() / "analytics.jsonl";
}

std::string AnalyticsSdk::Append(const std::filesystem::path& file, const std::string& name,
                                 const std::vector<Parameter>& parameters) {
    nlohmann::json line = {{"event", name},
                           {"params", ParametersJson(parameters)},
                           {"unixTime", context_.runtime().clock().UnixTimeSeconds()},
                           {"frame", context_.runtime().time().frameCount}};
    auto cause = [] { return errno != 0 ? std::string(std::strerror(errno)) : std::string("the write failed"); };
    std::error_code ec;
    // A failure here shows up at the open below, which reports it; ec is reused by the next call.
    std::filesystem::create_directories(file.parent_path(), ec);
    // This is the length to return to after a failed write: if a 200-byte file has grown to 230 by
    // then, 230 > 200 and it is cut back to 200.
    std::uintmax_t sizeBefore = std::filesystem::file_size(file, ec);
    // On an error, such as a missing file, file_size returns the largest uintmax_t, which no later
    // size could exceed, so the cut would never happen.
    if (ec) sizeBefore = 0;
    // The cause must describe this write, not an errno left by the folder and size calls above.
    errno = 0;
    // One open, write, flush and close per event, each checked: a line is on disk when
    // LogEvent returns, or the event is reported as lost. A buffered write only fails at the
    // flush, and a full disk can fail the close as well.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (!out) return fmt::format("cannot open {} ({})", file.string(), cause());
    out << line.dump() << '\n';
    out.flush();
    bool written = static_cast<bool>(out);
    // The cause is taken before close, which may change errno.
    std::string why = written ? std::string() : cause();
    out.close();
    // A close failure counts only if the flush went through, so the first cause is the one
    // reported.
    if (written && out.fail()) {
        written = false;
        why = cause();
    }
    if (written) return {};
    // A write cut short leaves part of a line; the next event would be appended to it and both
    // lines would be unreadable. Cut the file back to the last whole line.
    if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) > sizeBefore)
        std::filesystem::resize_file(file, sizeBefore, ec);
    return fmt::format("cannot write to {} ({})", file.string(), why);
}

}  // namespace Platform::Analytics
