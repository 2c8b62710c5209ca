// The game's event vocabulary: level and stage events with their number formats and ranges,
// and the native ad's loaded and paid events. No state.
#pragma once

#include "MainGame/GameService/Tracking/IGameTrackingService.h"

namespace MainGame::GameService::Tracking {

class GameTrackingService final : public IGameTrackingService {
public:
    // Created on first use.
    static GameTrackingService& Instance();

    void StartLevel(int index) override;
    void WinLevel(int index) override;
    void RetryLevel(int index) override;
    void SkipLevel(int index) override;
    void LoseLevel(int index) override;
    void StartStage(int index) override;
    void TimeStage(int index, int time) override;
    void CompleteStage(int index) override;
    void FirstOpen() override;
    void NativeLoaded(const std::string& adNetwork) override;
    void TrackingNetworkAdPaidEvent(const std::string& adType, const Platform::AdNetwork::AdValue* adInfo) override;

private:
    GameTrackingService() = default;
};

}  // namespace MainGame::GameService::Tracking
