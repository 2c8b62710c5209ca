/*
 * Runs start-up as one coroutine that waits for each platform answer, and turns loosely typed
 * event lists into typed platform parameters. Two flags carry the progress: isTrackingAvailable
 * opens LogEvent after the dependency check, and isAvailable follows once the remote values are
 * in. A fault in the check or the fetch throws out of the task and leaves the flags not yet set at
 * false. The device is looked up afresh at each use; without one start-up throws, events are
 * dropped and topic calls get a rejected result.
 */
#include "MainGame/Services/AnalyticsConfigService/AnalyticsConfigService.h"

#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Engine/Core/Application.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"
#include "MainGame/Services/AnalyticsConfigService/SentEventTrace.h"
#include "MainGame/Services/Constants/ConfigConstants.h"
#include "MainGame/Services/Constants/RemoteConfigSetting.h"
#include "MainGame/Services/Utils/GameLogger.h"
#include "Platform/Device/Device.h"

namespace MainGame::Services::AnalyticsConfigService {
namespace {

using Platform::Analytics::DependencyStatus;
using Platform::Analytics::Parameter;
using Platform::RemoteConfig::DefaultValue;
using Utils::GameLogger;

// GameLogger keeps its warnings to itself, and an event that is lost must still show in the
// log (and so the trace): one debug line saying which and why.
void Dropped(const std::string& eventName, std::string_view why) {
    Engine::Log::Debug(fmt::format("AnalyticsConfigService: event '{}' dropped: {}", eventName, why));
}

// The parameter a value makes, or none for a value that has no parameter type: texts stay
// texts, floating point and integers widen, flags become the texts "True" and "False".
std::optional<Parameter> ToParameter(std::string name, const EventValue& element) {
    return std::visit(
        [&](const auto& v) -> std::optional<Parameter> {
            using T = std::decay_t<decltype(v)>;
            // The branch is picked per type at compile time. A new alternative in
            // EventValue::Value without a row here stops the build at the static_assert instead of
            // losing values at run time.
            if constexpr (std::is_same_v<T, std::monostate>) return std::nullopt;
            else if constexpr (std::is_same_v<T, std::string>) return Parameter(std::move(name), v);
            else if constexpr (std::is_same_v<T, float>) return Parameter(std::move(name), static_cast<double>(v));
            else if constexpr (std::is_same_v<T, double>) return Parameter(std::move(name), v);
            else if constexpr (std::is_same_v<T, int64_t>) return Parameter(std::move(name), v);
            else if constexpr (std::is_same_v<T, int32_t>) return Parameter(std::move(name), static_cast<int64_t>(v));
            else if constexpr (std::is_same_v<T, bool>) return Parameter(std::move(name), v ? "True" : "False");
            else if constexpr (std::is_same_v<T, OtherValue>) return std::nullopt;
            else static_assert(sizeof(T) == 0, "every kind of event value needs its row here");
        },
        element.value());
}

Platform::AsyncResult<> NoMessaging() {
    // As the platform answers: in a later frame step, never inside the call.
    Platform::AsyncResult<> result;
    // The lambda holds its own copy of the result, so the rejection can still be delivered after
    // this function has returned.
    Engine::Runtime::Current().scheduler().NextFrame(
        [result] { result.Reject({Platform::Messaging::ErrorCode::kNotAvailable, "there is no device to subscribe on"}); });
    return result;
}

// For the start-up steps, which cannot go on without a device; the other methods test
// CurrentOrNull themselves.
Platform::Device& CurrentDevice() {
    if (auto* device = Platform::Device::CurrentOrNull()) return *device;
    throw std::runtime_error("AnalyticsConfigService: there is no device; the analytics platform cannot start");
}

}  // namespace

void AnalyticsConfigService::Initial() {
    // Published before start-up begins, so callers find the service at once; their events reach
    // LogEvent and are dropped there until the dependency check has passed.
    instance = this;
    // Runs up to its first wait here, then on by itself; a failure goes to the exception log.
    InitializeAndStart().Forget();
}

Engine::Task<> AnalyticsConfigService::InitializeAndStart() {
    // The service may be destroyed while a step waits; what is left is then nobody's to do.
    const Engine::Ref<AnalyticsConfigService> self(this);

    // The defaults go in whole or not at all.
    const auto defaults = RemoteConfigDefaults();
    // A missing asset or a repeated key has already thrown by now, so the platform receives either
    // the complete map or no call at all.
    const auto installed = CurrentDevice().remoteConfig().SetDefaults(defaults);
    co_await installed;
    // Each wait in this task is followed by this test before a member is touched; a step added
    // later needs the same.
    if (!self) co_return;

    // Events may go out once the platform says it can be used.
    const auto check = CurrentDevice().analytics().CheckAndFixDependencies();
    co_await check;
    if (!self) co_return;
    if (check.IsFaulted())
        throw std::runtime_error("AnalyticsConfigService: the dependency check failed: " + check.Error().message);
    const DependencyStatus status = check.Result();
    // A faulted check throws, an unfavourable status only logs and returns. Both end the task
    // here, with tracking off and no fetch made.
    if (status != DependencyStatus::Available) {
        GameLogger::LogError(fmt::format("Could not resolve all analytics dependencies: {}", Platform::Analytics::ToString(status)));
        co_return;
    }
    GameLogger::Log("Analytics dependencies resolved");
    // Set before the fetch, so events do not wait for the remote values, and a failed fetch leaves
    // tracking on while IsAvailable() stays false.
    isTrackingAvailable = true;

    // Whether the fetch changed anything does not matter, only that it finished.
    const auto fetched = CurrentDevice().remoteConfig().FetchAndActivate();
    co_await fetched;
    if (!self) co_return;
    if (fetched.IsFaulted())
        throw std::runtime_error("AnalyticsConfigService: fetching the remote values failed: " + fetched.Error().message);
    isAvailable = true;
}

// Builds the whole map before returning it, so a throw part-way leaves nothing half installed.
std::map<std::string, DefaultValue> AnalyticsConfigService::RemoteConfigDefaults() {
    using Constants::ConfigConstants;
    const auto setting = Engine::Resources::Load<Constants::RemoteConfigSetting>(Constants::RemoteConfigSetting::kResourceName);
    if (!setting)
        throw std::runtime_error(fmt::format("AnalyticsConfigService: the settings asset \"{}\" cannot be loaded; no remote default is installed",
                                             Constants::RemoteConfigSetting::kResourceName));
    const Constants::RemoteConfigSetting& s = *setting;
    std::map<std::string, DefaultValue> defaults;
    std::map<std::string, std::string, std::less<>> from;  // where each key was given, for the error
    // Looks the key up before writing to either map, because emplace alone would silently keep the
    // first value. If GameConfig[0] and GameConfig[3] share a key, the error names GameConfig[3]
    // as the repeat and GameConfig[0] as the holder.
    auto add = [&](std::string_view key, DefaultValue value, std::string origin) {
        if (auto it = from.find(key); it != from.end())
            throw std::runtime_error(fmt::format("AnalyticsConfigService: {} has the key \"{}\", which {} already has; no remote default is installed",
                                                 origin, key, it->second));
        from.emplace(std::string(key), std::move(origin));
        defaults.emplace(std::string(key), std::move(value));
    };
    const auto builtIn = [&](std::string_view key, DefaultValue value) { add(key, std::move(value), "the built-in key table"); };
    // The built-in keys go in first, so when an asset entry clashes with one of them, the error
    // points at the asset entry.
    builtIn(ConfigConstants::KeyBannerEnabled, s.BannerEnabled);
    builtIn(ConfigConstants::KeyCollapsibleBannerEnabled, s.CollapsibleBannerEnabled);
    builtIn(ConfigConstants::KeyMRecEnabled, s.MRecEnabled);
    builtIn(ConfigConstants::KeyIntersEnabled, s.IntersEnabled);
    builtIn(ConfigConstants::KeyRewardedEnabled, s.RewardedEnabled);
    builtIn(ConfigConstants::KeyResumeAdsEnabled, s.ResumeAdsEnabled);
    builtIn(ConfigConstants::KeyAdsInterval, s.AdsInterval);
    builtIn(ConfigConstants::KeyCollapsibleBannerReloadTime, s.CollapsibleBannerReloadTime);
    builtIn(ConfigConstants::KeyMinFPSInters, s.MinFPSInters);
    builtIn(ConfigConstants::KeyRatingPopup, s.RatingPopup);
    builtIn(ConfigConstants::KeyShowOpenAdsAdNetwork, s.ShowOpenAdsAdNetwork);
    builtIn(ConfigConstants::KeyShowOpenAdsAdNetworkFirstOpen, s.ShowOpenAdsAdNetworkFirstOpen);
    builtIn(ConfigConstants::KeyRemindNotificationEnabled, s.EnableRemindNotification);
    for (size_t i = 0; i < s.GameConfig.size(); ++i)
        add(s.GameConfig[i].key, s.GameConfig[i].value, fmt::format("GameConfig[{}] of \"{}\"", i, Constants::RemoteConfigSetting::kResourceName));
    return defaults;
}

void AnalyticsConfigService::Start() {
    // Only the instance held by InstancePrivate registers, and only once: a tokenHandler_ other
    // than zero means a handler is already in place.
    if (InstancePrivate.get() != this || tokenHandler_ != 0) return;
    auto* device = Platform::Device::CurrentOrNull();
    if (!device) return;
    tokenDevice_ = device;
    // The handler captures a bare this, which is why OnDestroy has to remove it before the object
    // goes.
    tokenHandler_ = device->messaging().AddTokenReceivedHandler([this](const Platform::Messaging::PushToken& token) { OnTokenReceived(token); });
}

void AnalyticsConfigService::OnDestroy() {
    auto* device = Platform::Device::CurrentOrNull();
    // A handler number belongs to the device that issued it, so it is given back only if that
    // device is still the current one. tokenDevice_ serves for this comparison and is never
    // dereferenced.
    if (tokenHandler_ != 0 && device && device == tokenDevice_) device->messaging().RemoveTokenReceivedHandler(tokenHandler_);
    tokenHandler_ = 0;
}

void AnalyticsConfigService::OnTokenReceived(const Platform::Messaging::PushToken& /*token*/) {
    // The token identifies the device: it is neither kept nor shown.
    GameLogger::Log("Received Registration Token");
}

void AnalyticsConfigService::LogEvent(const std::string& eventName, const EventParams& eventParams) {
    GameLogger::Log("Tracking event " + eventName);
    if (Engine::Application::isEditor()) {
        Dropped(eventName, "inside the editor nothing is sent");
        return;
    }
    auto* device = Platform::Device::CurrentOrNull();
    // The flag records that the check once passed; the device is tested as well because it may be
    // gone by now.
    if (!isTrackingAvailable || !device) {
        GameLogger::LogWarning("Cannot post tracking event " + eventName);
        Dropped(eventName, "the analytics platform is not ready");
        return;
    }
    auto& analytics = device->analytics();
    if (eventParams.empty()) {
        SentEventTrace::Analytics(eventName, {});
        analytics.LogEvent(eventName);
        return;
    }
    std::vector<Parameter> parameters;
    // Half the element count is the upper bound of pairs: five elements reserve two places, the
    // loop runs for i = 0 and 2, and element 4 is never read. A pair whose value has no parameter
    // type is skipped but the event still goes out: {"a", 1, "d", Absent()} sends only a = 1.
    parameters.reserve(eventParams.size() / 2);
    // An odd last element has no value and is ignored.
    for (size_t i = 0; i + 1 < eventParams.size(); i += 2)
        if (auto parameter = ToParameter(eventParams[i].Text(), eventParams[i + 1])) parameters.push_back(std::move(*parameter));
    // The trace gets the converted parameters, so it shows what the platform is handed and not
    // what the caller passed.
    SentEventTrace::Analytics(eventName, parameters);
    analytics.LogEvent(eventName, parameters);
}

Platform::AsyncResult<> AnalyticsConfigService::SubscribeTopic(const std::string& topicName) {
    auto* device = Platform::Device::CurrentOrNull();
    // Either way the caller gets a result to watch, and a missing device shows up as its
    // rejection.
    return device ? device->messaging().Subscribe(topicName) : NoMessaging();
}

Platform::AsyncResult<> AnalyticsConfigService::UnSubscribeTopic(const std::string& topicName) {
    auto* device = Platform::Device::CurrentOrNull();
    return device ? device->messaging().Unsubscribe(topicName) : NoMessaging();
}

}  // namespace MainGame::Services::AnalyticsConfigService
