// The mediation SDK's one banner slot at the bottom of the screen, holding a standard banner or
// an MREC at a time: switched between the two by destroying the one and loading the other.
// Reports loads, failures and clicks, raises the facade's banner-click flag, and reloads a
// failed banner up to four times, two seconds apart.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Task.h"
#include "MainGame/Services/AdsService/Manager/AdEnums.h"
#include "MainGame/Services/AdsService/Manager/AdManager.h"
#include "Platform/Ads/MediationTypes.h"

namespace MainGame::Services::AdsService::Manager {

class BannerAdManager final : public AdManager {
public:
    // Created on first use and kept for the process.
    static BannerAdManager& Instance();
    // Tests only: drops the manager (and its SDK handlers); the next Instance() makes a new one.
    static void ResetInstance();

    std::string_view GetKeyRemoteEnable() const override;

    // Listens to the SDK's banner notifications, only when "banner_enabled" is on at creation.
    void InitAdCallback();
    void LoadAndShowBanner();
    // Loads `format` into the slot, replacing what it held; the SDK shows it when loaded.
    void LoadAndShowMediatedBanner(MediatedBannerFormat format);
    void DisplayBanner();
    void HideBanner();
    void DisplayMRecBanner();
    void HideMRecBanner();
    // "mrec_enabled".
    bool IsEnableMRecBanner() const;
    void DestroyAllBanner();
    // The reload after a failed load.
    void CheckReloadBanner();
    // "MRec" when the slot holds an MREC, else "Banner".
    std::string GetBannerLogType() const;

    // The format of the ad last requested in the slot.
    MediatedBannerFormat MediatedFormat() const { return _mediatedBannerFormat; }
    // A banner or MREC of this manager was clicked (never lowered).
    bool IsBannerClicked = false;

private:
    BannerAdManager();

    Engine::Task<> ReloadAfterFailure();
    void OnLoaded(const Platform::Mediation::AdInfo& info);
    void OnLoadFailed(const Platform::Mediation::AdError& error);
    void OnClicked(const Platform::Mediation::AdInfo& info);

    inline static std::unique_ptr<BannerAdManager> _instance;
    int _retryLoadBanner = 0;
    MediatedBannerFormat _mediatedBannerFormat = MediatedBannerFormat::Banner;
};

}  // namespace MainGame::Services::AdsService::Manager
