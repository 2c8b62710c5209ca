/*
 * Runs one coroutine that polls the analytics singleton, then hands over to the ad singleton, and
 * ends early with a logged error when there is none.
 */
#include "content/Templates/FrameServicesStart.h"

#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/AnalyticsConfigService/AnalyticsConfigService.h"
#include "MainGame/Services/Utils/GameLogger.h"

namespace Content {

namespace {

bool AnalyticsAvailable() {
    auto* analytics = MainGame::Services::AnalyticsConfigService::AnalyticsConfigService::instance.get();
    return analytics && analytics->IsAvailable();
}

}  // namespace

void FrameServicesStart::Start() { StartCoroutine(StartAds()); }

Engine::Routine FrameServicesStart::StartAds() {
    // Availability is tested before each wait, so ready analytics cost no delay; otherwise ten
    // waits of 0.2 s give up after about two seconds.
    for (int waits = 0; waits < kAnalyticsWaits && !AnalyticsAvailable(); ++waits) co_await Engine::WaitForSeconds(kWaitSeconds);
    auto* ads = MainGame::Services::AdsService::AdService::instance.get();
    if (!ads) {
        MainGame::Services::Utils::GameLogger::LogError("FrameServicesStart: no ad service was copied in; the scene goes on without ads");
        co_return;
    }
    ads->InitAdService();
    ads->LoadAds();
}

}  // namespace Content
