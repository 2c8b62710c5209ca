// The remote-configuration keys, in the order their defaults are installed.
#pragma once

#include <string_view>

namespace MainGame::Constants {

// Compile-time names shared by code that installs defaults and code that reads values, so both
// sides use one spelling. A member's text is the actual lookup key: changing it makes readers ask
// for a different remote value, while renaming the member changes nothing at run time.
struct ConfigConstants {
    static constexpr std::string_view KeyBannerEnabled = "banner_enabled";
    // The text cannot be derived from the member name here, so search for both when tracing a
    // flag.
    static constexpr std::string_view KeyCollapsibleBannerEnabled = "show_collap_ad";
    static constexpr std::string_view KeyMRecEnabled = "mrec_enabled";
    static constexpr std::string_view KeyIntersEnabled = "inters_enabled";
    static constexpr std::string_view KeyRewardedEnabled = "rewarded_enabled";
    static constexpr std::string_view KeyResumeAdsEnabled = "resume_ads";
    static constexpr std::string_view KeyAdsInterval = "ads_interval";
    static constexpr std::string_view KeyCollapsibleBannerReloadTime = "collapsible_reload_time";
    static constexpr std::string_view KeyMinFPSInters = "min_fps_inters";
    static constexpr std::string_view KeyRatingPopup = "rating_popup";
    static constexpr std::string_view KeyShowOpenAdsAdNetwork = "show_open_ads";
    static constexpr std::string_view KeyShowOpenAdsAdNetworkFirstOpen = "show_open_ads_first_open";
    // RegisterChannels reads this before it asks for the notification permission.
    static constexpr std::string_view KeyRemindNotificationEnabled = "remind_notification";
};

}  // namespace MainGame::Constants
