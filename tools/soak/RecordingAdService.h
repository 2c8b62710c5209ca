// The ad facade as the soak's screens call it: every call goes on to the real facade, and the
// checker hears each request enter and leave it and each completion or outcome come back, so
// that it can tell which SDK calls a request caused and whether its answer came once.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "MainGame/Services/AdsService/IAdService.h"
#include "tools/soak/AdRulesChecker.h"

namespace Soak {

class RecordingAdService final : public MainGame::Services::AdsService::IAdService {
public:
    // Both must outlive the recorder; an answer that comes after the recorder is gone still
    // reaches the caller, unrecorded.
    RecordingAdService(MainGame::Services::AdsService::IAdService& facade, AdRulesChecker& checker);
    ~RecordingAdService() override;
    RecordingAdService(const RecordingAdService&) = delete;
    RecordingAdService& operator=(const RecordingAdService&) = delete;

    void InitAdService() override;
    void LoadAds() override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DisplayMRec() override;
    void HideMRec() override;
    bool IsBannerClicked() override;
    void ResetBannerClicked() override;
    void ShowInter(const std::string& intersSource, std::function<void()> completeAction) override;
    bool IsAvailableInter() override;
    void DontShowResumeAds() override;
    void ShowResumeAds() override;
    bool IsAvailableRewarded() override;
    void ShowReward(const std::string& rewardedType,
                    std::function<void(MainGame::Services::AdsService::Manager::RewardedState)> rewardedAction) override;

private:
    template <class F>
    auto Other(F&& call);

    MainGame::Services::AdsService::IAdService& facade_;
    AdRulesChecker& checker_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Soak
