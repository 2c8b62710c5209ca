/*
 * Hands each event to whichever service instance is published at the moment of the call; nothing
 * is kept here between calls.
 */
#include "MainGame/Services/AdsService/Tracking/TrackingSinks.h"

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "MainGame/Services/AnalyticsConfigService/AnalyticsConfigService.h"
#include "MainGame/Services/AttributionService/AttributionService.h"

namespace MainGame::Services::AdsService::Tracking::TrackingSinks {

void Analytics(const std::string& eventName, const AnalyticsConfigService::EventParams& eventParams) {
    // Handing over is not yet sending: the service still drops the event in the editor or before
    // its platform is ready.
    if (auto* sink = AnalyticsConfigService::AnalyticsConfigService::instance.get()) sink->LogEvent(eventName, eventParams);
    else Engine::Log::Debug(fmt::format("Tracking: event '{}' dropped: there is no analytics service", eventName));
}

void Attribution(const std::string& eventName) {
    // The empty list gives the service no pairs to convert.
    if (auto* sink = AttributionService::AttributionService::instance.get()) sink->LogEvent(eventName, {});
    else Engine::Log::Debug(fmt::format("Tracking: event '{}' dropped: there is no attribution service", eventName));
}

}  // namespace MainGame::Services::AdsService::Tracking::TrackingSinks
