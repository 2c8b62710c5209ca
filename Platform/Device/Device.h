// The simulated phone: one object owning every stand-in SDK, made by the program (or a test)
// with a device profile and the data folder. Game services reach the SDKs through
// `Device::Current()`, the one published device, which exists from the hub's creation to its
// destruction; a second device while one exists is a mistake and throws. Each SDK is its
// simulation, or its null variant when the profile marks it absent (logged at creation).
// The device must be destroyed before its runtime.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "Platform/Ads/AdNetworkSdk.h"
#include "Platform/Ads/MediationSdk.h"
#include "Platform/Analytics/AnalyticsSdk.h"
#include "Platform/Analytics/MessagingSdk.h"
#include "Platform/Analytics/RemoteConfigSdk.h"
#include "Platform/Android/AndroidBridge.h"
#include "Platform/Attribution/AttributionSdk.h"
#include "Platform/Consent/ConsentSdk.h"
#include "Platform/Device/DeviceContext.h"
#include "Platform/Device/DeviceProfile.h"
#include "Platform/Notifications/NotificationsSdk.h"
#include "Platform/Store/ReviewSdk.h"
#include "Platform/Store/UpdateSdk.h"

namespace Engine {
class Runtime;
}

namespace Platform {

class Device {
public:
    // Applies the profile's platform and reachability, when it sets them, to the runtime's
    // application facts. `dataFolder` holds what the device keeps between runs (analytics.jsonl,
    // consent.json, remote-config.json); empty: nothing is read or written.
    // Addresses the game opens with Application::OpenURL from then on are followed at the end
    // of each frame step (a store address takes the player to the store and back).
    explicit Device(Engine::Runtime& runtime, DeviceProfile profile = {}, std::filesystem::path dataFolder = {});
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // The live device; throws std::logic_error when there is none.
    static Device& Current();
    static Device* CurrentOrNull();

    Consent::ConsentSdk& consent() { return *consent_; }
    Mediation::MediationSdk& mediation() { return *mediation_; }
    AdNetwork::AdNetworkSdk& adNetwork() { return *adNetwork_; }
    Attribution::AttributionSdk& attribution() { return *attribution_; }
    Analytics::AnalyticsSdk& analytics() { return *analytics_; }
    RemoteConfig::RemoteConfigSdk& remoteConfig() { return *remoteConfig_; }
    Messaging::MessagingSdk& messaging() { return *messaging_; }
    Notifications::NotificationsSdk& notifications() { return *notifications_; }
    Review::ReviewSdk& review() { return *review_; }
    Update::UpdateSdk& update() { return *update_; }
    Android::AndroidBridge& android() { return *android_; }

    Journal& journal() { return context_->journal(); }
    // The live settings; changing one takes effect at the next request.
    DeviceProfile& profile() { return context_->profile(); }
    Display& display() { return context_->display(); }
    DeviceContext& context() { return *context_; }

    // The player's action on an item on screen ("close", "click", ...), journaled as
    // "device.Act"; false when the item is gone or does not offer it.
    bool Act(int itemId, std::string_view action);
    // A stand-in's screen holds the game in the background; a host keeps stepping frames.
    bool holdsApplicationPaused() const { return context_->holdsApplicationPaused(); }

private:
    // Journals the addresses the game opened with Application::OpenURL during the frame
    // ("device.OpenURL"); a store address takes the player to the store and back.
    void FollowOpenedUrls();

    int urlHook_ = 0;
    size_t urlsSeen_ = 0;
    std::shared_ptr<DeviceContext> context_;
    std::unique_ptr<Consent::ConsentSdk> consent_;
    std::unique_ptr<Mediation::MediationSdk> mediation_;
    std::unique_ptr<AdNetwork::AdNetworkSdk> adNetwork_;
    std::unique_ptr<Attribution::AttributionSdk> attribution_;
    std::unique_ptr<Analytics::AnalyticsSdk> analytics_;
    std::unique_ptr<RemoteConfig::RemoteConfigSdk> remoteConfig_;
    std::unique_ptr<Messaging::MessagingSdk> messaging_;
    std::unique_ptr<Notifications::NotificationsSdk> notifications_;
    std::unique_ptr<Review::ReviewSdk> review_;
    std::unique_ptr<Update::UpdateSdk> update_;
    std::unique_ptr<Android::AndroidBridge> android_;
};

}  // namespace Platform
