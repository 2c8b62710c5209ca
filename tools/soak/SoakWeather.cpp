/*
 * Changes the simulated device at random moments during a soak run. BeforeStep first ends an
 * outage that is due, then, once the next change is due, lets Change draw one of ten cases. Change
 * writes straight into the device's profile, except that an outage goes to the runtime's app and
 * lasts until its own end time. All draws come from one seeded generator, so adding or reordering
 * a draw alters what follows for the same seed.
 */
#include "tools/soak/SoakWeather.h"

#include "Engine/Core/Runtime.h"
#include "Platform/Device/Device.h"

namespace Soak {

SoakWeather::SoakWeather(Engine::Runtime& runtime, Platform::Device& device, uint64_t seed, Settings settings)
    : runtime_(runtime), device_(device), rng_(seed), settings_(settings) {
    // An absolute time on the unscaled clock, counted from zero: with the default limits the first
    // change is due between 10 and 45.
    nextChange_ = Uniform(settings_.minSecondsBetweenChanges, settings_.maxSecondsBetweenChanges);
}

void SoakWeather::SetOnline(bool online) {
    runtime_.app().internetReachability =
        online ? Engine::NetworkReachability::ReachableViaCarrierDataNetwork : Engine::NetworkReachability::NotReachable;
}

void SoakWeather::Reconnect() {
    // A negative time means the connection is up, so a second call does nothing.
    if (onlineAgainAt_ < 0) return;
    onlineAgainAt_ = -1;
    SetOnline(true);
}

void SoakWeather::BeforeStep() {
    double now = runtime_.time().unscaledTime;
    if (onlineAgainAt_ >= 0 && now >= onlineAgainAt_) Reconnect();
    if (now < nextChange_) return;
    // Counted from now, not from the old due time, so one long step brings one change and not a
    // burst to catch up.
    nextChange_ = now + Uniform(settings_.minSecondsBetweenChanges, settings_.maxSecondsBetweenChanges);
    Change();
}

void SoakWeather::Change() {
    Platform::DeviceProfile& p = device_.profile();
    Platform::AdFormatProfile* formats[] = {&p.mediation.interstitial, &p.mediation.rewarded, &p.mediation.banner,
                                            &p.mediation.mrec,         &p.adNetwork.banner,     &p.adNetwork.mrec};
    Platform::AdFormatProfile* fullScreen[] = {&p.mediation.interstitial, &p.mediation.rewarded};
    // Ten equal chances; a kind with two cases comes up 20 percent of the time, the others 10.
    switch (std::uniform_int_distribution<int>(0, 9)(rng_)) {
        case 0:
            Pick(formats)->fill = Chance(0.2) ? 0.0 : Uniform(0.3, 1.0);
            ++changes_["fill"];
            break;
        case 1:
            Pick(formats)->latency = Uniform(0.0, 4.0);
            ++changes_["latency"];
            break;
        case 2:
        case 3:
            // The troubled device starts with every interstitial failing to show; it has its
            // good spells too.
            Pick(fullScreen)->showFails = Chance(0.35);
            ++changes_["show failures"];
            break;
        case 4: {
            // Mostly a reward that comes in time; now and then one after the two seconds the
            // game waits for it, or none.
            double r = Uniform(0, 1);
            // 45 percent before the close, 40 after it, 15 never: r = 0.6 gives afterClose.
            p.mediation.reward.timing = r < 0.45 ? "beforeClose" : r < 0.85 ? "afterClose" : "never";
            p.mediation.reward.delay = Chance(0.7) ? Uniform(0.0, 1.8) : Uniform(2.2, 4.0);
            p.mediation.reward.videoLength = Uniform(1.0, 8.0);
            ++changes_["reward timing"];
            break;
        }
        case 5:
            Pick(fullScreen)->autoClose = Chance(0.6) ? -1.0 : Uniform(0.5, 12.0);
            ++changes_["auto-close"];
            break;
        case 6:
            // A draw during an outage is spent without effect: it neither lengthens the outage nor
            // counts as a change.
            if (onlineAgainAt_ < 0) {
                SetOnline(false);
                onlineAgainAt_ = runtime_.time().unscaledTime + Uniform(3, 40);
                ++changes_["connection lost"];
            }
            break;
        case 7:
            p.clickLeavesApplication = Chance(0.75);
            p.awayAfterClick = Uniform(0.3, 5.0);
            ++changes_["ad clicks"];
            break;
        case 8:
        case 9: {
            // What the server says, and whether the fetch gets through.
            static const char* const intervals[] = {"0", "5", "15", "30", "45"};
            // Pick takes every entry with equal chance, so a repeated value is a weight: "0" comes
            // up half the time.
            static const char* const fps[] = {"0", "0", "30", "61"};
            static const char* const banner[] = {"true", "true", "false", "sometimes"};
            auto& v = p.remoteConfig.values;
            v["inters_enabled"] = Chance(0.9) ? "true" : "false";
            v["rewarded_enabled"] = Chance(0.9) ? "true" : "false";
            v["resume_ads"] = Chance(0.8) ? "true" : "false";
            v["ads_interval"] = Pick(intervals);
            v["min_fps_inters"] = Pick(fps);
            v["banner_enabled"] = Pick(banner);
            v["mrec_enabled"] = Chance(0.7) ? "true" : "false";
            v["show_collap_ad"] = Chance(0.5) ? "true" : "false";
            // Set before the fetch below, which would otherwise start under the previous draw's
            // luck.
            p.remoteConfig.fetchFails = Chance(0.3);
            device_.remoteConfig().FetchAndActivate();
            ++changes_["remote values"];
            break;
        }
    }
}

}  // namespace Soak
