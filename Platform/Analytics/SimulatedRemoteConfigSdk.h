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
    void DoFetch(FetchDone done) override {
        context_.After(context_.profile().remoteConfig.fetchLatency, [this, done = std::move(done)] {
            const RemoteConfigProfile& p = context_.profile().remoteConfig;
            if (p.fetchFails) return done(PlatformError{ErrorCode::kFetchFailed, "The fetch failed"}, {});
            if (!context_.Online()) return done(PlatformError{ErrorCode::kNoConnection, "No internet connection"}, {});
            done(std::nullopt, p.values);
        });
    }
};

}  // namespace Platform::RemoteConfig
