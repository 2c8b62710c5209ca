// The ad network's collapsible banner, anchored to the bottom edge at the screen's full width:
// it shows itself as soon as it has loaded. Used in place of the mediated banner when the
// settings and the remote flag choose it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "MainGame/Services/AdsService/Manager/NetworkBannerAdManager.h"

namespace MainGame::Services::AdsService::Manager {

class CollapsibleBannerAdManager final : public NetworkBannerAdManager {
public:
    // Created on first use (with its view) and kept for the process.
    static CollapsibleBannerAdManager& Instance();
    // Tests only: drops the manager and its view; the next Instance() makes new ones.
    static void ResetInstance();

    std::string_view GetKeyRemoteEnable() const override;

    void CreateBannerView();
    // Loads a collapsible banner into the view, which shows it when loaded.
    void LoadAndShowBanner();
    void DisplayBanner();
    // Hides the view whatever the remote flag says.
    void HideBanner();
    // Ends the view for good: nothing makes a new one.
    void DestroyAllBanner();

protected:
    std::string LogType() const override { return "Banner"; }
    void Reload() override { LoadAndShowBanner(); }
    void ReportLoaded() override;
    void ReportLoadFailed(const std::string& code) override;
    void ReportClicked() override;
    void ReportPaid(const Platform::AdNetwork::AdValue& value) override;

private:
    CollapsibleBannerAdManager();

    inline static std::unique_ptr<CollapsibleBannerAdManager> _instance;
};

}  // namespace MainGame::Services::AdsService::Manager
