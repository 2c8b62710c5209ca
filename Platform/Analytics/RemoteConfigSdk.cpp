#include "Platform/Analytics/RemoteConfigSdk.h"

#include <fmt/format.h>

#include "Engine/Log/Log.h"

namespace Platform::RemoteConfig {

RemoteConfigSdk::RemoteConfigSdk(DeviceContext& context, bool absent) : StandIn(context, "remoteConfig", absent) {
    // A value read every frame must not write its complaint every frame.
    reporter_ = std::make_shared<ConfigValue::Reporter>([this](const std::string& message) {
        if (reported_.insert(message).second) Engine::Log::Error(message);
    });
}

std::string RemoteConfigSdk::ToText(const DefaultValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, std::string>) return v;
            else return fmt::format("{}", v);
        },
        value);
}

AsyncResult<> RemoteConfigSdk::SetDefaults(const std::map<std::string, DefaultValue>& defaults) {
    std::map<std::string, std::string> texts;
    for (const auto& [k, v] : defaults) texts[k] = ToText(v);
    nlohmann::json args = nlohmann::json::object();
    for (const auto& [k, v] : texts) args[k] = v;
    Record("SetDefaults", {{"defaults", args}});
    AsyncResult<> result;
    context_.After(context_.profile().remoteConfig.defaultsLatency, [this, texts = std::move(texts), result] {
        defaults_ = texts;
        Notify("SetDefaultsCompleted", {{"count", defaults_.size()}});
        result.Resolve({});
    });
    return result;
}

AsyncResult<bool> RemoteConfigSdk::FetchAndActivate() {
    Record("FetchAndActivate");
    AsyncResult<bool> result;
    DoFetch(result);
    return result;
}

ConfigValue RemoteConfigSdk::GetValue(const std::string& key) {
    std::optional<std::string> text;
    ValueSource source = ValueSource::None;
    if (auto it = active_.find(key); it != active_.end()) {
        text = it->second;
        source = ValueSource::Server;
    } else if (auto d = defaults_.find(key); d != defaults_.end()) {
        text = d->second;
        source = ValueSource::Default;
    }
    Query("GetValue", nlohmann::json{{"text", text ? nlohmann::json(*text) : nlohmann::json(nullptr)}, {"source", ToString(source)}},
          {{"key", key}});
    return ConfigValue(key, std::move(text), source, reporter_);
}

}  // namespace Platform::RemoteConfig
