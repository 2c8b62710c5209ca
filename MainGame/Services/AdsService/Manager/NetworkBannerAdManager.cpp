/*
 * Ties one banner view to the reporting hooks that a derived manager supplies. CreateBannerView
 * makes the view and then registers the handlers, which turn its notifications into log lines and
 * Report calls. A failed load goes through CheckReloadBanner into a delayed Reload, governed by a
 * retry count that a successful load sets back to zero.
 */
#include "MainGame/Services/AdsService/Manager/NetworkBannerAdManager.h"

#include <fmt/format.h>

#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/AdsService/Manager/BannerReload.h"
#include "MainGame/Services/Utils/GameLogger.h"
#include "Platform/Device/Device.h"

namespace MainGame::Services::AdsService::Manager {

using Platform::AdNetwork::AdError;
using Platform::AdNetwork::AdValue;
using Utils::GameLogger;

NetworkBannerAdManager::~NetworkBannerAdManager() {
    // Someone else may still hold the view; its handlers must not outlive this manager.
    if (!bannerView) return;
    bannerView->onLoaded.Clear();
    bannerView->onLoadFailed.Clear();
    bannerView->onClicked.Clear();
    bannerView->onPaid.Clear();
}

void NetworkBannerAdManager::CreateBannerView(const Platform::AdNetwork::AdSize& size, const std::string& initLogPrefix) {
    // In editor mode bannerView stays null, which is why the other methods here test it before
    // use.
    if (IsEditor()) return;
    GameLogger::Log(initLogPrefix + AdUnitId);
    bannerView = AdNetwork().CreateBannerView(AdUnitId, size, Platform::AdNetwork::AdPosition::Bottom);
    InitAdCallback();
}

void NetworkBannerAdManager::InitAdCallback() {
    if (!bannerView) return;
    // The view belongs to this manager and drops its handlers with it, so they may hold the
    // manager.
    bannerView->onLoaded.Add([this] {
        _retryLoadBanner = 0;
        ReportLoaded();
        GameLogger::Log(LogType() + " ads loaded");
    });
    bannerView->onLoadFailed.Add([this](const AdError& error) {
        CheckReloadBanner();
        ReportLoadFailed(std::to_string(error.code));
        GameLogger::LogWarning(fmt::format("{0} ad load failed with code {1} and message {2}", LogType(), error.code, error.message));
    });
    bannerView->onClicked.Add([this] {
        GameLogger::Log(LogType() + " ad clicked");
        // Two flags are raised: one static, shared through AdService, and one that belongs to this
        // manager alone.
        AdService::isBannerClick = true;
        IsBannerClicked = true;
        ReportClicked();
    });
    bannerView->onPaid.Add([this](const AdValue& value) { ReportPaid(value); });
}

void NetworkBannerAdManager::DestroyView() {
    // The pointer is kept after Destroy, so the IsDestroyed test is what makes a second call do
    // nothing.
    if (bannerView && !bannerView->IsDestroyed()) bannerView->Destroy();
}

void NetworkBannerAdManager::CheckReloadBanner() { ReloadAfterFailure().Forget(); }

Engine::Task<> NetworkBannerAdManager::ReloadAfterFailure() {
    if (!BannerReload::ShouldRetry(_retryLoadBanner)) co_return;
    // Taken before the wait, because the manager may be destroyed during it. After the wait no
    // member may be touched until the token has been checked.
    const auto alive = AliveToken();
    co_await Engine::Delay(BannerReload::kDelayMs);
    if (alive.expired()) co_return;
    Reload();
}

}  // namespace MainGame::Services::AdsService::Manager
