/*
 * Turns game progress into named events for two sinks, Analytics and Attribution. The number is
 * written into the event name itself, so each level or stage gives a separate event. Level starts
 * and wins are limited to a range; the other numbered events are sent for whatever index arrives.
 */
#include "MainGame/GameService/Tracking/GameTrackingService.h"

#include <fmt/format.h>

#include "MainGame/Services/AdsService/Tracking/AdTrackingService.h"
#include "MainGame/Services/AdsService/Tracking/TrackingSinks.h"
#include "MainGame/Services/Utils/GameLogger.h"

namespace MainGame::GameService::Tracking {

using Services::AdsService::Tracking::TrackingSinks::Analytics;
using Services::AdsService::Tracking::TrackingSinks::Attribution;

GameTrackingService& GameTrackingService::Instance() {
    static GameTrackingService instance;
    return instance;
}

void GameTrackingService::StartLevel(int index) {
    // Both ends are included: 1 and 100 are sent, 0 and 101 are dropped silently.
    if (index < 1 || index > 100) return;
    Analytics(fmt::format("start_level_{0}", index));
}

void GameTrackingService::WinLevel(int index) {
    if (index < 1) return;
    // The two sinks have different upper limits, so level 100 reports to both, level 150 sends
    // only completed_level_150 to Attribution, and level 201 sends nothing.
    if (index <= 100) Analytics(fmt::format("win_level_{0}", index));
    if (index <= 200) Attribution(fmt::format("completed_level_{0}", index));
}

void GameTrackingService::RetryLevel(int index) { Analytics(fmt::format("retry_lv_{0}", index)); }
void GameTrackingService::SkipLevel(int index) { Analytics(fmt::format("skip_lv_{0}", index)); }
void GameTrackingService::LoseLevel(int index) { Analytics(fmt::format("lose_lv_{0}", index)); }
void GameTrackingService::StartStage(int index) { Analytics(fmt::format("start_stage_{0}", index)); }
// Shares its prefix with StartStage: stage 3 with time 5 gives start_stage_3_5min, while
// StartStage gives start_stage_3.
void GameTrackingService::TimeStage(int index, int time) { Analytics(fmt::format("start_stage_{0}_{1}min", index, time)); }

void GameTrackingService::CompleteStage(int index) {
    // The names differ between the sinks: complete_ here, completed_ for Attribution.
    Analytics(fmt::format("complete_stage_{0}", index));
    Attribution(fmt::format("completed_stage_{0}", index));
}

// Nothing here remembers an earlier call, so each call sends both events again.
void GameTrackingService::FirstOpen() {
    Services::Utils::GameLogger::Log("First open");
    Attribution("first_open");
    Attribution("f_open_game");
}

void GameTrackingService::NativeLoaded(const std::string& adNetwork) { Analytics("native_loaded", {"ads_network", adNetwork}); }

void GameTrackingService::TrackingNetworkAdPaidEvent(const std::string& adType, const Platform::AdNetwork::AdValue* adInfo) {
    // The same report as the ad catalogue's paid events.
    Services::AdsService::Tracking::AdTrackingService::TrackingNetworkAdPaidEvent(adType, adInfo);
}

}  // namespace MainGame::GameService::Tracking
