// The attribution SDK of a device that does not have it: it never initialises, so every event
// and revenue report is dropped (and journaled as dropped).
#pragma once

#include "Platform/Attribution/AttributionSdk.h"

namespace Platform::Attribution {

class NullAttributionSdk final : public AttributionSdk {
public:
    explicit NullAttributionSdk(DeviceContext& context) : AttributionSdk(context, true) {}

private:
    void DoInit(const std::string&, const std::string&) override {}
    void DoStart() override {}
};

}  // namespace Platform::Attribution
