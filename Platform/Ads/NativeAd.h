// A native ad of the ad network: its assets (icon, ad-choices mark, headline, body, call to
// action) for the game to lay out, and the registration of the game's objects that show them,
// after which the network counts the impression (the paid notification, once per ad) and
// takes the clicks. A registration fails for no object, for an object already registered for
// another asset of this ad, or when the profile says it fails.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Device/SdkObject.h"
#include "Platform/Ads/AdNetworkTypes.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Platform/Device/Event.h"

#include "Engine/Core/Sprite.h"

namespace Platform::AdNetwork {

class NativeAd final : public SdkObject {
public:
    NativeAd(std::weak_ptr<DeviceContext> context, bool absent, int id, std::string headline, std::string body,
             std::string callToAction);
    ~NativeAd() override;

    // Pictures for the game's raw images; none once the ad is destroyed.
    std::shared_ptr<Engine::Sprite> GetIconTexture() const;
    std::shared_ptr<Engine::Sprite> GetAdChoicesTexture() const;
    std::string GetHeadlineText() const { return headline_; }
    std::string GetBodyText() const { return body_; }
    std::string GetCallToActionText() const { return callToAction_; }

    bool RegisterIconView(Engine::GameObject* object);
    bool RegisterAdChoicesView(Engine::GameObject* object);
    bool RegisterHeadlineView(Engine::GameObject* object);
    bool RegisterBodyView(Engine::GameObject* object);
    bool RegisterCallToActionView(Engine::GameObject* object);

    void Destroy();

    Event<AdValue> onPaid;
    Event<> onClicked;

    // --- state, for tests ---
    int registeredViews() const { return static_cast<int>(registered_.size()); }

private:
    bool Register(const char* asset, Engine::GameObject* object);
    void SyncItem();
    void OnAction(std::string_view action);

    std::string headline_;
    std::string body_;
    std::string callToAction_;
    std::shared_ptr<Engine::Sprite> icon_;
    std::shared_ptr<Engine::Sprite> adChoices_;
    struct Registration {
        std::string asset;
        Engine::Ref<Engine::GameObject> object;
    };
    std::vector<Registration> registered_;
    bool impressionCounted_ = false;
    bool destroyed_ = false;
    int itemId_ = 0;
};

}  // namespace Platform::AdNetwork
