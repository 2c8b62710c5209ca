// The process-wide analytics service: starts the analytics platform, installs the remote
// defaults, fetches the remote values, sends events and subscribes push topics.
#pragma once

#include "Engine/Core/Object.h"
#include "MainGame/Services/AnalyticsConfigService/IAnalyticsConfigService.h"
#include "MainGame/Services/Utils/Singleton.h"

namespace MainGame::Services::AnalyticsConfigService {

class AnalyticsConfigService : public Utils::Singleton<AnalyticsConfigService>, public Interfaces::IAnalyticsConfigService {
public:
    // The published service; none until the surviving instance is created.
    inline static Engine::Ref<Interfaces::IAnalyticsConfigService> instance;
};

}  // namespace MainGame::Services::AnalyticsConfigService
