// The values of the analytics platform's calls: the dependency status and event parameters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform::Analytics {

// The answer of the dependency check: whether the platform can be used on this device.
enum class DependencyStatus {
    Available,
    Disabled,
    Invalid,
    Missing,
    PermissionDenied,
    UpdateRequired,
    Updating,
    Other,
};

std::string_view ToString(DependencyStatus status);
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);
std::vector<std::string_view> DependencyStatusNames();

// One typed event parameter: text, floating point or 64-bit integer.
class Parameter {
public:
    using Value = std::variant<std::string, double, int64_t>;

    Parameter(std::string name, std::string value) : name_(std::move(name)), value_(std::move(value)) {}
    Parameter(std::string name, const char* value) : name_(std::move(name)), value_(std::string(value)) {}
    Parameter(std::string name, double value) : name_(std::move(name)), value_(value) {}
    Parameter(std::string name, int64_t value) : name_(std::move(name)), value_(value) {}
    Parameter(std::string name, int value) : name_(std::move(name)), value_(static_cast<int64_t>(value)) {}
    // A flag has no parameter type of its own: the caller decides how to send it.
    Parameter(std::string name, bool value) = delete;

    const std::string& name() const { return name_; }
    const Value& value() const { return value_; }
    nlohmann::json ValueJson() const;

private:
    std::string name_;
    Value value_;
};

}  // namespace Platform::Analytics
