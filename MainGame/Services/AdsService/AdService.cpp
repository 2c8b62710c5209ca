/*
 * Sets up the mediation SDK and forwards each advertising request to the manager of its format.
 * Initial publishes the facade and loads the settings; InitAdService then uses them to start the
 * SDK, report impressions and wait for attribution. Banner and MREC requests first choose between
 * two sources and do nothing in the editor, while interstitial and rewarded requests go straight
 * to their managers. The click flag is static, so it belongs to the process rather than to one
 * facade.
 */
#include "MainGame/Services/AdsService/AdService.h"

#include <optional>
#include <utility>

#include "Engine/Core/Resources.h"
#include "MainGame/Services/AdsService/Manager/AdManager.h"
#include "MainGame/Services/AdsService/Manager/BannerAdManager.h"
#include "MainGame/Services/AdsService/Manager/CollapsibleBannerAdManager.h"
#include "MainGame/Services/AdsService/Manager/InterstitialAdManager.h"
#include "MainGame/Services/AdsService/Manager/MRecAdManager.h"
#include "MainGame/Services/AdsService/Manager/OpenAdsManager.h"
#include "MainGame/Services/AdsService/Manager/RewardedAdManager.h"
#include "MainGame/Services/AnalyticsConfigService/RemoteValues.h"
#include "MainGame/Services/AttributionService/AttributionService.h"
#include "MainGame/Services/Constants/ConfigConstants.h"
#include "MainGame/Services/Utils/GameLogger.h"
#include "Platform/Device/Device.h"

