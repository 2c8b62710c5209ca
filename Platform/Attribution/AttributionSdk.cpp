/*
 * Journals the game's calls and decides which reports are accepted. Init and Start record the call
 * and pass it to the variant's DoInit and DoStart. SendEvent and LogRevenue ask Refusal for a
 * reason, journal the call with the outcome, and store the report only when there is no reason
 * against it.
 */
#include "Platform/Attribution/AttributionSdk.h"

#include <fmt/format.h>

#include "Engine/Log/Log.h"

namespace Platform::Attribution {
namespace {

nlohmann::json ToJson(const TextMap& map) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : map) j[k] = v;
    return j;
}

}  // namespace

std::string_view ToString(MediationKind kind) {
    switch (kind) {
    case MediationKind::Direct: return "Direct";
    case MediationKind::Mediation: return "Mediation";
    case MediationKind::OtherMediation: return "OtherMediation";
    }
    // Reached for a number outside the enumerators, which a cast can produce.
    return "unknown";
}

void AttributionSdk::Init(const std::string& devKey, const std::string& appId) {
    // The developer key is a secret of the deployment: only its length goes to the journal.
    Record("Init", {{"devKeyLength", devKey.size()}, {"appId", appId}});
    DoInit(devKey, appId);
}

void AttributionSdk::Start() {
    Record("Start");
    DoStart();
}

// The first reason found wins: absence, then missing initialisation, then, for revenue alone, the
// connector.
std::string AttributionSdk::Refusal(bool revenue) const {
    if (absent()) return "the attribution SDK is not available on this device";
    if (!initialized_) return "the SDK is not initialised";
    if (revenue && !adRevenueStarted_) return "the ad-revenue connector has not been started";
    return {};
}

void AttributionSdk::SendEvent(const std::string& name, const TextMap& values) {
    std::string refusal = Refusal(false);
    nlohmann::json args = {{"name", name}, {"values", ToJson(values)}, {"accepted", refusal.empty()}};
    if (!refusal.empty()) args["reason"] = refusal;
    Record("SendEvent", args);
    // A dropped event is not queued, so it stays lost even when the SDK initialises later.
    if (!refusal.empty()) {
        Engine::Log::Debug(fmt::format("Attribution: event '{}' dropped: {}", name, refusal));
        return;
    }
    events_.push_back({name, values});
}

void AttributionSdk::StartRevenueConnector() {
    Record("StartRevenueConnector");
    // Does not look at initialized_, so the connector may be started before or after
    // initialisation; on an absent SDK the flag stays false.
    if (!absent()) adRevenueStarted_ = true;
}

void AttributionSdk::LogRevenue(const std::string& monetizationNetwork, MediationKind mediation, double revenue,
                                  const std::string& currency, const TextMap& additional) {
    int kind = static_cast<int>(mediation);
    std::string refusal = Refusal(true);
    // The enum's underlying int can hold other numbers: a 4 from a cast is refused with "mediation
    // kind 4 is not 1, 2 or 3". A reason already given by Refusal is kept instead.
    if (refusal.empty() && (kind < 1 || kind > 3)) refusal = fmt::format("mediation kind {} is not 1, 2 or 3", kind);
    nlohmann::json args = {{"monetizationNetwork", monetizationNetwork}, {"mediation", kind}, {"revenue", revenue},
                           {"currency", currency}, {"additional", ToJson(additional)}, {"accepted", refusal.empty()}};
    if (!refusal.empty()) args["reason"] = refusal;
    Record("LogRevenue", args);
    if (!refusal.empty()) {
        Engine::Log::Debug(fmt::format("Attribution: ad revenue of {} dropped: {}", monetizationNetwork, refusal));
        return;
    }
    revenues_.push_back({monetizationNetwork, mediation, revenue, currency, additional});
}

}  // namespace Platform::Attribution
