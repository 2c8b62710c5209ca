// The attribution SDK and its ad-revenue connector as the game calls them: initialise with the
// developer key and the application id, start, and after a while (the profile's initDelay, with
// an internet connection) the SDK is initialised; then it accepts named events with a text map,
// and, once the connector is started, ad revenue. Events and revenue sent earlier are dropped,
// as the journal notes. The device's `attribution()` is the simulation or the null variant,
// which never initialises.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Device/StandIn.h"

namespace Platform::Attribution {

using TextMap = std::map<std::string, std::string>;

// Where the revenue of an impression was mediated, as the connector counts it.
enum class MediationKind : int { Direct = 1, Mediation = 2, OtherMediation = 3 };

struct SentEvent {
    std::string name;
    TextMap values;
};

struct RevenueRecord {
    std::string monetizationNetwork;
    MediationKind mediation = MediationKind::Direct;
    double revenue = 0;
    std::string currency;
    TextMap additional;
};

class AttributionSdk : public StandIn {
public:
    // `devKey`: 22 letters and digits; another key leaves the SDK uninitialised (an error line).
    void Init(const std::string& devKey, const std::string& appId);
    void Start();
    bool IsInitialized() { return Query("IsInitialized", initialized_); }
    void SendEvent(const std::string& name, const TextMap& values);

    // --- the ad-revenue connector ---
    void StartRevenueConnector();
    void LogRevenue(const std::string& monetizationNetwork, MediationKind mediation, double revenue,
                      const std::string& currency, const TextMap& additional);

    // --- what the SDK accepted, for tests ---
    bool initialized() const { return initialized_; }
    bool adRevenueStarted() const { return adRevenueStarted_; }
    const std::vector<SentEvent>& sentEvents() const { return events_; }
    const std::vector<RevenueRecord>& revenues() const { return revenues_; }

protected:
    AttributionSdk(DeviceContext& context, bool absent) : StandIn(context, "attribution", absent) {}

    virtual void DoInit(const std::string& devKey, const std::string& appId) = 0;
    virtual void DoStart() = 0;

    bool initialized_ = false;
    bool adRevenueStarted_ = false;

private:
    // Why an event or a revenue report is dropped; empty when it is accepted.
    std::string Refusal(bool revenue) const;

    std::vector<SentEvent> events_;
    std::vector<RevenueRecord> revenues_;
};

std::string_view ToString(MediationKind kind);

}  // namespace Platform::Attribution
