/*
 * Turns configuration texts into booleans, integers and doubles. A Try method gives nothing only
 * for a text that is there and does not parse; the matching As method then calls Complain and
 * falls back to false or zero. Complain marks the type in the shared Reading, so copies of the
 * value and later reads that share it stay quiet about that type.
 */
#include "Platform/Analytics/ConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace Platform::RemoteConfig {
namespace {

// Only text is folded, so lower must already be lower case. The size test comes first because
// std::equal takes its length from text alone.
bool SameLetters(std::string_view text, std::string_view lower) {
    return text.size() == lower.size() && std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

constexpr unsigned kBoolean = 1, kInteger = 2, kNumber = 4;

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
    if (!reading_->text) return false;
    const std::string_view s = *reading_->text;
    for (const char* t : {"1", "true", "t", "yes", "y", "on"})
        if (SameLetters(s, t)) return true;
    for (const char* f : {"0", "false", "f", "no", "n", "off", ""})
        if (SameLetters(s, f)) return false;
    return std::nullopt;
}

std::optional<int64_t> ConfigValue::TryLong() const {
    const auto& text = reading_->text;
    if (!text) return int64_t{0};
    std::string_view s = *text;
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    // Without this, "+-5" would lose its plus and read as -5.
    if (s.size() != text->size() && !s.empty() && s.front() == '-') return std::nullopt;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character it cannot use: "12a" gives 12 with end short of the
    // text and is refused, while 9223372036854775808 is refused through ec.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<double> ConfigValue::TryDouble() const {
    const auto& text = reading_->text;
    if (!text) return 0.0;
    std::string_view s = *text;
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.size() != text->size() && !s.empty() && s.front() == '-') return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars accepts "inf" and "nan", which isfinite turns away.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Needs a reading with text, which holds because the Try methods answer for a missing one.
void ConfigValue::Complain(std::string_view type, unsigned bit) const {
    // A value read every frame is not worth a line, nor a formatted text, every frame.
    if (reading_->complained & bit) return;
    if (auto report = reporter_.lock(); report && *report) {
        reading_->complained |= bit;
        (*report)(fmt::format("RemoteConfig: the value '{}' of key '{}' is not {}; it reads as {}", *reading_->text,
                              reading_->key, type, bit == kBoolean ? "false" : "0"));
    }
}

bool ConfigValue::AsBool() const {
    auto v = TryBool();
    if (!v) Complain("a boolean", kBoolean);
    return v.value_or(false);
}

int64_t ConfigValue::AsLong() const {
    auto v = TryLong();
    if (!v) Complain("an integer", kInteger);
    return v.value_or(0);
}

double ConfigValue::AsDouble() const {
    auto v = TryDouble();
    if (!v) Complain("a number", kNumber);
    return v.value_or(0.0);
}

}  // namespace Platform::RemoteConfig
