// The process-wide analytics service: starts the analytics platform, installs the remote
// defaults, fetches the remote values, sends events and subscribes push topics.
//
// Start-up runs once, as a task on the main thread: the defaults (the RemoteConfigSetting
// asset) are installed, the platform's dependencies checked, and, when they are available,
// events may go out and the remote values are fetched and activated. Events raised before
// that, inside the editor, or for the whole run when the check fails, are dropped, not queued.
// Remote values are not held here: readers ask the platform at the moment of use
// (RemoteValues).
#pragma once

#include <map>
#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Core/Task.h"
#include "MainGame/Services/AnalyticsConfigService/IAnalyticsConfigService.h"
#include "MainGame/Services/Utils/Singleton.h"
#include "Platform/Analytics/MessagingSdk.h"
#include "Platform/Analytics/RemoteConfigSdk.h"

namespace MainGame::Services::AnalyticsConfigService {

class AnalyticsConfigService : public Utils::Singleton<AnalyticsConfigService>, public Interfaces::IAnalyticsConfigService {
    ENGINE_TYPE(AnalyticsConfigService, Utils::Singleton<AnalyticsConfigService>,
                "MainGame::Services::AnalyticsConfigService::AnalyticsConfigService")

public:
    // The published service; none until the surviving instance is created.
    inline static Engine::Ref<Interfaces::IAnalyticsConfigService> instance;

    void LogEvent(const std::string& eventName, const EventParams& eventParams = {}) override;
    bool IsAvailable() override { return isAvailable; }
    Platform::AsyncResult<> SubscribeTopic(const std::string& topicName) override;
    Platform::AsyncResult<> UnSubscribeTopic(const std::string& topicName) override;

protected:
    void Initial() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Task<> InitializeAndStart();
    // The built-in keys with the asset's values, then the asset's GameConfig entries. Throws
    // when the asset is missing or a key comes twice, before anything is installed.
    static std::map<std::string, Platform::RemoteConfig::DefaultValue> RemoteConfigDefaults();
    void OnTokenReceived(const Platform::Messaging::PushToken& token);

    bool isAvailable = false;          // the remote values have been fetched and activated
    bool isTrackingAvailable = false;  // the platform's dependencies are resolved; events may go out
    int tokenHandler_ = 0;
    const void* tokenDevice_ = nullptr;  // the device the handler was added on
};

}  // namespace MainGame::Services::AnalyticsConfigService
