// Analytics events, whether the remote values are in, and push topics. Remote values themselves
// are read from the remote-configuration platform by key at the moment of use (ConfigConstants).
#pragma once

#include <string>

#include "MainGame/Services/AnalyticsConfigService/EventValue.h"
#include "Platform/Device/AsyncResult.h"

namespace MainGame::Services::Interfaces {

class IAnalyticsConfigService {
public:
    virtual ~IAnalyticsConfigService() = default;

    // Sends one event; `eventParams` alternates names and values and may be empty. Dropped,
    // with a warning, while the platform is not ready.
    virtual void LogEvent(const std::string& eventName, const AnalyticsConfigService::EventParams& eventParams = {}) = 0;
    // The remote values have been fetched and activated.
    virtual bool IsAvailable() = 0;
    // The platform's task; callers do not wait for it.
    virtual Platform::AsyncResult<> SubscribeTopic(const std::string& topicName) = 0;
    virtual Platform::AsyncResult<> UnSubscribeTopic(const std::string& topicName) = 0;
};

}  // namespace MainGame::Services::Interfaces
