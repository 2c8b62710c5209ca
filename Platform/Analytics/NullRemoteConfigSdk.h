// The remote configuration of a device without the platform: installed defaults answer, and
// every fetch fails (kNotAvailable).
#pragma once

#include "Platform/Analytics/RemoteConfigSdk.h"

namespace Platform::RemoteConfig {

class NullRemoteConfigSdk final : public RemoteConfigSdk {
public:
    explicit NullRemoteConfigSdk(DeviceContext& context) : RemoteConfigSdk(context, true) {}

private:
    void DoFetch(FetchDone done) override {
        context_.After(0, [done = std::move(done)] {
            done(PlatformError{ErrorCode::kNotAvailable, "The remote configuration is not available on this device"}, {});
        });
    }
};

}  // namespace Platform::RemoteConfig
