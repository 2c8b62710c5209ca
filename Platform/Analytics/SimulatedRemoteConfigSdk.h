// The remote-configuration platform simulated from the device profile's "remoteConfig"
// section: a fetch answers after fetchLatency with the profile's server values, or fails when
// the profile says so or the device is offline.
#pragma once

#include "Platform/Analytics/RemoteConfigSdk.h"

namespace Platform::RemoteConfig {

class SimulatedRemoteConfigSdk final : public RemoteConfigSdk {
public:
    explicit SimulatedRemoteConfigSdk(DeviceContext& context) : RemoteConfigSdk(context, false) {}

private:
    void DoFetch(AsyncResult<bool> result) override {
        context_.After(context_.profile().remoteConfig.fetchLatency, [this, result] {
            const RemoteConfigProfile& p = context_.profile().remoteConfig;
            if (p.fetchFails || !context_.Online()) {
                PlatformError e = p.fetchFails ? PlatformError{ErrorCode::kFetchFailed, "The fetch failed"}
                                               : PlatformError{ErrorCode::kNoConnection, "No internet connection"};
                Notify("FetchAndActivateFailed", {{"code", e.code}, {"message", e.message}});
                result.Reject(e);
                return;
            }
            bool changed = active_ != p.values;
            active_ = p.values;
            Notify("FetchAndActivateCompleted", {{"changed", changed}, {"count", active_.size()}});
            result.Resolve(changed);
        });
    }
};

}  // namespace Platform::RemoteConfig
