// The ad enumerations. Member names are wire values: the tracking service reports them by name
// (ToString).
#pragma once

#include <string_view>

namespace MainGame::Services::AdsService::Manager {

// Skip and NotAvailable both end a request without a reward, so callers should test for Completed
// rather than for the absence of one of them.
enum class RewardedState { Completed = 0, Skip = 1, NotAvailable = 2 };
enum class AdsFailReason { NoFills = 0, NoInternet = 1, LowFPS = 2 };
enum class OpenAdsState { Loading = 0, ShowFailed = 1, ShowSuccess = 2 };
enum class MediatedBannerFormat { Banner = 0, MRec = 1 };

// The result views a string literal, so it stays valid for the whole run and can be kept without
// copying.
constexpr std::string_view ToString(RewardedState s) {
    switch (s) {
        case RewardedState::Completed: return "Completed";
        case RewardedState::Skip: return "Skip";
        case RewardedState::NotAvailable: return "NotAvailable";
    }
    // Reached only by a number outside the enumeration, for example one cast from 7. Leaving out a
    // default case lets compilers warn when a new member has no name here.
    return "";
}
constexpr std::string_view ToString(AdsFailReason r) {
    switch (r) {
        case AdsFailReason::NoFills: return "NoFills";
        case AdsFailReason::NoInternet: return "NoInternet";
        case AdsFailReason::LowFPS: return "LowFPS";
    }
    return "";
}
constexpr std::string_view ToString(OpenAdsState s) {
    switch (s) {
        case OpenAdsState::Loading: return "Loading";
        case OpenAdsState::ShowFailed: return "ShowFailed";
        case OpenAdsState::ShowSuccess: return "ShowSuccess";
    }
    return "";
}
// A new format needs a case here too, or it would be reported with an empty name.
constexpr std::string_view ToString(MediatedBannerFormat f) {
    switch (f) {
        case MediatedBannerFormat::Banner: return "Banner";
        case MediatedBannerFormat::MRec: return "MRec";
    }
    return "";
}

}  // namespace MainGame::Services::AdsService::Manager
