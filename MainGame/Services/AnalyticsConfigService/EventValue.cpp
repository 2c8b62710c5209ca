/*
 * Renders a value as text according to the type it currently holds.
 */
#include "MainGame/Services/AnalyticsConfigService/EventValue.h"

#include <charconv>
#include <type_traits>

namespace MainGame::Services::AnalyticsConfigService {

namespace {

// A template so that a float is formatted as a float: 0.1f gives "0.1", while widening it to
// double first would give "0.10000000149011612".
template <class F>
std::string ShortestText(F value) {
    char buffer[64];
    // to_chars writes no terminating zero, so the text is cut at the returned end; 64 characters
    // exceed the longest shortest-form double.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return {};
    return std::string(buffer, end);
}

}  // namespace

std::string EventValue::Text() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, OtherValue>) {
                return v.kind;
            } else if constexpr (std::is_floating_point_v<T>) {
                return ShortestText(v);
            } else {
                // Only the two integer types get this far.
                return std::to_string(v);
            }
        },
        value_);
}

}  // namespace MainGame::Services::AnalyticsConfigService
