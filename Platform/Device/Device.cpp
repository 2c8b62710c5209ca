/*
 * Builds the simulated phone and publishes it as the one current device. The constructor puts the
 * profile's facts into the runtime, creates the shared context, and then creates the SDKs on top
 * of it, as simulations or null variants. A hook at the end of the frame follows the addresses the
 * game has opened and sends the player away for store addresses. Player actions enter through Act,
 * which journals them and passes them to the display.
 */
#include "Platform/Device/Device.h"

#include <stdexcept>

#include <fmt/format.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"
#include "Platform/Ads/NullAdNetworkSdk.h"
#include "Platform/Ads/NullMediationSdk.h"
#include "Platform/Ads/SimulatedAdNetworkSdk.h"
#include "Platform/Ads/SimulatedMediationSdk.h"
#include "Platform/Analytics/NullAnalyticsSdk.h"
#include "Platform/Analytics/NullMessagingSdk.h"
#include "Platform/Analytics/NullRemoteConfigSdk.h"
#include "Platform/Analytics/SimulatedAnalyticsSdk.h"
#include "Platform/Analytics/SimulatedMessagingSdk.h"
#include "Platform/Analytics/SimulatedRemoteConfigSdk.h"
#include "Platform/Attribution/NullAttributionSdk.h"
#include "Platform/Attribution/SimulatedAttributionSdk.h"
#include "Platform/Consent/NullConsentSdk.h"
#include "Platform/Consent/SimulatedConsentSdk.h"
#include "Platform/Notifications/NullNotificationsSdk.h"
#include "Platform/Notifications/SimulatedNotificationsSdk.h"
#include "Platform/Store/StorePage.h"