namespace MainGame::Services::AdsService {

using Manager::AdManager;
using Manager::BannerAdManager;
using Manager::CollapsibleBannerAdManager;
using Manager::InterstitialAdManager;
using Manager::MRecAdManager;
using Manager::RewardedAdManager;
using Utils::GameLogger;

namespace {

// Attribution that becomes available 1.2 s into the wait is noticed at about 1.5 s, on the fourth
// look.
constexpr int kAttributionPollMs = 500;

}  // namespace

// The facade is published before the asset is loaded, so callers can reach it even when the load
// fails and the default settings stay in force.
void AdService::Initial() {
    instance = this;
    if (auto asset = Engine::Resources::Load<Constants::SDKConfigSetting>(Constants::SDKConfigSetting::kResourceName)) {
        sdkConfigSetting = *asset;
    } else {
        GameLogger::LogError(fmt::format("AdService: the asset \"{}\" could not be loaded; its defaults are used",
                                         Constants::SDKConfigSetting::kResourceName));
    }
}

// Lets go of the handlers added in InitAdService, so that they do not outlive the facade.
void AdService::OnDestroy() { subscriptions_.Clear(); }

void AdService::InitAdService() {
    if (AdManager::IsEditor()) return;
    // A second initialisation would register the impression handler twice and report every
    // impression's revenue twice.
    if (initialized_) {
        GameLogger::LogWarning("AdService: the mediation SDK is already initialised");
        return;
    }
    // Set only past the editor check, and not cleared again in this class, so the SDK is started
    // at most once for each facade.
    initialized_ = true;
    auto& sdk = Platform::Device::Current().mediation();
    sdk.SetConsent(true);
    sdk.SetMetaData("do_not_sell", "false");
    sdk.SetMetaData("is_child_directed", "false");
    // The app key is a secret of the deployment: it goes to the SDK and nowhere else.
    GameLogger::Log("AdService: initialising the mediation SDK");
    // Rewarded videos load only when the rewarded manager asks.
    sdk.SetManualRewardedLoading(true);
    subscriptions_.Add(sdk.onInitialized, [] {});
    sdk.Init(sdkConfigSetting.MediationAppKey);
    // Tracking gets a pointer into the event's own value, or null when the event carries none. The
    // pointer is only good during the call, so a receiver that needs the data later has to copy
    // it.
    subscriptions_.Add(sdk.onImpression, [](const std::optional<Platform::Mediation::Impression>& impression) {
        AdManager::TrackingService().AdRevenuePaidEvent(impression ? &*impression : nullptr);
    });
    sdk.CheckIntegration();
    InitAttributionAdRevenue().Forget();
}

Engine::Task<> AdService::InitAttributionAdRevenue() {
    // The wait can outlast the facade, so this reference is tested after each delay instead of
    // relying on `this`.
    const Engine::Ref<AdService> self(this);
    // No limit on the rounds: without attribution, ad revenue only reaches analytics, and the
    // poll costs next to nothing. It ends when attribution is available, or with the facade.
    for (;;) {
        // Looked up again on every round, since the attribution service may appear or be replaced
        // during the wait.
        auto* attribution = AttributionService::AttributionService::instance.get();
        if (attribution && attribution->IsAvailable()) break;
        co_await Engine::Delay(kAttributionPollMs);
        if (!self) co_return;
    }
    GameLogger::Log("AdService: ad revenue attribution starts");
    // Nothing suspends between the check that ended the loop and this line, so the instance found
    // there is still the one used here.
    AttributionService::AttributionService::instance->StartRevenueTracking();
}

bool AdService::IsEnableCollapsibleAds() {
    return sdkConfigSetting.EnableCollapsibleAds &&
           AnalyticsConfigService::RemoteValues::GetBool(Constants::ConfigConstants::KeyCollapsibleBannerEnabled);
}

void AdService::LoadAds() {
    if (AdManager::IsEditor()) return;
    if (IsEnableCollapsibleAds()) CollapsibleBannerAdManager::Instance().LoadAndShowBanner();
    else BannerAdManager::Instance().LoadAndShowBanner();
    InterstitialAdManager::Instance().LoadInterstitial();
    RewardedAdManager::Instance().LoadRewardedAd();
    // With this setting off, no separate MREC is loaded here, and DisplayMRec and HideMRec turn to
    // the banner manager instead.
    if (sdkConfigSetting.UseNetworkMRec) MRecAdManager::Instance().LoadMRec();
}

void AdService::DisplayBanner() {
    if (AdManager::IsEditor()) return;
    if (IsEnableCollapsibleAds()) CollapsibleBannerAdManager::Instance().DisplayBanner();
    else BannerAdManager::Instance().DisplayBanner();
}

void AdService::HideBanner() {
    if (AdManager::IsEditor()) return;
    if (IsEnableCollapsibleAds()) CollapsibleBannerAdManager::Instance().HideBanner();
    else BannerAdManager::Instance().HideBanner();
}

// The source depends on the local setting alone, with no remote switch, and HideMRec makes the
// same choice so that it reaches the manager that did the showing.
void AdService::DisplayMRec() {
    if (AdManager::IsEditor()) return;
    if (sdkConfigSetting.UseNetworkMRec) MRecAdManager::Instance().DisplayMRecBanner();
    else BannerAdManager::Instance().DisplayMRecBanner();
}

void AdService::HideMRec() {
    if (AdManager::IsEditor()) return;
    if (sdkConfigSetting.UseNetworkMRec) MRecAdManager::Instance().HideMRecBanner();
    else BannerAdManager::Instance().HideMRecBanner();
}

bool AdService::IsBannerClicked() { return isBannerClick; }

void AdService::ResetBannerClicked() { isBannerClick = false; }

// The final false marks an ordinary request; ShowResumeAds passes true. There is no editor check
// here, so the manager gets the request on every platform and takes over the completion function.
void AdService::ShowInter(const std::string& intersSource, std::function<void()> completeAction) {
    InterstitialAdManager::Instance().ShowInterstitial(intersSource, std::move(completeAction), false);
}

bool AdService::IsAvailableInter() { return InterstitialAdManager::Instance().IsAvailableToShow(); }

// Only raises a flag on the interstitial manager; it neither shows nor closes anything itself.
void AdService::DontShowResumeAds() { InterstitialAdManager::Instance().DontShowResumeAds = true; }

// Nobody waits for a resume ad, but the callback is a lambda that does nothing rather than an
// empty std::function, which would throw if called.
void AdService::ShowResumeAds() { InterstitialAdManager::Instance().ShowInterstitial("Resume", [] {}, true); }

bool AdService::IsAvailableRewarded() { return RewardedAdManager::Instance().IsAvailableRewarded(); }

// The manager takes the callback first and the type second, the reverse of this method's order.
void AdService::ShowReward(const std::string& rewardedType, std::function<void(Manager::RewardedState)> rewardedAction) {
    RewardedAdManager::Instance().ShowRewarded(std::move(rewardedAction), rewardedType);
}

// The facade itself, its settings and its initialised flag are left as they are, so a later
// InitAdService on the same facade still counts as a repeat.
void AdService::ResetForTests() {
    InterstitialAdManager::ResetInstance();
    RewardedAdManager::ResetInstance();
    BannerAdManager::ResetInstance();
    CollapsibleBannerAdManager::ResetInstance();
    MRecAdManager::ResetInstance();
    Manager::OpenAdsManager::ResetInstance();
    isBannerClick = false;
}

}  // namespace MainGame::Services::AdsService
