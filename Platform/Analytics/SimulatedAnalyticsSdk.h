// The analytics platform simulated from the device profile's "analytics" section: the
// dependency check answers the profile's status after its latency.
#pragma once

#include "Platform/Analytics/AnalyticsSdk.h"

namespace Platform::Analytics {

class SimulatedAnalyticsSdk final : public AnalyticsSdk {
public:
    explicit SimulatedAnalyticsSdk(DeviceContext& context) : AnalyticsSdk(context, false) {}

private:
    void DoCheck(AsyncResult<DependencyStatus> result) override {
        context_.After(context_.profile().analytics.checkLatency, [this, result] {
            DependencyStatus status =
                ParseDependencyStatus(context_.profile().analytics.status).value_or(DependencyStatus::Other);
            status_ = status;
            Notify("CheckAndFixDependenciesCompleted", {{"status", ToString(status)}});
            result.Resolve(status);
        });
    }
};

}  // namespace Platform::Analytics
