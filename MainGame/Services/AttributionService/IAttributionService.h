// The attribution SDK behind the game: named events with text parameters and ad revenue.
#pragma once

#include <map>
#include <string>

#include "MainGame/Services/AnalyticsConfigService/EventValue.h"

namespace MainGame::Services::AttributionService {

// Who mediated a paid impression, as the revenue report says it.
enum class AdRevenueSource { Network = 0, Mediation = 1, OtherMediation = 2 };

}  // namespace MainGame::Services::AttributionService

namespace MainGame::Services::Interfaces {

class IAttributionService {
public:
    virtual ~IAttributionService() = default;

    // The SDK exists and reports itself initialised.
    virtual bool IsAvailable() = 0;
    // Pairs of name and value, turned into a text map; a pair whose value is absent is left
    // out and an odd last element is ignored.
    virtual void LogEvent(const std::string& eventName, const AnalyticsConfigService::EventParams& eventParams = {}) = 0;
    virtual void StartRevenueTracking() = 0;
    virtual void LogAdRevenue(const std::string& monetizationNetwork, AttributionService::AdRevenueSource mediationNetwork,
                              double eventRevenue, const std::string& revenueCurrency,
                              const std::map<std::string, std::string>& additionalParameters) = 0;
};

}  // namespace MainGame::Services::Interfaces
