#include "tools/soak/SoakPlayer.h"

#include <algorithm>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Platform/Device/Device.h"

namespace Soak {

using Platform::ItemKind;

SoakPlayer::SoakPlayer(Engine::Runtime& runtime, Platform::Device& device, uint64_t seed, Settings settings)
    : runtime_(runtime), device_(device), rng_(seed), settings_(settings) {}

// What the player means to do with a full-screen ad, and when.
void SoakPlayer::PlanFor(int id, int kind, double countdownLeft, double notBefore) {
    double now = std::max(runtime_.time().unscaledTime, notBefore);
    countdownLeft = std::max(0.0, countdownLeft - (now - runtime_.time().unscaledTime));
    Plan plan;
    double r = Uniform(0, 1);
    if (kind == static_cast<int>(ItemKind::RewardedVideo)) {
        if (r < 0.35) plan = {now + Uniform(0.3, 4), "watch"};
        else if (r < 0.6) plan = {now + Uniform(0.2, std::max(0.3, countdownLeft)), "close"};  // early: no reward
        else if (r < 0.85) plan = {now + std::max(0.0, countdownLeft) + Uniform(0.1, 3), "close"};  // the countdown ran out
        else plan = {now + Uniform(0.3, 4), "click"};
    } else {
        if (r < 0.8) plan = {now + Uniform(0.3, 7), "close"};
        else plan = {now + Uniform(0.3, 4), "click"};
    }
    plans_[id] = plan;
}

void SoakPlayer::BeforeStep() {
    double now = runtime_.time().unscaledTime;
    double dt = std::max(0.0, now - lastStep_);
    lastStep_ = now;

    // The full-screen ad on top, if any: each gets a plan when it comes, and a new one after a
    // click (the player is back from the advertiser's page and still has the ad to deal with).
    std::vector<int>& onScreen = onScreen_;
    onScreen.clear();
    for (const auto& item : device_.display().items()) {
        if (item.kind != ItemKind::Interstitial && item.kind != ItemKind::RewardedVideo && item.kind != ItemKind::AppOpenAd) continue;
        onScreen.push_back(item.id);
        if (!plans_.count(item.id)) PlanFor(item.id, static_cast<int>(item.kind), item.countdownEnd < 0 ? 0 : item.countdownEnd - now, now);
    }
    std::erase_if(plans_, [&](const auto& p) { return std::find(onScreen.begin(), onScreen.end(), p.first) == onScreen.end(); });
    for (int id : onScreen) {
        auto it = plans_.find(id);
        if (it == plans_.end() || now < it->second.at) continue;
        const Platform::ScreenItem* item = device_.display().Find(id);
        if (!item) continue;
        std::string action = it->second.action;
        bool offered = std::find(item->actions.begin(), item->actions.end(), action) != item->actions.end();
        if (!offered) action = "close";  // a watched video only closes
        ItemKind kind = item->kind;
        double countdown = item->countdownEnd < 0 ? 0 : item->countdownEnd - now;
        if (device_.Act(id, action)) ++counts_.actions[std::string(Platform::ToString(kind)) + " " + action];
        // After a click the player is on the advertiser's page for a while before the ad is
        // theirs to deal with again.
        if (action == "click") PlanFor(id, static_cast<int>(kind), countdown, now + device_.profile().awayAfterClick);
        else plans_.erase(id);
    }

    // Now and then a tap on a banner or medium rectangle, which takes the player out too.
    if (Chance(dt / settings_.meanSecondsBetweenBannerClicks)) {
        for (const auto& item : device_.display().items()) {
            if ((item.kind == ItemKind::Banner || item.kind == ItemKind::MediumRectangle) && item.visible) {
                int id = item.id;
                ItemKind kind = item.kind;
                if (device_.Act(id, "click")) ++counts_.actions[std::string(Platform::ToString(kind)) + " click"];
                break;
            }
        }
    }

    // The home button and back.
    if (away_ && now >= backAt_) ComeBack();
    else if (!away_ && Chance(dt / settings_.meanSecondsBetweenTrips)) {
        away_ = true;
        backAt_ = now + Uniform(0.5, 20);
        ++counts_.trips;
        runtime_.NotifyApplicationPause(true);
    }
}

void SoakPlayer::ComeBack() {
    if (!away_) return;
    away_ = false;
    runtime_.NotifyApplicationPause(false);
}

}  // namespace Soak
