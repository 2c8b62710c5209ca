// The attribution SDK simulated from the device profile's "attribution" section: initialised
// initDelay seconds after Start, once the device is online.
#pragma once

#include "Platform/Attribution/AttributionSdk.h"

namespace Platform::Attribution {

class SimulatedAttributionSdk final : public AttributionSdk {
public:
    explicit SimulatedAttributionSdk(DeviceContext& context) : AttributionSdk(context, false) {}

private:
    void DoInit(const std::string& devKey, const std::string& appId) override;
    void DoStart() override;
    void TryToInitialise();

    bool configured_ = false;
    bool started_ = false;
};

}  // namespace Platform::Attribution
