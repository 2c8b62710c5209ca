/*
 * Turns an outgoing event into JSON and writes it as one trace record; both entry points build a
 * list of entries and finish in the same Write.
 */
#include "MainGame/Services/AnalyticsConfigService/SentEventTrace.h"

#include <type_traits>

#include "Engine/Core/Trace.h"

namespace MainGame::Services::AnalyticsConfigService {
namespace {

// JSON has a single number type, so the type is spelled out to keep a double 1.0 apart from an
// integer 1.
nlohmann::json Entry(const std::string& name, std::string_view type, nlohmann::json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

void Write(std::string_view sink, const std::string& name, nlohmann::json parameters) {
    Engine::Trace::Write("event", {{"sink", sink}, {"name", name}, {"parameters", std::move(parameters)}});
}

}  // namespace

void SentEventTrace::Analytics(const std::string& name, const std::vector<Platform::Analytics::Parameter>& parameters) {
    if (!Engine::Trace::enabled()) return;
    // Created as an array because a default json value is null; an event without parameters is
    // thus written with [].
    nlohmann::json list = nlohmann::json::array();
    for (const auto& p : parameters) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // Whatever is neither string nor double is labelled "integer", including any
                // alternative added to the parameter type later.
                if constexpr (std::is_same_v<T, std::string>) list.push_back(Entry(p.name(), "string", v));
                else if constexpr (std::is_same_v<T, double>) list.push_back(Entry(p.name(), "double", v));
                else list.push_back(Entry(p.name(), "integer", v));
            },
            p.value());
    }
    Write(kAnalytics, name, std::move(list));
}

void SentEventTrace::Attribution(const std::string& name, const Platform::Attribution::TextMap& values) {
    if (!Engine::Trace::enabled()) return;
    nlohmann::json list = nlohmann::json::array();
    // The values arrive already converted to text, hence the fixed type.
    for (const auto& [key, value] : values) list.push_back(Entry(key, "string", value));
    Write(kAttribution, name, std::move(list));
}

}  // namespace MainGame::Services::AnalyticsConfigService
