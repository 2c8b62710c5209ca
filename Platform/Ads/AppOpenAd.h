// A loaded app-open ad of the ad network: shown once over the game (which is paused while it
// shows, as on a phone), closed by the player. Destroy drops its handlers, so a handler that
// holds the ad (to destroy it when it closes) does not keep it alive.
#pragma once

#include <optional>
#include <string>

#include "Platform/Device/SdkObject.h"
#include "Platform/Ads/AdNetworkTypes.h"
#include "Platform/Device/Event.h"

namespace Platform::AdNetwork {

class AppOpenAd final : public SdkObject {
public:
    AppOpenAd(std::weak_ptr<DeviceContext> context, bool absent, int id, std::string adUnitId, ResponseInfo response);
    ~AppOpenAd() override;

    void Show();
    void Destroy();
    // Where the ad came from; none once it is destroyed.
    std::optional<ResponseInfo> GetResponseInfo() const;

    Event<> onOpened;
    Event<> onClosed;
    Event<AdError> onShowFailed;
    Event<> onClicked;
    Event<AdValue> onPaid;

    // --- state, for tests ---
    bool showing() const { return showing_; }
    bool destroyed() const { return destroyed_; }

private:
    void Fail(int code, const std::string& message);
    void OnAction(std::string_view action);
    void Close();

    std::string adUnitId_;
    ResponseInfo response_;
    bool used_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
    bool paused_ = false;
    int itemId_ = 0;
};

}  // namespace Platform::AdNetwork
