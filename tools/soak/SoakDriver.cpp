/*
 * Stands in for the game's screens by drawing a weighted facade call on random frames and making
 * it, with some answers leading to a further call from inside their callback. Setup has to come
 * first: until it hands over a facade, both the frame handler and the pause handler do nothing.
 * One seeded generator makes the choices, so adding, dropping or moving a draw changes the rest of
 * a run with the same seed. Calls are tallied just before they are made, so the tally also holds
 * requests still waiting for an answer.
 */
#include "tools/soak/SoakDriver.h"

#include <array>
#include <string_view>

#include "Engine/Core/Runtime.h"

namespace Soak {

using MainGame::Services::AdsService::Manager::RewardedState;

namespace {

// The placements the screens pass.
constexpr std::array<const char*, 7> kInterPlacements = {"PlayGame", "Chapter2", "QuitGame", "Afk", "Resume", "GameWin", "GameLose"};
constexpr std::array<const char*, 3> kRewardPlacements = {"Chapter2", "CashBonus", "SkipGame"};

enum class Call {
    ShowInter, ShowReward, ShowResumeAds, DontShowResumeAds, DisplayBanner, HideBanner, DisplayMRec, HideMRec, LoadAds,
    IsAvailableInter, IsAvailableRewarded, IsBannerClicked, ResetBannerClicked,
};

// How often each call comes, in parts of the whole: mostly the full-screen requests whose
// answers are checked, then the banners that screens switch as they open and close.
struct Weighted {
    Call call;
    int weight;
};
// The weights are relative and need not reach 100: they add up to 96, so ShowInter comes 30 times
// in 96, about 31%. A new call needs an enumerator, a row here with the array size raised, and a
// case in OneRequest.
constexpr std::array<Weighted, 13> kCalls = {{{Call::ShowInter, 30},
                                              {Call::ShowReward, 26},
                                              {Call::ShowResumeAds, 4},
                                              {Call::DontShowResumeAds, 3},
                                              {Call::DisplayBanner, 6},
                                              {Call::HideBanner, 6},
                                              {Call::DisplayMRec, 5},
                                              {Call::HideMRec, 5},
                                              {Call::LoadAds, 3},
                                              {Call::IsAvailableInter, 2},
                                              {Call::IsAvailableRewarded, 2},
                                              {Call::IsBannerClicked, 2},
                                              {Call::ResetBannerClicked, 2}}};

}  // namespace

void SoakDriver::Setup(MainGame::Services::AdsService::IAdService& ads, uint64_t seed, Settings settings) {
    ads_ = &ads;
    rng_.seed(seed);
    settings_ = settings;
}

// Turns the mean gap into a chance per frame, so the request rate does not depend on the frame
// rate. With a delta of 1/30 s and a mean of 2.5 s the chance is about 0.013 a frame.
void SoakDriver::Update() {
    if (!ads_) return;
    double dt = Engine::Runtime::Current().time().deltaTime;
    if (!Chance(dt / settings_.meanSecondsBetweenRequests)) return;
    OneRequest();
    if (Chance(settings_.secondRequestChance)) OneRequest();
}

// Acts on the return only; going to the background asks for nothing. The request counts both as a
// resume and as a facade call.
void SoakDriver::OnApplicationPause(bool paused) {
    if (paused || !ads_) return;
    ++counts_.resumes;
    ++counts_.calls;
    ads_->ShowResumeAds();
}

void SoakDriver::OneRequest() {
    int total = 0;
    for (const auto& c : kCalls) total += c.weight;
    // Both bounds are inclusive, hence total - 1. The loop then takes off each weight it passes: a
    // pick of 57 becomes 27 after ShowInter and 1 after ShowReward, which is below 4, so it lands
    // on ShowResumeAds.
    int pick = std::uniform_int_distribution<int>(0, total - 1)(rng_);
    Call call = kCalls.back().call;
    for (const auto& c : kCalls) {
        if (pick < c.weight) {
            call = c.call;
            break;
        }
        pick -= c.weight;
    }
    ++counts_.calls;
    switch (call) {
        case Call::ShowInter: {
            auto placement = kInterPlacements[std::uniform_int_distribution<size_t>(0, kInterPlacements.size() - 1)(rng_)];
            // Once the game goes on, the next screen often switches the banner for an MREC, or
            // back, from inside the completion.
            int next = std::uniform_int_distribution<int>(0, 4)(rng_);
            // The completion may run after this component is destroyed, so it holds a Ref and
            // checks it instead of capturing a bare this. Of the five values of next, 0 shows the
            // MREC, 1 the banner, and 2 to 4 do nothing. It is drawn before the request, so the
            // time of the answer does not shift the generator.
            Engine::Ref<SoakDriver> self(this);
            ads_->ShowInter(placement, [self, next] {
                SoakDriver* driver = self.get();
                if (!driver || next > 1) return;
                ++driver->counts_.calls;
                if (next == 0) driver->ads_->DisplayMRec();
                else driver->ads_->DisplayBanner();
            });
            break;
        }
        case Call::ShowReward: {
            auto placement = kRewardPlacements[std::uniform_int_distribution<size_t>(0, kRewardPlacements.size() - 1)(rng_)];
            bool fallback = Chance(settings_.fallbackChance);
            // An outcome may come after the screen is gone; it then falls back to nothing.
            Engine::Ref<SoakDriver> self(this);
            ads_->ShowReward(placement, [self, fallback](RewardedState state) {
                SoakDriver* driver = self.get();
                if (state != RewardedState::NotAvailable || !fallback || !driver) return;
                ++driver->counts_.fallbacks;
                ++driver->counts_.calls;
                // This request passes an empty completion, so the chain ends here and a fallback
                // cannot set off another.
                driver->ads_->ShowInter("PlayGame", [] {});
            });
            break;
        }
        case Call::ShowResumeAds: ads_->ShowResumeAds(); break;
        case Call::DontShowResumeAds: ads_->DontShowResumeAds(); break;
        case Call::DisplayBanner: ads_->DisplayBanner(); break;
        case Call::HideBanner: ads_->HideBanner(); break;
        case Call::DisplayMRec: ads_->DisplayMRec(); break;
        case Call::HideMRec: ads_->HideMRec(); break;
        case Call::LoadAds: ads_->LoadAds(); break;
        // The answers of the query calls are dropped; making the call at a random moment is all
        // that is wanted of them.
        case Call::IsAvailableInter: ads_->IsAvailableInter(); break;
        case Call::IsAvailableRewarded: ads_->IsAvailableRewarded(); break;
        case Call::IsBannerClicked: ads_->IsBannerClicked(); break;
        case Call::ResetBannerClicked: ads_->ResetBannerClicked(); break;
    }
}

}  // namespace Soak
