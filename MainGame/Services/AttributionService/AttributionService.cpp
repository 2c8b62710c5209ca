#include "MainGame/Services/AttributionService/AttributionService.h"

#include <string_view>

#include <fmt/format.h>

#include "Engine/Core/Application.h"
#include "Engine/Core/Resources.h"
#include "Engine/Log/Log.h"
#include "MainGame/Services/AnalyticsConfigService/SentEventTrace.h"
#include "MainGame/Services/Constants/SDKConfigSetting.h"
#include "MainGame/Services/Utils/GameLogger.h"
#include "Platform/Device/Device.h"

namespace MainGame::Services::AttributionService {
namespace {

using Platform::Attribution::MediationKind;
using Utils::GameLogger;

// GameLogger keeps its warnings to itself, and an event that is lost must still show in the
// log (and so the trace): one debug line saying which and why.
void Dropped(const std::string& eventName, std::string_view why) {
    Engine::Log::Debug(fmt::format("AttributionService: event '{}' dropped: {}", eventName, why));
}

Platform::Attribution::AttributionSdk* Sdk() {
    auto* device = Platform::Device::CurrentOrNull();
    return device ? &device->attribution() : nullptr;
}

// The connector counts the network's own sales as direct.
MediationKind ToMediationKind(AdRevenueSource source) {
    switch (source) {
        case AdRevenueSource::OtherMediation: return MediationKind::OtherMediation;
        case AdRevenueSource::Mediation: return MediationKind::Mediation;
        case AdRevenueSource::Network: break;
    }
    return MediationKind::Direct;
}

}  // namespace

void AttributionService::Initial() {
    instance = this;
    auto* sdk = Sdk();
    const auto setting = Engine::Resources::Load<Constants::SDKConfigSetting>(Constants::SDKConfigSetting::kResourceName);
    if (!sdk || !setting) {
        GameLogger::LogError(fmt::format("AttributionService: {}; attribution is not started",
                                         sdk ? fmt::format("the settings asset \"{}\" cannot be loaded", Constants::SDKConfigSetting::kResourceName)
                                             : std::string("there is no device")));
        return;
    }
    // The key goes to the SDK and nowhere else.
    sdk->Init(setting->AttributionDevKey, "");
    sdk->Start();
}

bool AttributionService::IsAvailable() {
    auto* sdk = Sdk();
    return sdk && !sdk->absent() && sdk->IsInitialized();
}

void AttributionService::LogEvent(const std::string& eventName, const AnalyticsConfigService::EventParams& eventParams) {
    GameLogger::Log("Attribution event " + eventName);
    if (Engine::Application::isEditor()) {
        Dropped(eventName, "inside the editor nothing is sent");
        return;
    }
    if (!IsAvailable()) {
        GameLogger::LogWarning("Attribution is not initialised; event " + eventName + " is not sent");
        Dropped(eventName, "attribution is not initialised");
        return;
    }
    Platform::Attribution::TextMap values;
    // A pair without a value is left out; an odd last element has no value and is ignored.
    for (size_t i = 0; i + 1 < eventParams.size(); i += 2)
        if (!eventParams[i + 1].IsAbsent()) values[eventParams[i].Text()] = eventParams[i + 1].Text();
    AnalyticsConfigService::SentEventTrace::Attribution(eventName, values);
    Sdk()->SendEvent(eventName, values);
}

void AttributionService::StartRevenueTracking() {
    if (auto* sdk = Sdk()) sdk->StartRevenueConnector();
}

void AttributionService::LogAdRevenue(const std::string& monetizationNetwork, AdRevenueSource mediationNetwork, double eventRevenue,
                                      const std::string& revenueCurrency, const std::map<std::string, std::string>& additionalParameters) {
    if (auto* sdk = Sdk()) sdk->LogRevenue(monetizationNetwork, ToMediationKind(mediationNetwork), eventRevenue, revenueCurrency, additionalParameters);
}

}  // namespace MainGame::Services::AttributionService
