// The remote-configuration platform as the game calls it: install defaults (asynchronous),
// fetch the server's values and activate them (asynchronous, may fail: offline, or when the
// profile says so), and read a value by key at any time. A key reads its activated server
// value, else its installed default, else nothing (false, 0, 0.0, ""). The server's values and
// the fetch latency come from the device profile's "remoteConfig" section. The device's
// `remoteConfig()` is the simulation or, when the profile marks it absent, the null variant:
// defaults work, every fetch fails.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "Platform/Analytics/ConfigValue.h"
#include "Platform/Device/AsyncResult.h"
#include "Platform/Device/StandIn.h"

namespace Platform::RemoteConfig {

namespace ErrorCode {
inline constexpr int kFetchFailed = 1;
inline constexpr int kNoConnection = 2;
inline constexpr int kNotAvailable = 99;
}  // namespace ErrorCode

using DefaultValue = std::variant<bool, int64_t, double, std::string>;

class RemoteConfigSdk : public StandIn {
public:
    // Installs `defaults` (replacing earlier ones) in a later frame step.
    AsyncResult<> SetDefaults(const std::map<std::string, DefaultValue>& defaults);
    // Answers true when the activated values changed.
    AsyncResult<bool> FetchAndActivate();
    // Reading a key again while its value stays the same allocates nothing.
    ConfigValue GetValue(std::string_view key);

    // --- state, for tests ---
    const std::map<std::string, std::string>& defaults() const { return defaults_; }
    const std::map<std::string, std::string>& activeRemote() const { return active_; }

    // The text of a default, as the platform keeps it.
    static std::string ToText(const DefaultValue& value);

protected:
    RemoteConfigSdk(DeviceContext& context, bool absent);

    virtual void DoFetch(AsyncResult<bool> result) = 0;

    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;

private:
    std::shared_ptr<ConfigValue::Reporter> reporter_;
    // Every key read so far, with what it read last.
    std::map<std::string, std::shared_ptr<const ConfigValue::Reading>, std::less<>> readings_;
    std::set<std::string> reported_;
};

}  // namespace Platform::RemoteConfig
