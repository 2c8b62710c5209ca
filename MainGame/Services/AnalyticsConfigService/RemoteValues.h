// Reads a remote-configuration value at the moment of use, never cached: the activated server
// value, else the installed default, else false / 0 / 0.0. Every reader in the game goes
// through here, so a changed remote value takes effect at the next read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Device/Device.h"

namespace MainGame::Services::AnalyticsConfigService {

struct RemoteValues {
    static bool GetBool(std::string_view key) { return Platform::Device::Current().remoteConfig().GetValue(key).AsBool(); }
    static int64_t GetLong(std::string_view key) { return Platform::Device::Current().remoteConfig().GetValue(key).AsLong(); }
    static double GetDouble(std::string_view key) { return Platform::Device::Current().remoteConfig().GetValue(key).AsDouble(); }
    static std::string GetString(std::string_view key) { return Platform::Device::Current().remoteConfig().GetValue(key).AsString(); }
};

}  // namespace MainGame::Services::AnalyticsConfigService
