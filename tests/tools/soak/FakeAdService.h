// A small ad facade of the tests' own, straight on the mediation stand-in, that keeps every rule
// the soak checks, with switches that each break one of them: the soak must see every break.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "MainGame/Services/AdsService/IAdService.h"
#include "Platform/Device/Device.h"
#include "tools/soak/SoakRun.h"

namespace Testing {

using MainGame::Services::AdsService::Manager::RewardedState;

struct FakeFaults {
    bool interCompletionTwice = false;       // the close calls the completion twice
    bool interForgetsFailedShow = false;     // a failed show drops the completion
    bool interFlagStaysUp = false;           // a failed show leaves IsShowingAds raised
    bool interSilentWhenNotReady = false;    // no ad ready: no completion
    bool rewardTakesOverPending = false;     // a request while a video is out takes over its outcome
    bool rewardCompletesAlways = false;      // the close delivers Completed, reward or not
    bool rewardFlagStaysUp = false;          // IsShowingAds stays raised after the outcome
    bool rewardIgnoresInterstitial = false;  // shows a video while an interstitial is out
};

class FakeAdService final : public MainGame::Services::AdsService::IAdService {
public:
    FakeAdService(Engine::Runtime& runtime, Platform::Device& device, FakeFaults faults)
        : runtime_(runtime), m_(device.mediation()), online_([&runtime] {
              return runtime.app().internetReachability != Engine::NetworkReachability::NotReachable;
          }),
          faults_(faults) {
        Listen(m_.onInterstitialShowFailed, [this](const auto&, const auto&) { InterEnded(false); });
        Listen(m_.onInterstitialClosed, [this](const auto&) { InterEnded(true); });
        // A reward counts for the video it was granted for: one that comes late, after its
        // video's outcome, must not count for the next video.
        Listen(m_.onRewardedOpened, [this](const auto& ad) { videoAuction_ = ad.auctionId; });
        Listen(m_.onRewardGranted, [this](const auto&, const auto& ad) { granted_ = granted_ || ad.auctionId == videoAuction_; });
        Listen(m_.onRewardedShowFailed, [this](const auto&, const auto&) {
            Deliver(RewardedState::NotAvailable);
            m_.LoadRewarded();
        });
        Listen(m_.onRewardedClosed, [this](const auto&) {
            m_.LoadRewarded();
            if (faults_.rewardCompletesAlways) return Deliver(RewardedState::Completed);
            WaitForReward(++waitGeneration_, 0);
        });
        Listen(m_.onBannerClicked, [this](const auto&) { bannerClicked_ = true; });
    }
    ~FakeAdService() override {
        *alive_ = false;
        for (auto& off : unlisten_) off();
    }

    bool interShowing() const { return interShowing_; }
    bool rewardedShowing() const { return rewardedShowing_; }

    void InitAdService() override {
        m_.SetConsent(true);
        m_.SetManualRewardedLoading(true);
        m_.Init("a1b2c3d4e");
    }
    void LoadAds() override {
        m_.LoadInterstitial();
        m_.LoadRewarded();
        m_.LoadBanner(Platform::Mediation::BannerSize::Banner(), Platform::Mediation::BannerPosition::Bottom);
    }
    void DisplayBanner() override { m_.DisplayBanner(); }
    void HideBanner() override { m_.HideBanner(); }
    void DisplayMRec() override {
        m_.DestroyBanner();
        m_.LoadBanner(Platform::Mediation::BannerSize::Rectangle(), Platform::Mediation::BannerPosition::Bottom);
    }
    void HideMRec() override { m_.HideBanner(); }
    bool IsBannerClicked() override { return bannerClicked_; }
    void ResetBannerClicked() override { bannerClicked_ = false; }
    bool IsAvailableInter() override { return !interShowing_ && !rewardedShowing_ && m_.IsInterstitialReady(); }
    void DontShowResumeAds() override { dontResume_ = true; }
    bool IsAvailableRewarded() override { return m_.IsRewardedAvailable(); }

