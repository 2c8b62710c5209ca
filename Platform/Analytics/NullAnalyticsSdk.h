// The analytics platform of a device that does not have it: the dependency check answers
// Missing and no event is accepted.
#pragma once

#include "Platform/Analytics/AnalyticsSdk.h"

namespace Platform::Analytics {

class NullAnalyticsSdk final : public AnalyticsSdk {
public:
    explicit NullAnalyticsSdk(DeviceContext& context) : AnalyticsSdk(context, true) {}

private:
    void DoCheck(AsyncResult<DependencyStatus> result) override {
        Deliver(0, "CheckAndFixDependenciesCompleted", {{"status", ToString(DependencyStatus::Missing)}},
                [this, result] {
                    status_ = DependencyStatus::Missing;
                    result.Resolve(DependencyStatus::Missing);
                });
    }
};

}  // namespace Platform::Analytics
