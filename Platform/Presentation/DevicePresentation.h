// The stand-ins on the desktop screen: what the device shows (Device::display()) drawn as UI
// objects on a canvas above every other, each clearly marked as a test ad or a test prompt:
// full-screen ads with their buttons (a rewarded video with its countdown), banners and medium
// rectangles at their edge, marks over the game's objects that show a native ad, the consent
// form, the notification prompt, the review sheet, the update flow, the share sheet with the
// text to share, and posted notifications heads-up at the top. The player's clicks go to the device as its actions (Device::Act), so a click
// on a banner reaches the game as the SDK's click notification.
//
// It is the runtime's device screen while it exists: kept in step with the device's screen in
// every step (after the frame's callbacks and animators, before drawing), paused steps too,
// rebuilding only when the device's screen changed. Its canvas is the device's own screen, the
// only one that takes taps while the game is paused. Make it after the device and destroy it
// before.
#pragma once

#include <string_view>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/RuntimeModules.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Platform/Device/Device.h"

namespace Platform {

class DevicePresentation final : public Engine::DeviceScreenModule {
public:
    // Above the game's canvases, the toast's included: a full-screen ad covers the whole app.
    static constexpr int kSortingOrder = 30000;

    explicit DevicePresentation(Device& device);
    ~DevicePresentation() override;
    DevicePresentation(const DevicePresentation&) = delete;
    DevicePresentation& operator=(const DevicePresentation&) = delete;

    // The overlay canvas's object (in the persistent scene).
    Engine::GameObject* root() const { return root_.get(); }
    // The button that does `action` to the item `itemId`, or none: for tests and taps.
    Engine::Button* ButtonFor(int itemId, std::string_view action) const;
    // Brings the overlay in step with the device's screen; the frame step calls it.
    void Sync() override;

private:
    struct Countdown {
        Engine::Ref<Engine::Text> text;
        double end;
    };
    struct Mark {
        Engine::Ref<Engine::GameObject> mark;
        Engine::Ref<Engine::GameObject> anchor;
    };
    struct Action {
        int itemId;
        std::string action;
        Engine::Ref<Engine::Button> button;
    };

    void Rebuild();
    void BuildFullScreenAd(const ScreenItem& item, Engine::GameObject& parent);
    void BuildBanner(const ScreenItem& item, Engine::GameObject& parent, float& bottomUsed, float& topUsed);
    void BuildNativeMarks(const ScreenItem& item, Engine::GameObject& parent);
    // `noticeTop`: how much of the top edge the notices above took (they stack downwards).
    void BuildPrompt(const ScreenItem& item, Engine::GameObject& parent, float& noticeTop);
    void BuildNotification(const ScreenItem& item, Engine::GameObject& parent, float& noticeTop);
    Engine::Button& AddButton(Engine::GameObject& parent, const ScreenItem& item, const std::string& action,
                              Engine::Vec2 anchor, Engine::Vec2 size, bool primary);
    void PlaceMarks();
    void UpdateCountdowns();

    Device& device_;
    Engine::Runtime& runtime_;
    Engine::Ref<Engine::GameObject> root_;
    Engine::Ref<Engine::GameObject> content_;
    int builtRevision_ = -1;
    std::vector<Countdown> countdowns_;
    std::vector<Mark> marks_;
    std::vector<Action> actions_;
};

}  // namespace Platform
