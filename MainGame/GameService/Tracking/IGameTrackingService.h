// The game's progress and a few native-ad moments as analytics and attribution events.
#pragma once

#include <string>

#include "Platform/Ads/AdNetworkTypes.h"

namespace MainGame::GameService::Tracking {

class IGameTrackingService {
public:
    virtual ~IGameTrackingService() = default;

    virtual void StartLevel(int index) = 0;
    virtual void WinLevel(int index) = 0;
    virtual void RetryLevel(int index) = 0;
    virtual void SkipLevel(int index) = 0;
    virtual void LoseLevel(int index) = 0;
    virtual void StartStage(int index) = 0;
    virtual void TimeStage(int index, int time) = 0;
    virtual void CompleteStage(int index) = 0;
    virtual void FirstOpen() = 0;
    virtual void NativeLoaded(const std::string& adNetwork) = 0;
    // None is ignored.
    virtual void TrackingNetworkAdPaidEvent(const std::string& adType, const Platform::AdNetwork::AdValue* adInfo) = 0;
};

}  // namespace MainGame::GameService::Tracking
