#include "MainGame/UI/LoadingScreen.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "Engine/Core/Runtime.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/AnalyticsConfigService/AnalyticsConfigService.h"
#include "MainGame/Services/Utils/GameLogger.h"
#include "MainGame/Services/Utils/ToolUtils.h"
#include "Platform/Device/Device.h"

namespace MainGame::UI {
namespace {

using Services::AdsService::AdService;
using Services::AdsService::Manager::OpenAdsState;
using Services::AnalyticsConfigService::AnalyticsConfigService;
using Services::Utils::GameLogger;
using Services::Utils::ToolUtils;

// A service missing from the start-up scene is a build mistake, not a reason to stop start-up:
// it is named in the error log and start-up goes on as if it were not ready.
bool AnalyticsAvailable() {
    Services::Interfaces::IAnalyticsConfigService* analytics = AnalyticsConfigService::instance.get();
    return analytics && analytics->IsAvailable();
}

void LogConsentError(const std::optional<Platform::Consent::ConsentError>& error) {
    if (error) GameLogger::LogWarning(fmt::format("Consent error {0}: {1}", error->code, error->message));
}

}  // namespace

void LoadingScreen::Initial() {
    Global = this;
    RequestConsent();
}

void LoadingScreen::RequestConsent() {
    Platform::Device* device = Platform::Device::CurrentOrNull();
    if (!device) {
        GameLogger::LogError("LoadingScreen: no consent platform; start-up goes on without consent");
        OnConsentDone();
        return;
    }
    Platform::Consent::RequestParameters parameters;
    parameters.underAgeOfConsent = false;
    // The answers come in later frames; the screen may be gone by then.
    Engine::Ref<LoadingScreen> self(this);
    device->consent().RequestInfoUpdate(parameters, [self](std::optional<Platform::Consent::ConsentError> error) {
        LoadingScreen* screen = self.get();
        if (!screen) return;
        Platform::Device* now = Platform::Device::CurrentOrNull();
        if (error || !now) {
            LogConsentError(error);
            screen->OnConsentDone();
            return;
        }
        now->consent().LoadAndShowFormIfRequired([self](std::optional<Platform::Consent::ConsentError> formError) {
            LogConsentError(formError);
            if (LoadingScreen* s = self.get()) s->OnConsentDone();
        });
    });
}

void LoadingScreen::OnConsentDone() {
    // Every answer is called once, but start-up must never run twice whatever a platform does.
    if (consentDone_) return;
    consentDone_ = true;
    if (Services::AdsService::IAdService* ads = AdService::instance.get()) ads->InitAdService();
    else GameLogger::LogError("LoadingScreen: no ad service to initialise; start-up goes on without ads");
    LoadSync(Engine::Ref<LoadingScreen>(this)).Forget();
}

Engine::Task<> LoadingScreen::LoadSync(Engine::Ref<LoadingScreen> self) {
    self->gameObject().SetActive(true);
    const int64_t startTime = ToolUtils::GetCurrentUnixTimestampSeconds();
    int waits = 0;

    if (!AnalyticsConfigService::instance) GameLogger::LogError("LoadingScreen: no analytics service to wait for");
    while (!AnalyticsAvailable() && waits < kAnalyticsWaits) {
        co_await Engine::Delay(kStepMilliseconds);
        ++waits;
        GameLogger::Log(fmt::format("Event tracking init {0}", AnalyticsAvailable() ? "True" : "False"));
    }
    if (!self) co_return;

    self->openAds.LoadAndShowIfAvailable();

    self->_value = 0;
    Engine::AsyncOperation load = Engine::SceneManager::LoadSceneAsync(self->menuScene);
    if (!load) {
        // The engine has said which scene; nothing can be released, so the screen stays.
        GameLogger::LogError(fmt::format("LoadingScreen: the menu scene '{0}' cannot be loaded", self->menuScene));
        co_return;
    }
    load.SetAllowSceneActivation(false);

    bool keepWaiting = true;
    while (keepWaiting) {
        co_await Engine::Delay(kStepMilliseconds);
        LoadingScreen* screen = self.get();
        if (!screen) co_return;
        const float progress = load.progress();
        screen->_value = progress;
        const int64_t now = ToolUtils::GetCurrentUnixTimestampSeconds();
        const bool adMayStillCome = now - startTime <= kAppOpenWaitSeconds && screen->openAds.openAdsState() == OpenAdsState::Loading;
        // A load that another scene load replaced is over and will never reach 0.9.
        keepWaiting = !load.isDone() && (progress < 0.9f || adMayStillCome);
    }

    self->openAds.DontShowOpenAds();
    load.SetAllowSceneActivation(true);

    co_await Engine::Delay(kHideMilliseconds);
    if (LoadingScreen* screen = self.get()) screen->gameObject().SetActive(false);
}

void LoadingScreen::Update() {
    Engine::Slider* slider = loadingSlider.get();
    if (!slider) return;
    // The remaining distance shrinks by the frame's share, so the bar never passes _value, and
    // a frame of 0.2 s or more lands on it exactly.
    const float share = std::clamp(Engine::Time::deltaTime() * kBarSpeed, 0.0f, 1.0f);
    slider->SetValue(_value - (_value - slider->value()) * (1.0f - share));
}

}  // namespace MainGame::UI
