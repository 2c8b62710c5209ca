/*
 * Drives one mediated banner slot, with _mediatedBannerFormat recording which of the two formats
 * was requested last. The display and hide calls compare that field with the format they serve,
 * then show, hide or replace what the slot holds, or leave it alone. SDK notifications return
 * through handlers registered at creation, which use the same field to choose between banner and
 * MREC tracking events. A failed load starts a delayed task that leads back to LoadAndShowBanner.
 */
#include "MainGame/Services/AdsService/Manager/BannerAdManager.h"

#include <fmt/format.h>

#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/AdsService/Manager/BannerReload.h"
#include "MainGame/Services/Constants/ConfigConstants.h"
#include "MainGame/Services/Utils/GameLogger.h"
#include "Platform/Device/Device.h"

namespace MainGame::Services::AdsService::Manager {

using Constants::ConfigConstants;
using Platform::Mediation::AdError;
using Platform::Mediation::AdInfo;
using Platform::Mediation::BannerPosition;
using Platform::Mediation::BannerSize;
using Utils::GameLogger;

BannerAdManager& BannerAdManager::Instance() {
    if (!_instance) {
        _instance.reset(new BannerAdManager());
        _instance->InitAdCallback();
    }
    return *_instance;
}

void BannerAdManager::ResetInstance() { _instance.reset(); }

BannerAdManager::BannerAdManager() : AdManager() {}

std::string_view BannerAdManager::GetKeyRemoteEnable() const { return ConfigConstants::KeyBannerEnabled; }

bool BannerAdManager::IsEnableMRecBanner() const { return remoteConfig.GetBool(ConfigConstants::KeyMRecEnabled); }

void BannerAdManager::InitAdCallback() {
    // Only at creation: with banners switched off then, this manager stays deaf to the slot's
    // notifications for the rest of the process.
    if (IsEditor() || !IsEnableAds()) return;
    auto& sdk = Mediation();
    // The handlers capture a bare this, so they must not outlive the manager; subscriptions, a
    // member of the base, ties their registration to its lifetime.
    subscriptions.Add(sdk.onBannerLoaded, [this](const AdInfo& info) { OnLoaded(info); });
    subscriptions.Add(sdk.onBannerLoadFailed, [this](const AdError& error) { OnLoadFailed(error); });
    subscriptions.Add(sdk.onBannerClicked, [this](const AdInfo& info) { OnClicked(info); });
    subscriptions.Add(sdk.onBannerScreenPresented, [this](const AdInfo&) { GameLogger::Log(GetBannerLogType() + " ad presented"); });
    subscriptions.Add(sdk.onBannerScreenDismissed, [this](const AdInfo&) { GameLogger::Log(GetBannerLogType() + " ad dismissed"); });
    subscriptions.Add(sdk.onBannerLeftApplication,
                      [this](const AdInfo&) { GameLogger::Log(GetBannerLogType() + " ad left application"); });
}

void BannerAdManager::LoadAndShowBanner() {
    if (IsEditor() || !IsEnableAds()) return;
    GameLogger::Log("Banner start loading ads....");
    LoadAndShowMediatedBanner(MediatedBannerFormat::Banner);
}

// Tests no remote flag itself: the callers here have already tested the one for their format.
void BannerAdManager::LoadAndShowMediatedBanner(MediatedBannerFormat format) {
    if (IsEditor()) return;
    GameLogger::Log(fmt::format("Debug: load and show mediated banner with format {0}", ToString(format)));
    BannerSize size = BannerSize::Rectangle();
    if (format == MediatedBannerFormat::Banner) {
        size = BannerSize::Banner();
        size.SetAdaptive(true);
    }
    // Stored before the SDK call, so that a notification arriving from this load is logged and
    // tracked under the new format.
    _mediatedBannerFormat = format;
    Mediation().LoadBanner(size, BannerPosition::Bottom);
}

void BannerAdManager::DisplayBanner() {
    if (IsEditor() || !IsEnableAds()) return;
    GameLogger::Log(fmt::format("Debug: display banner is with current format {0}", ToString(_mediatedBannerFormat)));
    // With an MREC requested last, the first call replaces it and sets the field to Banner; a
    // second call then takes the other branch and only shows the slot.
    if (_mediatedBannerFormat == MediatedBannerFormat::MRec) {
        DestroyAllBanner();
        LoadAndShowMediatedBanner(MediatedBannerFormat::Banner);
    } else {
        Mediation().DisplayBanner();
    }
}

void BannerAdManager::HideBanner() {
    if (IsEditor() || !IsEnableAds()) return;
    GameLogger::Log(fmt::format("Debug: hide banner is with current format {0}", ToString(_mediatedBannerFormat)));
    // While the slot is given to an MREC this does nothing, so hiding the banner cannot take the
    // MREC off the screen.
    if (_mediatedBannerFormat == MediatedBannerFormat::Banner) Mediation().HideBanner();
}

void BannerAdManager::DisplayMRecBanner() {
    if (IsEditor() || !IsEnableMRecBanner()) return;
    GameLogger::Log(fmt::format("Debug: display mrec is with current format {0}", ToString(_mediatedBannerFormat)));
    if (_mediatedBannerFormat == MediatedBannerFormat::MRec) {
        Mediation().DisplayBanner();
    } else {
        // The field starts as Banner, so a first MREC request comes here even when nothing has
        // been loaded yet.
        DestroyAllBanner();
        LoadAndShowMediatedBanner(MediatedBannerFormat::MRec);
    }
}

void BannerAdManager::HideMRecBanner() {
    if (IsEditor() || !IsEnableMRecBanner()) return;
    GameLogger::Log(fmt::format("Debug: hide mrec banner is with current format {0}", ToString(_mediatedBannerFormat)));
    if (_mediatedBannerFormat == MediatedBannerFormat::MRec) Mediation().HideBanner();
}

void BannerAdManager::DestroyAllBanner() {
    if (IsEditor()) return;
    // The format field keeps its value: it names the last request, not what the slot still holds.
    Mediation().DestroyBanner();
}

std::string BannerAdManager::GetBannerLogType() const {
    return _mediatedBannerFormat == MediatedBannerFormat::MRec ? "MRec" : "Banner";
}

// The task is not awaited, so OnLoadFailed goes on to its report without waiting out the delay.
void BannerAdManager::CheckReloadBanner() { ReloadAfterFailure().Forget(); }

Engine::Task<> BannerAdManager::ReloadAfterFailure() {
    // Failures one to four bring the count to 1 to 4 and go on to the wait; the fifth makes it 5
    // and ends here, as does each later one until OnLoaded sets the count to zero. MREC failures
    // use up the same count.
    if (!BannerReload::ShouldRetry(_retryLoadBanner)) co_return;
    const auto alive = AliveToken();
    co_await Engine::Delay(BannerReload::kDelayMs);
    // The manager may have been destroyed during the wait, so the local token is tested before any
    // member is touched. The format is read only after that: a switch to MREC within the two
    // seconds drops the reload.
    if (alive.expired()) co_return;
    // A failed MREC of the slot is not reloaded: it comes back when a screen displays it.
    if (_mediatedBannerFormat == MediatedBannerFormat::Banner) LoadAndShowBanner();
}

void BannerAdManager::OnLoaded(const AdInfo& info) {
    _retryLoadBanner = 0;
    // A load is reported as a show because the slot displays its ad as soon as it has loaded.
    if (_mediatedBannerFormat == MediatedBannerFormat::MRec) eventTrackingService.MRecShow(info.adNetwork);
    else eventTrackingService.BannerShow(info.adNetwork);
    GameLogger::Log(GetBannerLogType() + " ads loaded");
}

void BannerAdManager::OnLoadFailed(const AdError& error) {
    CheckReloadBanner();
    if (_mediatedBannerFormat == MediatedBannerFormat::MRec) eventTrackingService.MRecLoadFail(std::to_string(error.code));
    else eventTrackingService.BannerLoadFail(std::to_string(error.code));
    GameLogger::LogWarning(
        fmt::format("{0} ad load failed with code {1} and message {2}", GetBannerLogType(), error.code, error.description));
}

void BannerAdManager::OnClicked(const AdInfo& info) {
    GameLogger::Log(GetBannerLogType() + " ad clicked");
    // The resume interstitial reads this shared flag after its half-second wait; finding it
    // raised, it lowers it and shows no ad. IsBannerClicked is separate and stays raised.
    AdService::isBannerClick = true;
    IsBannerClicked = true;
    if (_mediatedBannerFormat == MediatedBannerFormat::MRec) eventTrackingService.MRecClick(info.adNetwork);
    else eventTrackingService.BannerClick(info.adNetwork);
}

}  // namespace MainGame::Services::AdsService::Manager
