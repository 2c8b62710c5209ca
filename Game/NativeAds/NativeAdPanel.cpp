/*
 * Start initializes the ad network and, a second after that completes, asks for a native ad. An
 * arriving ad is stored and flagged by the load handler; Update then clears the flag and fills and
 * registers the views, so views are touched only from the frame step. Callbacks can arrive after
 * the panel is gone, so each captures a Ref to it and tests that before use.
 */
#include "Game/NativeAds/NativeAdPanel.h"

#include <utility>

#include "Engine/Core/Resources.h"
#include "MainGame/GameService/Tracking/GameTrackingService.h"
#include "MainGame/Services/AdsService/Manager/AdManager.h"
#include "MainGame/Services/AdsService/Tracking/AdTrackingService.h"
#include "MainGame/Services/AnalyticsConfigService/RemoteValues.h"
#include "MainGame/Services/Constants/SDKConfigSetting.h"
#include "MainGame/Services/Utils/GameLogger.h"
#include "MainGame/Services/Utils/ToolUtils.h"
#include "Platform/Device/Device.h"

namespace Game::NativeAds {

using MainGame::GameService::Tracking::GameTrackingService;
using MainGame::Services::AdsService::Tracking::AdTrackingService;
using MainGame::Services::Utils::GameLogger;
using MainGame::Services::Utils::ToolUtils;
using Platform::AdNetwork::AdError;
using Platform::AdNetwork::AdValue;
using Platform::AdNetwork::NativeAd;

namespace {

// Not among the fixed remote keys: false unless the configuration supplies it.
constexpr std::string_view kKeyShowNative = "show_native";
constexpr float kRequestDelaySeconds = 1.0f;
constexpr float kSecondLoadDelaySeconds = 0.5f;

// A view that is not set gives a null object, which FillViews still hands to the registration
// call.
Engine::GameObject* ObjectOf(Engine::Component* view) { return view ? &view->gameObject() : nullptr; }

}  // namespace

void NativeAdPanel::Start() {
    // Either early return leaves the loader unmade and nothing requested, so content keeps its
    // authored state.
    if (MainGame::Services::AdsService::Manager::AdManager::IsEditor()) return;
    if (!MainGame::Services::AnalyticsConfigService::RemoteValues::GetBool(kKeyShowNative)) return;
    const auto setting = Engine::Resources::Load<MainGame::Constants::SDKConfigSetting>(MainGame::Constants::SDKConfigSetting::kResourceName);
    // Replaces the member's initial value; without the settings asset, the default of a freshly
    // constructed SDKConfigSetting is used.
    NativeAdUnitId = setting ? setting->NativeAdUnitId : MainGame::Constants::SDKConfigSetting{}.NativeAdUnitId;
    GameLogger::Log("Load Nativeeeeeeed");
    const Engine::Ref<NativeAdPanel> self(this);
    Platform::Device::Current().adNetwork().Initialize([self](const Platform::AdNetwork::InitializationStatus&) {
        if (!self) return;
        ToolUtils::DelayFunction(*self, [self] { if (self) self->RequestNativeAd(); }, kRequestDelaySeconds);
    });
}

void NativeAdPanel::RequestNativeAd() {
    const Engine::Ref<NativeAdPanel> self(this);
    // The handlers are added only when the loader is made, so calling this again does not deliver
    // one ad twice. The unit id is read here too: changing it later does not affect an existing
    // loader.
    if (!adLoader) {
        adLoader = Platform::Device::Current().adNetwork().CreateAdLoader(NativeAdUnitId);
        adLoader->onLoaded.Add([self](const std::shared_ptr<NativeAd>& ad) {
            if (self) self->HandleNativeAdLoaded(ad);
        });
        adLoader->onLoadFailed.Add([self](const AdError& error) {
            if (self) self->HandleAdFailedToLoad(error);
        });
    }
    adLoader->LoadAd({});
    // If both loads succeed, the second ad replaces the first in HandleNativeAdLoaded.
    ToolUtils::DelayFunction(*this, [self] { if (self) self->LoadNativeAd(); }, kSecondLoadDelaySeconds);
}

void NativeAdPanel::LoadNativeAd() {
    if (adLoader) adLoader->LoadAd({});
}

// A failure leaves nativeAd and isLoad alone, so an ad that arrived earlier stays in place; no new
// request is made from here.
void NativeAdPanel::HandleAdFailedToLoad(const AdError& error) { GameLogger::Log("Native ad failed to load: " + error.message); }

void NativeAdPanel::HandleNativeAdLoaded(const std::shared_ptr<NativeAd>& ad) {
    GameLogger::Log("Native ad loaded.");
    GameTrackingService::Instance().NativeLoaded(std::string(AdTrackingService::AdNetworkShortName));
    // The same ad delivered again must not be destroyed while in use, nor get a second onPaid
    // handler, which would report each payment twice.
    if (ad && ad != nativeAd) {
        // The panel shows one ad: the one it replaces leaves the screen and takes its views'
        // registrations with it.
        if (nativeAd) nativeAd->Destroy();
        nativeAd = ad;
        const Engine::Ref<NativeAdPanel> self(this);
        ad->onPaid.Add([self](const AdValue& value) {
            if (self) self->OnNativeAdRevenuePaidEvent(value);
        });
    }
    // Set even for a null or repeated ad: Update then refills from the ad already held, or does
    // nothing if there is none.
    isLoad = true;
}

void NativeAdPanel::OnNativeAdRevenuePaidEvent(const AdValue& adValue) {
    GameLogger::Log("On Native Ad Revenue paid event");
    // The pointer refers to the callback's own argument, so it can be relied on only during this
    // call.
    GameTrackingService::Instance().TrackingNetworkAdPaidEvent("Native Ads", &adValue);
}

void NativeAdPanel::Update() {
    if (!isLoad) return;
    GameLogger::Log("Native ad loaded 2");
    // One flag covers any number of arrivals: two ads between frames cause a single fill, with the
    // later one.
    isLoad = false;
    if (nativeAd) FillViews();
}

void NativeAdPanel::FillViews() {
    const auto icon = nativeAd->GetIconTexture();
    if (AdIconTexture) AdIconTexture->texture = icon;
    // The ad-choices view carries the network's own mark, which the network requires there.
    if (AdChoseTexture) AdChoseTexture->texture = nativeAd->GetAdChoicesTexture();
    if (AdHeadline) AdHeadline->text = nativeAd->GetHeadlineText();
    if (AdBody) AdBody->text = nativeAd->GetBodyText();
    if (AdCallToAction) AdCallToAction->text = nativeAd->GetCallToActionText();

    // Each registration is tried whatever the others return; a failure is only logged, and the
    // content is still shown.
    if (!nativeAd->RegisterIconView(ObjectOf(AdIconTexture.get()))) GameLogger::Log("error registering icon");
    if (!nativeAd->RegisterAdChoicesView(ObjectOf(AdChoseTexture.get()))) GameLogger::Log("error registering chose");
    if (!nativeAd->RegisterHeadlineView(ObjectOf(AdHeadline.get()))) GameLogger::Log("error registering headline");
    if (!nativeAd->RegisterBodyView(ObjectOf(AdBody.get()))) GameLogger::Log("error registering body");
    if (!nativeAd->RegisterCallToActionView(ObjectOf(AdCallToAction.get()))) GameLogger::Log("error registering call to action");
    // Comes last, so that content first appears with its views already filled.
    if (content) content->SetActive(true);
}

void NativeAdPanel::OnDestroy() {
    // Destroyed explicitly because another holder of the shared pointer could keep the ad alive
    // past the reset.
    if (nativeAd) nativeAd->Destroy();
    nativeAd.reset();
    adLoader.reset();
}

}  // namespace Game::NativeAds
