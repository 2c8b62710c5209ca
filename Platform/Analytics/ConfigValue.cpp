#include "Platform/Analytics/ConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace Platform::RemoteConfig {
namespace {

std::string Lower(std::string_view text) {
    std::string s(text);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

std::string_view ToString(ValueSource source) {
    switch (source) {
    case ValueSource::None: return "None";
    case ValueSource::Default: return "Default";
    case ValueSource::Server: return "Server";
    }
    return "None";
}

std::optional<bool> ConfigValue::TryBool() const {
    if (!text_) return false;
    std::string s = Lower(*text_);
    for (const char* t : {"1", "true", "t", "yes", "y", "on"})
        if (s == t) return true;
    for (const char* f : {"0", "false", "f", "no", "n", "off", ""})
        if (s == f) return false;
    return std::nullopt;
}

std::optional<int64_t> ConfigValue::TryLong() const {
    if (!text_) return int64_t{0};
    std::string_view s = *text_;
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.size() != text_->size() && !s.empty() && s.front() == '-') return std::nullopt;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<double> ConfigValue::TryDouble() const {
    if (!text_) return 0.0;
    std::string_view s = *text_;
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.size() != text_->size() && !s.empty() && s.front() == '-') return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

void ConfigValue::Complain(std::string_view type) const {
    if (auto report = reporter_.lock(); report && *report)
        (*report)(fmt::format("RemoteConfig: the value '{}' of key '{}' is not {}; it reads as {}", *text_, key_, type,
                                 type == "a boolean" ? "false" : "0"));
}

bool ConfigValue::AsBool() const {
    auto v = TryBool();
    if (!v) Complain("a boolean");
    return v.value_or(false);
}

int64_t ConfigValue::AsLong() const {
    auto v = TryLong();
    if (!v) Complain("an integer");
    return v.value_or(0);
}

double ConfigValue::AsDouble() const {
    auto v = TryDouble();
    if (!v) Complain("a number");
    return v.value_or(0.0);
}

}  // namespace Platform::RemoteConfig
