// Where the tracking services send their events: analytics (sink A) on the analytics service's
// published instance, attribution (sink B) on the attribution service's, always without
// parameters. Both services exist from start-up; an event raised before that has nowhere to
// go and is dropped with a log line.
#pragma once

#include <string>

#include "MainGame/Services/AnalyticsConfigService/EventValue.h"

namespace MainGame::Services::AdsService::Tracking {

namespace TrackingSinks {
void Analytics(const std::string& eventName, const AnalyticsConfigService::EventParams& eventParams = {});
void Attribution(const std::string& eventName);
}  // namespace TrackingSinks

}  // namespace MainGame::Services::AdsService::Tracking
