// A panel of a screen that shows a native ad of the ad network, when the remote "show_native"
// is on: it loads ads, fills the icon, ad-choices mark, headline, body and call to action into
// the layout's views, and registers each view with the ad, which then takes their clicks.
// The ad network's notifications only store the ad; the views are filled in the next frame.
#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/Text.h"
#include "Platform/Ads/AdLoader.h"
#include "Platform/Ads/AdNetworkTypes.h"
#include "Platform/Ads/NativeAd.h"

namespace Game::NativeAds {

class NativeAdPanel : public Engine::Behaviour {
    ENGINE_TYPE(NativeAdPanel, Engine::Behaviour, "Game::NativeAds::NativeAdPanel")

public:
    // The ad unit until the switch-on step puts in the deployment's own (SDKConfigSetting).
    std::string NativeAdUnitId = "0000000000000000/0000000002";
    // The last ad that arrived.
    std::shared_ptr<Platform::AdNetwork::NativeAd> nativeAd;
    // Root of the visible content, activated once an ad has been filled in.
    Engine::Ref<Engine::GameObject> content;
    Engine::Ref<Engine::RawImage> AdIconTexture;
    Engine::Ref<Engine::RawImage> AdChoseTexture;
    Engine::Ref<Engine::Text> AdHeadline;
    Engine::Ref<Engine::Text> AdBody;
    Engine::Ref<Engine::Text> AdCallToAction;
    std::shared_ptr<Platform::AdNetwork::AdLoader> adLoader;
    // An ad arrived and waits to be filled into the views.
    bool isLoad = false;

    // Builds the loader once, asks for an ad, and for another 0.5 s later.
    void RequestNativeAd();
    void LoadNativeAd();
    void HandleNativeAdLoaded(const std::shared_ptr<Platform::AdNetwork::NativeAd>& ad);
    void HandleAdFailedToLoad(const Platform::AdNetwork::AdError& error);
    void OnNativeAdRevenuePaidEvent(const Platform::AdNetwork::AdValue& adValue);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FillViews();
};

}  // namespace Game::NativeAds
