// The process-wide attribution service: starts the attribution SDK with the deployment's key,
// sends named events with text parameters and reports ad revenue through the SDK's connector.
// Events are dropped, not queued, inside the editor and until the SDK reports itself
// initialised.
#pragma once

#include <map>
#include <string>

#include "Engine/Core/Object.h"
#include "MainGame/Services/AttributionService/IAttributionService.h"
#include "MainGame/Services/Utils/Singleton.h"

namespace MainGame::Services::AttributionService {

class AttributionService : public Utils::Singleton<AttributionService>, public Interfaces::IAttributionService {
    ENGINE_TYPE(AttributionService, Utils::Singleton<AttributionService>, "MainGame::Services::AttributionService::AttributionService")

public:
    using AdRevenueSource = ::MainGame::Services::AttributionService::AdRevenueSource;

    // The published service; none until the surviving instance is created.
    inline static Engine::Ref<Interfaces::IAttributionService> instance;

    bool IsAvailable() override;
    void LogEvent(const std::string& eventName, const AnalyticsConfigService::EventParams& eventParams = {}) override;
    void StartRevenueTracking() override;
    void LogAdRevenue(const std::string& monetizationNetwork, AdRevenueSource mediationNetwork, double eventRevenue,
                      const std::string& revenueCurrency, const std::map<std::string, std::string>& additionalParameters) override;

protected:
    void Initial() override;
};

}  // namespace MainGame::Services::AttributionService
