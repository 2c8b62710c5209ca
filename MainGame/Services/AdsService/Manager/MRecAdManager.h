// The ad network's medium rectangle at the bottom edge, used for MRECs when the settings say
// so: loaded hidden, and shown only when a screen displays it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "MainGame/Services/AdsService/Manager/NetworkBannerAdManager.h"

namespace MainGame::Services::AdsService::Manager {

class MRecAdManager final : public NetworkBannerAdManager {
public:
    // Created on first use (with its view) and kept for the process.
    static MRecAdManager& Instance();
    // Tests only: drops the manager and its view; the next Instance() makes new ones.
    static void ResetInstance();

    std::string_view GetKeyRemoteEnable() const override;

    void CreateBannerView();
    // Loads an MREC into the view and keeps it hidden.
    void LoadMRec();
    void DisplayMRecBanner();
    // Hides the view whatever the remote flag says.
    void HideMRecBanner();
    // Ends the view for good: nothing makes a new one.
    void DestroyAllMRecBanner();

protected:
    std::string LogType() const override { return "MRec"; }
    void Reload() override { LoadMRec(); }
    void ReportLoaded() override;
    void ReportLoadFailed(const std::string& code) override;
    void ReportClicked() override;
    void ReportPaid(const Platform::AdNetwork::AdValue& value) override;

private:
    MRecAdManager();

    inline static std::unique_ptr<MRecAdManager> _instance;
};

}  // namespace MainGame::Services::AdsService::Manager
