/*
 * Forwards ad calls to the real facade and tells the checker when each begins and ends, so that
 * SDK calls made in between can be traced to it. Interstitial and rewarded callbacks are wrapped
 * to report the answer before passing it on. The facade and the checker are held by reference and
 * must outlive this object.
 */
#include "tools/soak/RecordingAdService.h"

namespace Soak {

using MainGame::Services::AdsService::Manager::RewardedState;

RecordingAdService::RecordingAdService(MainGame::Services::AdsService::IAdService& facade, AdRulesChecker& checker)
    : facade_(facade), checker_(checker) {}

// Callbacks still held by the facade see this and leave the checker alone, but still run the
// caller's action.
RecordingAdService::~RecordingAdService() { *alive_ = false; }

template <class F>
auto RecordingAdService::Other(F&& call) {
    checker_.BeginOther();
    // A void result cannot be stored, so it needs a branch of its own; the other keeps the value
    // until End has run.
    if constexpr (std::is_void_v<decltype(call())>) {
        call();
        checker_.End();
    } else {
        auto result = call();
        checker_.End();
        return result;
    }
}

void RecordingAdService::InitAdService() { Other([&] { facade_.InitAdService(); }); }
void RecordingAdService::LoadAds() { Other([&] { facade_.LoadAds(); }); }
void RecordingAdService::DisplayBanner() { Other([&] { facade_.DisplayBanner(); }); }
void RecordingAdService::HideBanner() { Other([&] { facade_.HideBanner(); }); }
void RecordingAdService::DisplayMRec() { Other([&] { facade_.DisplayMRec(); }); }
void RecordingAdService::HideMRec() { Other([&] { facade_.HideMRec(); }); }
bool RecordingAdService::IsBannerClicked() { return Other([&] { return facade_.IsBannerClicked(); }); }
void RecordingAdService::ResetBannerClicked() { Other([&] { facade_.ResetBannerClicked(); }); }
bool RecordingAdService::IsAvailableInter() { return Other([&] { return facade_.IsAvailableInter(); }); }
void RecordingAdService::DontShowResumeAds() { Other([&] { facade_.DontShowResumeAds(); }); }
bool RecordingAdService::IsAvailableRewarded() { return Other([&] { return facade_.IsAvailableRewarded(); }); }

void RecordingAdService::ShowResumeAds() {
    // The id is dropped because a resume call has no callback to report.
    checker_.Begin(RequestKind::Resume, "Resume");
    facade_.ShowResumeAds();
    checker_.End();
}

void RecordingAdService::ShowInter(const std::string& intersSource, std::function<void()> completeAction) {
    int id = checker_.Begin(RequestKind::Interstitial, intersSource);
    std::weak_ptr<bool> alive = alive_;
    AdRulesChecker* checker = &checker_;
    // The checker hears first because the action may ask for another ad: by then this request
    // counts as answered, and the new one does not mark it replaced.
    facade_.ShowInter(intersSource, [alive, checker, id, completeAction = std::move(completeAction)] {
        if (auto a = alive.lock(); a && *a) checker->Completed(id);
        if (completeAction) completeAction();
    });
    checker_.End();
}

void RecordingAdService::ShowReward(const std::string& rewardedType, std::function<void(RewardedState)> rewardedAction) {
    int id = checker_.Begin(RequestKind::Rewarded, rewardedType);
    std::weak_ptr<bool> alive = alive_;
    AdRulesChecker* checker = &checker_;
    // Ordered as in ShowInter, with the state handed on unchanged. It may run inside the
    // ShowReward call itself, which is why the id is taken beforehand.
    facade_.ShowReward(rewardedType, [alive, checker, id, rewardedAction = std::move(rewardedAction)](RewardedState state) {
        if (auto a = alive.lock(); a && *a) checker->Outcome(id, state);
        if (rewardedAction) rewardedAction(state);
    });
    checker_.End();
}

}  // namespace Soak
