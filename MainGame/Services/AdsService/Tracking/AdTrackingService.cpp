/*
 * Translates calls from the ad managers into named events with key and value lists, and hands them
 * to the Analytics and Attribution sinks. Revenue takes two ways in: TrackingNetworkAdPaidEvent
 * for the ad network's own values, and AdRevenuePaidEvent for impressions of the mediation SDK.
 * Both meet in ReportImpression, which sends one ad_impression and then passes the same amount to
 * attribution if that is available. Nothing is kept between calls, so events leave in the order in
 * which the callers make them.
 */
#include "MainGame/Services/AdsService/Tracking/AdTrackingService.h"

#include <map>

#include <fmt/format.h>

#include "MainGame/Services/AdsService/Tracking/TrackingSinks.h"
#include "MainGame/Services/AttributionService/AttributionService.h"

namespace MainGame::Services::AdsService::Tracking {

using AttributionService::AdRevenueSource;
using TrackingSinks::Analytics;
using TrackingSinks::Attribution;

namespace {

// The common end of both revenue paths. The value must already be in whole currency units, not
// micros, since it goes to analytics and attribution unchanged.
void ReportImpression(const std::string& platform, const std::string& source, const std::string& unitName,
                      const std::string& format, double value, AdRevenueSource revenueSource) {
    const std::string currency(AdTrackingService::Currency);
    // The list is flat and alternates key and value, so a new parameter has to be added as a pair.
    // The amount is passed as a number, unlike the text fields around it.
    Analytics("ad_impression", {"ad_platform", platform, "ad_source", source, "ad_unit_name", unitName, "ad_format", format,
                                "currency", currency, "value", value});
    // Revenue that comes before attribution is ready reaches analytics only.
    auto* attribution = AttributionService::AttributionService::instance.get();
    // The null test has to come first, as the instance may not exist yet. Attribution receives the
    // ad source but not the platform; revenueSource tells it which path the money came by.
    if (attribution && attribution->IsAvailable()) attribution->LogAdRevenue(source, revenueSource, value, currency, {});
}

// Gives both not_ready events the same wording for a reason, taken from Manager::ToString.
std::string Reason(Manager::AdsFailReason reason) { return std::string(Manager::ToString(reason)); }

}  // namespace

IAdTrackingService& AdTrackingService::Instance() {
    // A function-local static is built on the first call, and the language guarantees that it is
    // built once even if several threads call at the same time.
    static AdTrackingService instance;
    return instance;
}

void AdTrackingService::BannerShow(const std::string& adNetwork) { Analytics("banner_show", {"ads_network", adNetwork}); }
void AdTrackingService::BannerClick(const std::string& adNetwork) { Analytics("banner_click", {"ads_network", adNetwork}); }
// A failed banner load is reported under a show_fail name, as it is for MRec. Interstitial and
// rewarded ads have separate events for a failed load and a failed show.
void AdTrackingService::BannerLoadFail(const std::string& error) { Analytics("banner_show_fail", {"error", error}); }

void AdTrackingService::InterReady() {
    Analytics("inters_ready");
    Attribution("af_inters_api_called");
}
void AdTrackingService::InterCanShow(const std::string& intersSource) {
    Analytics("inters_can_show", {"source", intersSource});
    Attribution("af_inters_ad_eligible");
}
void AdTrackingService::InterNotReady(const std::string& intersSource, Manager::AdsFailReason reason) {
    Analytics("inters_not_ready", {"source", intersSource, "reason", Reason(reason)});
}
void AdTrackingService::InterLoadFailed(const std::string& errorCode, const std::string& message) {
    Analytics("inters_load_fail", {"error_code", errorCode, "message", message});
}
void AdTrackingService::InterShowFail(const std::string& intersSource, const std::string& adNetwork, const std::string& error) {
    Analytics("inters_show_fail", {"source", intersSource, "ads_network", adNetwork, "error", error});
}
void AdTrackingService::InterShow(const std::string& intersSource, const std::string& adNetwork) {
    Analytics("inters_show", {"source", intersSource, "ads_network", adNetwork});
    Attribution("af_inters_displayed");
}
void AdTrackingService::InterClose(const std::string& intersSource, const std::string& adNetwork) {
    Analytics("inters_close", {"source", intersSource, "ads_network", adNetwork});
}
void AdTrackingService::InterClick(const std::string& intersSource, const std::string& adNetwork) {
    Analytics("inters_click", {"source", intersSource, "ads_network", adNetwork});
}
// The count becomes part of the event name, so every count is an event of its own: 3 gives
// af_inters_displayed_3_times. Only attribution receives it.
void AdTrackingService::CountInterShow(int count) { Attribution(fmt::format("af_inters_displayed_{0}_times", count)); }
void AdTrackingService::InterClickToShow(const std::string& intersSource) {
    Analytics("inters_click_to_show", {"source", intersSource});
}

void AdTrackingService::RewardReady() {
    Analytics("rewarded_ready");
    Attribution("af_rewarded_api_called");
}
void AdTrackingService::RewardedLoadFailed(const std::string& errorCode, const std::string& message) {
    Analytics("rewarded_load_fail", {"error_code", errorCode, "message", message});
}
void AdTrackingService::RewardClickToShow(const std::string& rewardedType, const std::string& adsNetwork) {
    Analytics("rewarded_click_to_show", {"type", rewardedType, "ads_network", adsNetwork});
    Attribution("af_rewarded_ad_eligible");
}
// RewardedAdManager sends this when a request finds no video to show: NoFills if the internet is
// available, NoInternet otherwise.
void AdTrackingService::RewardNotReady(const std::string& rewardedType, Manager::AdsFailReason reason) {
    Analytics("rewarded_not_ready", {"type", rewardedType, "reason", Reason(reason)});
}
void AdTrackingService::RewardShow(const std::string& rewardedType, const std::string& /*adsNetwork*/) {
    Analytics("rewarded_show", {"type", rewardedType});
    Attribution("af_rewarded_ad_displayed");
}
// The type is accepted for the interface but not sent; the event carries the error alone.
void AdTrackingService::RewardShowFail(const std::string& /*rewardedType*/, const std::string& error) {
    Analytics("rewarded_show_fail", {"error", error});
}
void AdTrackingService::RewardClick(const std::string& rewardedType, const std::string& /*adsNetwork*/) {
    Analytics("rewarded_click", {"type", rewardedType});
}
void AdTrackingService::RewardComplete(const std::string& rewardedType, const std::string& /*adsNetwork*/) {
    Analytics("rewarded_complete", {"type", rewardedType});
}
// RewardedAdManager calls this once its wait for the reward has run out. A reward that arrives
// later still sends rewarded_complete, so one video can produce both events.
void AdTrackingService::RewardSkip(const std::string& rewardedType) { Analytics("rewarded_skip", {"type", rewardedType}); }

void AdTrackingService::MRecShow(const std::string& adNetwork) { Analytics("mrec_show", {"ads_network", adNetwork}); }
void AdTrackingService::MRecClick(const std::string& adNetwork) { Analytics("mrec_click", {"ads_network", adNetwork}); }
void AdTrackingService::MRecLoadFail(const std::string& error) { Analytics("mrec_show_fail", {"error", error}); }

// The three wrappers for paid events differ only in their label, which ends up as both the unit
// name and the format of the impression. They pass the pointer on untested; the null check is in
// TrackingNetworkAdPaidEvent.
void AdTrackingService::MRecAdPaidEvent(const Platform::AdNetwork::AdValue* adInfo) { TrackingNetworkAdPaidEvent("MRec", adInfo); }
void AdTrackingService::OpenAdPaidEvent(const Platform::AdNetwork::AdValue* adInfo) { TrackingNetworkAdPaidEvent("Open Ads", adInfo); }
void AdTrackingService::CollapsibleBannerAdPaidEvent(const Platform::AdNetwork::AdValue* adInfo) {
    TrackingNetworkAdPaidEvent("Collapsible Banner", adInfo);
}

void AdTrackingService::TrackingNetworkAdPaidEvent(const std::string& adType, const Platform::AdNetwork::AdValue* adValue) {
    if (!adValue) return;
    // The value's own currency code is not read: revenue is reported in USD.
    const double value = static_cast<double>(adValue->valueMicros) / 1'000'000.0;
    const std::string network(AdNetworkName);
    // The network is both platform and source here, since no mediation stands between. For
    // example, an MRec value of 12,500 micros is reported as 0.0125 with MRec as unit name and
    // format.
    ReportImpression(network, network, adType, adType, value, AdRevenueSource::Network);
}

void AdTrackingService::AdRevenuePaidEvent(const Platform::Mediation::Impression* impression) {
    if (!impression) return;
    // Here platform and source differ: the mediation name is the platform and the network that
    // served the ad is the source. Revenue is not scaled, unlike the micros above. An impression
    // without revenue is still reported, with the value 0.0.
    ReportImpression(std::string(MediationName), impression->adNetwork, impression->instanceName, impression->adUnit,
                     impression->revenue.value_or(0.0), AdRevenueSource::Mediation);
}

}  // namespace MainGame::Services::AdsService::Tracking
