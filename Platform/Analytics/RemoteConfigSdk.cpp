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

ConfigValue RemoteConfigSdk::GetValue(std::string_view key) {
    // The key is kept once, with the last reading of it, so that a value read every frame
    // looks its text up without making a key or a copy of the text.
    auto known = readings_.find(key);
    if (known == readings_.end()) known = readings_.emplace(std::string(key), nullptr).first;
    const std::string& name = known->first;
    const std::string* text = nullptr;
    ValueSource source = ValueSource::None;
    if (auto it = active_.find(name); it != active_.end()) {
        text = &it->second;
        source = ValueSource::Server;
    } else if (auto d = defaults_.find(name); d != defaults_.end()) {
        text = &d->second;
        source = ValueSource::Default;
    }
    std::shared_ptr<const ConfigValue::Reading>& reading = known->second;
    const bool same = reading && reading->source == source && reading->text.has_value() == (text != nullptr) &&
                      (!text || *reading->text == *text);
    if (!same)
        reading = std::make_shared<const ConfigValue::Reading>(
            ConfigValue::Reading{name, text ? std::optional<std::string>(*text) : std::nullopt, source});
    Query("GetValue", name, static_cast<int>(source), text ? std::string_view(*text) : std::string_view(), [&] {
        return nlohmann::json{{"key", name},
                              {"answer", {{"text", text ? nlohmann::json(*text) : nlohmann::json(nullptr)}, {"source", ToString(source)}}}};
    });
    return ConfigValue(reading, reporter_);
}

}  // namespace Platform::RemoteConfig
