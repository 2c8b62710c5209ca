// The process-wide attribution service: starts the attribution SDK with the deployment's key,
// sends named events and reports ad revenue.
#pragma once

#include "Engine/Core/Object.h"
#include "MainGame/Services/AttributionService/IAttributionService.h"
#include "MainGame/Services/Utils/Singleton.h"

namespace MainGame::Services::AttributionService {

class AttributionService : public Utils::Singleton<AttributionService>, public Interfaces::IAttributionService {
public:
    using AdRevenueSource = ::MainGame::Services::AttributionService::AdRevenueSource;

    // The published service; none until the surviving instance is created.
    inline static Engine::Ref<Interfaces::IAttributionService> instance;
};

}  // namespace MainGame::Services::AttributionService
