// The remote-configuration platform as the game calls it: install defaults (asynchronous),
// fetch the server's values and activate them (asynchronous, may fail: offline, or when the
// profile says so), and read a value by key at any time. A key reads its activated server
// value, else its installed default, else nothing (false, 0, 0.0, ""). The server's values and
// the fetch latency come from the device profile's "remoteConfig" section. The device's
// `remoteConfig()` is the simulation or, when the profile marks it absent, the null variant:
// defaults work, every fetch fails. As on a phone, the simulation keeps its activated values,
// and values fetched but not yet activated, in "remote-config.json" in the data folder: a
// later run starts with the last activated values active before any fetch, and the fetched
// ones waiting for Activate.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "Platform/Analytics/ConfigValue.h"
#include "Platform/Device/AsyncResult.h"
#include "Platform/Device/StandIn.h"
#include "Platform/Device/StoredFile.h"

namespace Platform::RemoteConfig {

namespace ErrorCode {
inline constexpr int kFetchFailed = 1;
inline constexpr int kNoConnection = 2;
inline constexpr int kNotAvailable = 99;
}  // namespace ErrorCode

using DefaultValue = std::variant<bool, int64_t, double, std::string>;

class RemoteConfigSdk : public StandIn {
public:
    using Values = std::map<std::string, std::string>;

    // Installs `defaults` (replacing earlier ones) in a later frame step.
    AsyncResult<> SetDefaults(const std::map<std::string, DefaultValue>& defaults);
    // Fetches the server's values and activates them; answers true when the activated values
    // changed.
    AsyncResult<bool> FetchAndActivate();
    // Fetches the server's values without activating them: they are kept (also for the next
    // run) until Activate makes them the active ones.
    AsyncResult<> Fetch();
    // Makes the last fetched values the active ones; answers true when that changed them
    // (false when nothing was fetched since the last activation).
    AsyncResult<bool> Activate();
    // Reading a key again while its value stays the same allocates nothing.
    ConfigValue GetValue(std::string_view key);

    // --- state, for tests ---
    const Values& defaults() const { return defaults_; }
    const Values& activeRemote() const { return active_; }
    // Fetched and not yet activated; none when there are none.
    const std::optional<Values>& fetchedRemote() const { return fetched_; }

    // The text of a default, as the platform keeps it.
    static std::string ToText(const DefaultValue& value);

protected:
    // The simulation starts with the values the data folder kept from the last run.
    RemoteConfigSdk(DeviceContext& context, bool absent);

    // What a fetch brings: the server's values, or the error it failed with.
    using FetchDone = std::function<void(std::optional<PlatformError> error, Values values)>;
    // Fetches in a later frame step and then calls `done` (from that step).
    virtual void DoFetch(FetchDone done) = 0;

    Values defaults_;
    Values active_;
    std::optional<Values> fetched_;

private:
    // Activates the fetched values; whether the active ones changed.
    bool ActivateFetched();
    void Keep();

    std::shared_ptr<ConfigValue::Reporter> reporter_;
    // Every key read so far, with what it read last.
    std::map<std::string, std::shared_ptr<const ConfigValue::Reading>, std::less<>> readings_;
    std::set<std::string> reported_;
    StoredFile stored_;
};

}  // namespace Platform::RemoteConfig
