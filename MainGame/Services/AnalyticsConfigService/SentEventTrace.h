// Writes an event as a service hands it to its platform to the trace, as a line of kind
// "event": the sink ("analytics" or "attribution"), the name and the parameters in the order
// sent, each with its type. Events a service drops never get here. Costs nothing without a
// trace.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/Analytics/AnalyticsTypes.h"
#include "Platform/Attribution/AttributionSdk.h"

namespace MainGame::Services::AnalyticsConfigService {

struct SentEventTrace {
    static constexpr std::string_view kAnalytics = "analytics";
    static constexpr std::string_view kAttribution = "attribution";

    static void Analytics(const std::string& name, const std::vector<Platform::Analytics::Parameter>& parameters);
    static void Attribution(const std::string& name, const Platform::Attribution::TextMap& values);
};

}  // namespace MainGame::Services::AnalyticsConfigService
