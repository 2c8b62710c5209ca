// A banner view of the ad network: an anchored adaptive banner or a medium rectangle at an
// edge of the screen. A loaded ad shows unless the view is hidden; Show and Hide only change
// visibility; Destroy ends the view for good. The first time a loaded ad is on screen counts
// as its impression and raises the paid notification.
#pragma once

#include <string>

#include "Platform/Device/SdkObject.h"
#include "Platform/Ads/AdNetworkTypes.h"
#include "Platform/Device/Event.h"

namespace Platform {
struct AdFormatProfile;
}

namespace Platform::AdNetwork {

class BannerView final : public SdkObject {
public:
    BannerView(std::weak_ptr<DeviceContext> context, bool absent, int id, std::string adUnitId, AdSize size,
               AdPosition position);
    ~BannerView() override;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    Event<> onLoaded;
    Event<AdError> onLoadFailed;
    Event<> onClicked;
    Event<AdValue> onPaid;

    // --- state, for tests ---
    const std::string& adUnitId() const { return adUnitId_; }
    const AdSize& size() const { return size_; }
    bool loaded() const { return loaded_; }
    // On screen: loaded and not hidden.
    bool visible() const { return loaded_ && shown_ && !destroyed_; }
    const AdRequest& lastRequest() const { return lastRequest_; }

private:
    const AdFormatProfile& Format(DeviceContext& context) const;
    void SyncItem();
    void CountImpression();
    void OnAction(std::string_view action);

    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    AdRequest lastRequest_;
    bool destroyed_ = false;
    bool loaded_ = false;
    bool shown_ = true;
    bool impressionCounted_ = false;
    int generation_ = 0;
    int itemId_ = 0;
};

}  // namespace Platform::AdNetwork
