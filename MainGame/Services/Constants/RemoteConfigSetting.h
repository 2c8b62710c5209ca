// The authored defaults of the remote configuration, a data asset loaded by the name
// "RemoteConfigSetting". Each field is the default of one built-in key (ConfigConstants, in
// the same order); GameConfig adds string defaults under keys of the game's own. A field the
// asset leaves out keeps the value below.
#pragma once

#include <cstdint>
#include <vector>

#include "MainGame/Services/Constants/Field.h"

namespace MainGame::Constants {

struct RemoteConfigSetting {
    bool BannerEnabled = true;
    bool CollapsibleBannerEnabled = false;
    bool MRecEnabled = false;
    bool IntersEnabled = true;
    bool RewardedEnabled = true;
    bool ResumeAdsEnabled = true;
    int64_t AdsInterval = 30;                  // seconds
    int64_t CollapsibleBannerReloadTime = 30;  // seconds
    int64_t MinFPSInters = 0;                  // frames per second
    bool RatingPopup = true;
    bool ShowOpenAdsAdNetwork = true;
    bool ShowOpenAdsAdNetworkFirstOpen = false;
    bool EnableRemindNotification = true;
    std::vector<Field> GameConfig;

    static constexpr const char* kResourceName = "RemoteConfigSetting";

    template <class V>
    void Visit(V& v) {
        v("BannerEnabled", BannerEnabled);
        v("CollapsibleBannerEnabled", CollapsibleBannerEnabled);
        v("MRecEnabled", MRecEnabled);
        v("IntersEnabled", IntersEnabled);
        v("RewardedEnabled", RewardedEnabled);
        v("ResumeAdsEnabled", ResumeAdsEnabled);
        v("AdsInterval", AdsInterval);
        v("CollapsibleBannerReloadTime", CollapsibleBannerReloadTime);
        v("MinFPSInters", MinFPSInters);
        v("RatingPopup", RatingPopup);
        v("ShowOpenAdsAdNetwork", ShowOpenAdsAdNetwork);
        v("ShowOpenAdsAdNetworkFirstOpen", ShowOpenAdsAdNetworkFirstOpen);
        v("EnableRemindNotification", EnableRemindNotification);
        v("GameConfig", GameConfig);
    }
};

}  // namespace MainGame::Constants
