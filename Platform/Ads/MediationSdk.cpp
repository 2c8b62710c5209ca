/*
 * Implements the public calls of the mediation SDK as a thin layer over virtual Do functions.
 * Commands are recorded first and then forwarded, so a call is on record even when the variant
 * behind it does nothing. The readiness questions work the other way round: the answer is computed
 * first and passed through Query. Consent, metadata and the manual loading flag are stored in this
 * base class, where the derived variants can read them.
 */
#include "Platform/Ads/MediationSdk.h"

namespace Platform::Mediation {

nlohmann::json ToJson(const AdInfo& info) {
    // The auction id is left out, so two ads that differ only in that id give the same JSON.
    return {{"adNetwork", info.adNetwork}, {"instanceName", info.instanceName}, {"adUnit", info.adUnit},
            {"revenue", info.revenue}};
}

nlohmann::json ToJson(const AdError& error) { return {{"code", error.code}, {"description", error.description}}; }

nlohmann::json ToJson(const Placement& placement) {
    return {{"name", placement.name}, {"rewardName", placement.rewardName}, {"rewardAmount", placement.rewardAmount}};
}

nlohmann::json ToJson(const std::optional<Impression>& impression) {
    // No impression still gives an object, with a null inside, so a reader can look up the key
    // without testing the outer type first.
    if (!impression) return {{"impression", nullptr}};
    nlohmann::json j = {{"adNetwork", impression->adNetwork},
                        {"instanceName", impression->instanceName},
                        {"adUnit", impression->adUnit},
                        {"placement", impression->placement}};
    // An unreported revenue becomes null, which keeps it apart from a reported 0. Both branches
    // are wrapped as json because the conditional operator needs a common type.
    j["revenue"] = impression->revenue ? nlohmann::json(*impression->revenue) : nlohmann::json(nullptr);
    return j;
}

std::string_view ToString(BannerPosition position) { return position == BannerPosition::Top ? "top" : "bottom"; }

void MediationSdk::SetConsent(bool consent) {
    Record("SetConsent", {{"consent", consent}});
    // Only stores the choice; nothing is forwarded to the variant.
    consent_ = consent;
}

void MediationSdk::SetMetaData(const std::string& key, const std::string& value) {
    Record("SetMetaData", {{"key", key}, {"value", value}});
    // Setting a key again replaces its value, so the map holds the latest value for each key,
    // while the record keeps every call.
    metaData_[key] = value;
}

void MediationSdk::SetManualRewardedLoading(bool manual) {
    Record("SetManualRewardedLoading", {{"manual", manual}});
    manualRewarded_ = manual;
}

void MediationSdk::Init(const std::string& appKey) {
    // The key is a secret of the deployment: the journal (and so the trace) only says it was given.
    Record("Init", {{"appKeyLength", appKey.size()}});
    // The variant gets the full key, whereas a key of 9 characters is recorded only as the number
    // 9.
    DoInit(appKey);
}

void MediationSdk::CheckIntegration() {
    Record("CheckIntegration");
    DoCheckIntegration();
}

void MediationSdk::LoadInterstitial() {
    Record("LoadInterstitial");
    DoLoadInterstitial();
}

bool MediationSdk::IsInterstitialReady() { return Query("IsInterstitialReady", DoIsInterstitialReady()); }

void MediationSdk::ShowInterstitial(const std::string& placement) {
    // A call without a placement is recorded with an empty string, the default argument.
    Record("ShowInterstitial", {{"placement", placement}});
    DoShowInterstitial(placement);
}

void MediationSdk::LoadRewarded() {
    Record("LoadRewarded");
    DoLoadRewarded();
}

bool MediationSdk::IsRewardedAvailable() {
    return Query("IsRewardedAvailable", DoIsRewardedAvailable());
}

void MediationSdk::ShowRewarded(const std::string& placement) {
    Record("ShowRewarded", {{"placement", placement}});
    DoShowRewarded(placement);
}

void MediationSdk::LoadBanner(const BannerSize& size, BannerPosition position, const std::string& placement) {
    // The name is BANNER for both the standard and the adaptive banner, so the adaptive flag is
    // recorded beside it to tell them apart.
    Record("LoadBanner", {{"size", size.Name()}, {"adaptive", size.IsAdaptive()}, {"position", ToString(position)},
                          {"placement", placement}});
    DoLoadBanner(size, position, placement);
}

void MediationSdk::DisplayBanner() {
    Record("DisplayBanner");
    DoDisplayBanner();
}

void MediationSdk::HideBanner() {
    Record("HideBanner");
    DoHideBanner();
}

void MediationSdk::DestroyBanner() {
    Record("DestroyBanner");
    DoDestroyBanner();
}

}  // namespace Platform::Mediation