namespace Platform {
namespace {

// Does not own the device. The constructor sets it as its last step, so a constructor that throws
// earlier leaves nothing published.
Device* current = nullptr;

// The simulation of an SDK, or its null variant when the profile marks it absent.
template <class Base, class Simulated, class Null>
std::unique_ptr<Base> Make(DeviceContext& context, bool present, std::string_view name) {
    // Only the chosen variant is constructed. Both must be constructible from the context alone.
    if (present) return std::make_unique<Simulated>(context);
    Engine::Log::Debug(fmt::format("Platform: {} is absent on device '{}'; using its null variant", name, context.profile().name));
    return std::make_unique<Null>(context);
}

void ApplyFacts(Engine::Runtime& runtime, const DeviceProfile& profile) {
    auto& app = runtime.app();
    // A value that matches none of the names leaves the runtime's own fact as it is, for the
    // platform here and for the reachability below.
    if (profile.platform == "Android") app.platform = Engine::RuntimePlatform::Android;
    else if (profile.platform == "Desktop") app.platform = Engine::RuntimePlatform::Desktop;
    if (profile.reachability == "none") app.internetReachability = Engine::NetworkReachability::NotReachable;
    else if (profile.reachability == "carrier") app.internetReachability = Engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    else if (profile.reachability == "local") app.internetReachability = Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace

Device::Device(Engine::Runtime& runtime, DeviceProfile profile, std::filesystem::path dataFolder) {
    // Tested before anything else, so a refused second device has changed neither the runtime nor
    // the first device.
    if (current) throw std::logic_error("Platform: a device already exists; destroy it before making another");
    // Validation comes before ApplyFacts, so a profile that makes it throw leaves no trace in the
    // runtime.
    profile.Validate("device profile '" + profile.name + "'");
    ApplyFacts(runtime, profile);
    // The profile is moved away here, so the code below reads it through the context. The context
    // has to exist before the SDKs, which receive a reference to it. It is also declared before
    // them in the class, so they are destroyed first.
    context_ = std::make_shared<DeviceContext>(runtime, std::move(profile), std::move(dataFolder));
    DeviceContext& c = *context_;
    const DeviceProfile& p = c.profile();
    c.journal().Call("device", "Start", {{"profile", p.name}});

    using namespace Platform;
    consent_ = Make<Consent::ConsentSdk, Consent::SimulatedConsentSdk, Consent::NullConsentSdk>(c, p.consent.present, "consent");
    mediation_ = Make<Mediation::MediationSdk, Mediation::SimulatedMediationSdk, Mediation::NullMediationSdk>(
        c, p.mediation.present, "mediation");
    adNetwork_ = Make<AdNetwork::AdNetworkSdk, AdNetwork::SimulatedAdNetworkSdk, AdNetwork::NullAdNetworkSdk>(
        c, p.adNetwork.present, "adNetwork");
    attribution_ = Make<Attribution::AttributionSdk, Attribution::SimulatedAttributionSdk, Attribution::NullAttributionSdk>(
        c, p.attribution.present, "attribution");
    analytics_ = Make<Analytics::AnalyticsSdk, Analytics::SimulatedAnalyticsSdk, Analytics::NullAnalyticsSdk>(
        c, p.analytics.present, "analytics");
    remoteConfig_ = Make<RemoteConfig::RemoteConfigSdk, RemoteConfig::SimulatedRemoteConfigSdk, RemoteConfig::NullRemoteConfigSdk>(
        c, p.remoteConfig.present, "remoteConfig");
    messaging_ = Make<Messaging::MessagingSdk, Messaging::SimulatedMessagingSdk, Messaging::NullMessagingSdk>(
        c, p.messaging.present, "messaging");
    notifications_ = Make<Notifications::NotificationsSdk, Notifications::SimulatedNotificationsSdk,
                          Notifications::NullNotificationsSdk>(c, p.notifications.present, "notifications");
    // The store clients and the bridge carry their null behaviour in the objects they hand out.
    for (auto [present, name] : {std::pair{p.review.present, "review"}, std::pair{p.update.present, "update"},
                                 std::pair{p.android.present, "android"}})
        if (!present)
            Engine::Log::Debug(fmt::format("Platform: {} is absent on device '{}'; using its null variant", name, p.name));
    // These three have one class for both cases and take an "absent" flag, hence the negation of
    // present.
    review_ = std::make_unique<Review::ReviewSdk>(c, !p.review.present);
    update_ = std::make_unique<Update::UpdateSdk>(c, !p.update.present);
    android_ = std::make_unique<Android::AndroidBridge>(c, !p.android.present);
    // Addresses already in the list are skipped: with three there, following starts at index 3,
    // the first one opened after this.
    urlsSeen_ = runtime.app().openedUrls.size();
    // The hook captures this, so its id is kept for the destructor to remove it.
    urlHook_ = runtime.AddFrameHook(Engine::FramePhase::EndOfFrame, [this] { FollowOpenedUrls(); });
    current = this;
}

Device::~Device() {
    // Removed before the members go, or a later frame would call into a destroyed device. This
    // uses the runtime, which therefore has to be alive still.
    context_->runtime().RemoveFrameHook(urlHook_);
    if (current == this) current = nullptr;
}

void Device::FollowOpenedUrls() {
    const auto& urls = context_->runtime().app().openedUrls;
    // After five seen addresses, a list of two means it was emptied in between; counting restarts
    // at 0 and both are followed.
    if (urlsSeen_ > urls.size()) urlsSeen_ = 0;  // the host emptied the list
    for (; urlsSeen_ < urls.size(); ++urlsSeen_) {
        const std::string& url = urls[urlsSeen_];
        bool store = IsStoreAddress(url);
        context_->journal().Call("device", "OpenURL", {{"url", url}, {"store", store}});
        // Calls LeaveFor directly, so a store address takes the player away even when
        // clickLeavesApplication is off; that setting is tested only in LeaveApplication.
        if (store) context_->LeaveFor(context_->profile().awayAfterClick);
    }
}

Device& Device::Current() {
    if (!current) throw std::logic_error("Platform: there is no device; the program makes one at start-up");
    return *current;
}

// Returns null while no device exists, where Current throws, so the caller has to test the result.
Device* Device::CurrentOrNull() { return current; }

bool Device::Act(int itemId, std::string_view action) {
    // The item is looked up and journaled before the action runs, because the action may remove
    // it, as answering the consent form does. An unknown id is journaled as "none" and still
    // passed on, so the result is the display's.
    const ScreenItem* item = display().Find(itemId);
    journal().Call("device", "Act", {{"item", item ? ToString(item->kind) : "none"}, {"action", action}});
    return display().Act(itemId, action);
}

}  // namespace Platform
