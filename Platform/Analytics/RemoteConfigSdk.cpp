/*
 * Keeps three sets of values, defaults, active and fetched, and answers reads from the active set
 * first, then the defaults. Fetched values wait until ActivateFetched moves them into the active
 * set; Fetch stops before that step and FetchAndActivate goes through it. Keep writes the active
 * and fetched sets after such a change and the constructor reads them back, while defaults have to
 * be installed again in each run. Completed operations notify first and then resolve the caller's
 * result.
 */
#include "Platform/Analytics/RemoteConfigSdk.h"

#include <stdexcept>

#include <fmt/format.h>

#include "Engine/Log/Log.h"

namespace Platform::RemoteConfig {

namespace {

RemoteConfigSdk::Values ReadValues(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("the values are not an object of texts");
    RemoteConfigSdk::Values values;
    for (const auto& [key, value] : j.items()) values[key] = value.get<std::string>();
    return values;
}

nlohmann::json ToJson(const RemoteConfigSdk::Values& values) {
    // An empty set must become {} and not null, which ReadValues would refuse.
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : values) j[k] = v;
    return j;
}

}  // namespace

// ConfigValue holds reporter_ weakly, so a value that outlives this object cannot call into it.
RemoteConfigSdk::RemoteConfigSdk(DeviceContext& context, bool absent)
    : StandIn(context, "remoteConfig", absent),
      stored_(absent ? std::filesystem::path() : context.dataFolder(), "remote-config.json", "the remote configuration") {
    // A value read every frame must not write its complaint every frame.
    reporter_ = std::make_shared<ConfigValue::Reporter>([this](const std::string& message) {
        // A value that changes and changes back gets a new Reading with no marks; this set still
        // holds its message to one line.
        if (reported_.insert(message).second) Engine::Log::Error(message);
    });
    stored_.Read([this](const nlohmann::json& j) {
        // Both sets are parsed into locals before either member is assigned, so a throw halfway
        // leaves active_ and fetched_ as they were.
        Values active = ReadValues(j.at("active"));
        std::optional<Values> fetched;
        if (!j.at("fetched").is_null()) fetched = ReadValues(j.at("fetched"));
        active_ = std::move(active);
        fetched_ = std::move(fetched);
    });
}

void RemoteConfigSdk::Keep() {
    // null means nothing waits for activation, which differs from {}, a fetch that brought no
    // values.
    stored_.Write({{"active", ToJson(active_)}, {"fetched", fetched_ ? ToJson(*fetched_) : nlohmann::json(nullptr)}});
}

bool RemoteConfigSdk::ActivateFetched() {
    if (!fetched_) return false;
    // The comparison has to come before the move takes the contents of fetched_.
    bool changed = active_ != *fetched_;
    active_ = std::move(*fetched_);
    // A moved-from optional still holds a value, so without the reset a second Activate would
    // install whatever the move left behind.
    fetched_.reset();
    Keep();
    return changed;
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
        // The whole map is replaced: a key left out of the new defaults loses its old one. Until
        // the latency has passed, reads see the earlier defaults.
        defaults_ = texts;
        Notify("SetDefaultsCompleted", {{"count", defaults_.size()}});
        result.Resolve({});
    });
    return result;
}

AsyncResult<bool> RemoteConfigSdk::FetchAndActivate() {
    Record("FetchAndActivate");
    AsyncResult<bool> result;
    DoFetch([this, result](std::optional<PlatformError> error, Values values) {
        if (error) {
            Notify("FetchAndActivateFailed", {{"code", error->code}, {"message", error->message}});
            result.Reject(*error);
            return;
        }
        // This also replaces values an earlier Fetch left waiting; a failed fetch returns above
        // and leaves them.
        fetched_ = std::move(values);
        bool changed = ActivateFetched();
        Notify("FetchAndActivateCompleted", {{"changed", changed}, {"count", active_.size()}});
        result.Resolve(changed);
    });
    return result;
}

AsyncResult<> RemoteConfigSdk::Fetch() {
    Record("Fetch");
    AsyncResult<> result;
    DoFetch([this, result](std::optional<PlatformError> error, Values values) {
        if (error) {
            Notify("FetchFailed", {{"code", error->code}, {"message", error->message}});
            result.Reject(*error);
            return;
        }
        fetched_ = std::move(values);
        Keep();
        Notify("FetchCompleted", {{"count", fetched_->size()}});
        result.Resolve({});
    });
    return result;
}

AsyncResult<bool> RemoteConfigSdk::Activate() {
    Record("Activate");
    AsyncResult<bool> result;
    context_.After(0, [this, result] {
        // This takes whatever fetched_ holds when the step runs, which may be newer than at the
        // call.
        bool changed = ActivateFetched();
        Notify("ActivateCompleted", {{"changed", changed}, {"count", active_.size()}});
        result.Resolve(changed);
    });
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
    // The source counts as well: when the server sends "5" for a key whose default was "5", the
    // reading is replaced, since Source must change from Default to Server.
    const bool same = reading && reading->source == source && reading->text.has_value() == (text != nullptr) &&
                      (!text || *reading->text == *text);
    // The old Reading is replaced, not altered, so a ConfigValue the caller still holds keeps its
    // text.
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
