// The remote configuration of a device without the platform: installed defaults answer, and
// every fetch fails (kNotAvailable).
#pragma once

#include "Platform/Analytics/RemoteConfigSdk.h"

namespace Platform::RemoteConfig {

class NullRemoteConfigSdk final : public RemoteConfigSdk {
public:
    explicit NullRemoteConfigSdk(DeviceContext& context) : RemoteConfigSdk(context, true) {}

private:
    void DoFetch(AsyncResult<bool> result) override {
        PlatformError e{ErrorCode::kNotAvailable, "The remote configuration is not available on this device"};
        Deliver(0, "FetchAndActivateFailed", {{"code", e.code}, {"message", e.message}}, [result, e] { result.Reject(e); });
    }
};

}  // namespace Platform::RemoteConfig
