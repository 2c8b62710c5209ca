#include "Platform/Analytics/AnalyticsSdk.h"

#include <cctype>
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
    if (name.empty() || name.size() > kMaxNameLength || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_') return false;
    return true;
}

nlohmann::json ParametersJson(const std::vector<Parameter>& parameters) {
    nlohmann::json j = nlohmann::json::object();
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
    DoCheck(result);
    return result;
}

void AnalyticsSdk::LogEvent(const std::string& name) { LogEvent(name, {}); }

void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    std::string refusal = Refusal(name, parameters);
    nlohmann::json args = {{"name", name}, {"parameters", ParametersJson(parameters)}, {"accepted", refusal.empty()}};
    if (!refusal.empty()) args["reason"] = refusal;
    Record("LogEvent", args);
    if (!refusal.empty()) {
        Engine::Log::Warning(fmt::format("Analytics: event '{}' refused: {}", name, refusal));
        return;
    }
    events_.push_back({name, parameters});
    Append(name, parameters);
}

std::string AnalyticsSdk::Refusal(const std::string& name, const std::vector<Parameter>& parameters) const {
    if (absent()) return "the analytics platform is not available on this device";
    if (status_ != DependencyStatus::Available) return "the dependency check has not answered Available";
    if (!ValidName(name)) return "the event name must be 1 to 40 letters, digits and underscores, beginning with a letter";
    if (parameters.size() > kMaxParameters) return fmt::format("{} parameters, more than {}", parameters.size(), kMaxParameters);
    for (const auto& p : parameters) {
        if (!ValidName(p.name())) return fmt::format("parameter name '{}' is not 1 to 40 letters, digits and underscores", p.name());
        if (const auto* text = std::get_if<std::string>(&p.value()); text && text->size() > kMaxTextLength)
            return fmt::format("parameter '{}' is longer than {} characters", p.name(), kMaxTextLength);
    }
    return {};
}

std::filesystem::path AnalyticsSdk::eventFile() const {
    if (context_.dataFolder().empty()) return {};
    return context_.dataFolder() / "analytics.jsonl";
}

void AnalyticsSdk::Append(const std::string& name, const std::vector<Parameter>& parameters) {
    std::filesystem::path file = eventFile();
    if (file.empty()) return;
    nlohmann::json line = {{"event", name},
                           {"params", ParametersJson(parameters)},
                           {"unixTime", context_.runtime().clock().UnixTimeSeconds()},
                           {"frame", context_.runtime().time().frameCount}};
    // One open, write and close per event: each line is on disk when LogEvent returns.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (out) out << line.dump() << '\n';
    if (!out && !writeFailed_) {
        writeFailed_ = true;
        Engine::Log::Error(fmt::format("Analytics: cannot append to {}; accepted events are not written", file.string()));
    }
}

}  // namespace Platform::Analytics