    void ShowInter(const std::string& placement, std::function<void()> done) override {
        if (interShowing_ || rewardedShowing_) {
            // The newer request takes the place of a pending completion and goes on at once.
            pending_ = std::move(done);
            ResumeToGame();
            return;
        }
        if (!m_.IsInterstitialReady()) {
            if (!faults_.interSilentWhenNotReady && done) done();
            m_.LoadInterstitial();
            return;
        }
        pending_ = std::move(done);
        interShowing_ = true;
        m_.ShowInterstitial(placement);
    }

    void ShowResumeAds() override {
        if (interShowing_) return;
        if (dontResume_) {
            dontResume_ = false;
            return;
        }
        if (rewardedShowing_ || bannerClicked_ || !m_.IsInterstitialReady()) {
            bannerClicked_ = false;
            return;
        }
        pending_ = nullptr;
        interShowing_ = true;
        m_.ShowInterstitial("Resume");
    }

    void ShowReward(const std::string& placement, std::function<void(RewardedState)> done) override {
        if ((rewardedShowing_ && !faults_.rewardTakesOverPending) || (interShowing_ && !faults_.rewardIgnoresInterstitial)) {
            if (done) done(RewardedState::NotAvailable);
            return;
        }
        rewardAction_ = std::move(done);
        if (!online_() || !m_.IsRewardedAvailable()) {
            m_.LoadRewarded();
            Deliver(RewardedState::NotAvailable);
            return;
        }
        granted_ = false;
        videoAuction_.clear();
        ++waitGeneration_;  // a wait of an earlier video no longer answers
        rewardedShowing_ = true;
        m_.ShowRewarded(placement);
    }

private:
    template <class E, class F>
    void Listen(E& event, F handler) {
        int id = event.Add(handler);
        unlisten_.push_back([&event, id] { event.Remove(id); });
    }

    void ResumeToGame() {
        auto done = std::move(pending_);
        pending_ = nullptr;
        if (done) done();
    }

    void InterEnded(bool closed) {
        interShowing_ = !closed && faults_.interFlagStaysUp;
        auto done = pending_;
        if (!closed && faults_.interForgetsFailedShow) pending_ = nullptr;
        ResumeToGame();
        if (closed && faults_.interCompletionTwice && done) done();
        m_.LoadInterstitial();
    }

    void Deliver(RewardedState state) {
        auto action = rewardAction_;
        // With the takeover fault the callback stays for the next outcome, as a manager that lets a second request replace the first would do.
        if (!faults_.rewardTakesOverPending) rewardAction_ = nullptr;
        if (!faults_.rewardFlagStaysUp) rewardedShowing_ = false;
        if (action) action(state);
    }

    // The reward may come a little after the close: 20 looks, 0.1 s apart.
    void WaitForReward(int generation, int looks) {
        std::weak_ptr<bool> alive = alive_;
        runtime_.scheduler().After(0.1, false, [this, alive, generation, looks] {
            if (auto a = alive.lock(); !a || !*a) return;
            if (generation != waitGeneration_ && !faults_.rewardTakesOverPending) return;
            if (granted_) return Deliver(RewardedState::Completed);
            if (looks + 1 >= 20) return Deliver(RewardedState::Skip);
            WaitForReward(generation, looks + 1);
        });
    }

    Engine::Runtime& runtime_;
    Platform::Mediation::MediationSdk& m_;
    std::function<bool()> online_;
    FakeFaults faults_;
    std::vector<std::function<void()>> unlisten_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::function<void()> pending_;
    std::function<void(RewardedState)> rewardAction_;
    bool interShowing_ = false, rewardedShowing_ = false, granted_ = false, bannerClicked_ = false, dontResume_ = false;
    int waitGeneration_ = 0;
    std::string videoAuction_;
};

// The fake as the soak makes it.
inline Soak::FacadeMaker FakeMaker(FakeFaults faults) {
    return [faults](Engine::Runtime& runtime, Platform::Device& device) {
        auto fake = std::make_shared<FakeAdService>(runtime, device, faults);
        Soak::SoakFacade facade;
        facade.service = fake.get();
        FakeAdService* f = fake.get();
        facade.flags.interstitial = [f] { return f->interShowing(); };
        facade.flags.rewarded = [f] { return f->rewardedShowing(); };
        facade.keep = fake;
        return facade;
    };
}

}  // namespace Testing
