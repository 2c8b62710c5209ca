// The services the loading screen calls, as small fakes that note when they were called: the
// ad facade (published in AdService::instance), the analytics service (published in
// AnalyticsConfigService::instance), and an app-open offer whose state the test sets.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Runtime.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/AnalyticsConfigService/AnalyticsConfigService.h"
#include "MainGame/UI/AppOpenOffer.h"

namespace Testing {

// When something happened: the frame and the scaled time.
struct Moment {
    int64_t frame = -1;
    double time = -1;
    static Moment Now() {
        const auto& t = Engine::Runtime::Current().time();
        return {t.frameCount, t.time};
    }
    bool happened() const { return frame >= 0; }
};

class FakeAdService : public Engine::Behaviour, public MainGame::Services::AdsService::IAdService {
    ENGINE_TYPE(FakeAdService, Engine::Behaviour, "Testing::FakeAdService")

public:
    int inits = 0;
    Moment initialised;
    std::function<void()> onInit;

    void InitAdService() override {
        ++inits;
        initialised = Moment::Now();
        if (onInit) onInit();
    }
    void LoadAds() override {}
    void DisplayBanner() override {}
    void HideBanner() override {}
    void DisplayMRec() override {}
    void HideMRec() override {}
    bool IsBannerClicked() override { return false; }
    void ResetBannerClicked() override {}
    void ShowInter(const std::string&, std::function<void()> completeAction) override {
        if (completeAction) completeAction();
    }
    bool IsAvailableInter() override { return false; }
    void DontShowResumeAds() override {}
    void ShowResumeAds() override {}
    bool IsAvailableRewarded() override { return false; }
    void ShowReward(const std::string&, std::function<void(MainGame::Services::AdsService::Manager::RewardedState)> rewardedAction) override {
        if (rewardedAction) rewardedAction(MainGame::Services::AdsService::Manager::RewardedState::NotAvailable);
    }
};

// Available from a moment of scaled time on; never unless told.
class FakeAnalytics : public Engine::Behaviour, public MainGame::Services::Interfaces::IAnalyticsConfigService {
    ENGINE_TYPE(FakeAnalytics, Engine::Behaviour, "Testing::FakeAnalytics")

public:
    double availableFrom = std::numeric_limits<double>::infinity();

    void LogEvent(const std::string&, const MainGame::Services::AnalyticsConfigService::EventParams&) override {}
    bool IsAvailable() override { return Engine::Runtime::Current().time().time >= availableFrom; }
    Platform::AsyncResult<> SubscribeTopic(const std::string&) override { return {}; }
    Platform::AsyncResult<> UnSubscribeTopic(const std::string&) override { return {}; }
};

// The app-open ad manager as the loading screen sees it, with the state the test gives it.
struct FakeOpenAds {
    using OpenAdsState = MainGame::Services::AdsService::Manager::OpenAdsState;

    // The state as a function of the scaled time since the offer; Loading until offered.
    std::function<OpenAdsState(double sinceOffer)> stateAfter = [](double) { return OpenAdsState::ShowFailed; };
    int offers = 0;
    Moment offered;
    Moment forbidden;

    MainGame::UI::AppOpenOffer Offer() {
        return {[this] {
                    ++offers;
                    offered = Moment::Now();
                },
                [this] {
                    if (!offered.happened()) return OpenAdsState::Loading;
                    return stateAfter(Engine::Runtime::Current().time().time - offered.time);
                },
                [this] { forbidden = Moment::Now(); }};
    }
};

}  // namespace Testing
