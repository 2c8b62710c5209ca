// One element of an event's parameter list, as loosely typed as the callers hand it over: the
// list alternates names and values, and a value may be missing or of a kind no sink can send.
//
//   LogEvent("x", {"a", 1, "b", "t", "c", true, "d", EventValue::Absent()});
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

namespace MainGame::Services::AnalyticsConfigService {

// A value of a kind that no sink knows how to send; it keeps the name of its kind for the log.
struct OtherValue {
    std::string kind;
    bool operator==(const OtherValue&) const = default;
};

class EventValue {
public:
    using Value = std::variant<std::monostate, std::string, float, double, int64_t, int32_t, bool, OtherValue>;

    EventValue() = default;  // absent
    EventValue(std::string v) : value_(std::move(v)) {}
    EventValue(const char* v) : value_(std::string(v)) {}
    EventValue(float v) : value_(v) {}
    EventValue(double v) : value_(v) {}
    EventValue(int64_t v) : value_(v) {}
    EventValue(int32_t v) : value_(v) {}
    EventValue(bool v) : value_(v) {}
    EventValue(OtherValue v) : value_(std::move(v)) {}

    static EventValue Absent() { return {}; }

    bool IsAbsent() const { return std::holds_alternative<std::monostate>(value_); }
    const Value& value() const { return value_; }

    // The value as text, the way the attribution map and parameter names take it: texts as
    // they are, integers in decimal, floating point in the shortest form that reads back the
    // same ("0.25", "1"), flags as "True" / "False", an other kind as its kind's name, absent
    // as the empty text.
    std::string Text() const;

    bool operator==(const EventValue&) const = default;

private:
    Value value_;
};

using EventParams = std::vector<EventValue>;

}  // namespace MainGame::Services::AnalyticsConfigService
