// One character of the stage. A free sound item dropped on an empty character gives it the
// item's loop, picture and dance, all at the loop clock's phase, and hides the item; a tap
// mutes or unmutes it (the sound and the dance restart at the clock's phase), a press held
// longer than half a second opens its volume panel, and a swipe down gives the item back.
//
// Its status is not stored: empty (no sound), playing (a sound and isOn) or muted (a sound,
// not isOn); ChangeStatus shows one. The tap is OnClick, bound by the layout to the
// character's click event.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Engine/Anim/Animator.h"
#include "Engine/Anim/AnimatorController.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/EventInterfaces.h"
#include "Engine/UI/Image.h"
#include "Game/Scriptable/MusicDataSO.h"

namespace Game::UI::InGameUI {

class MusicItem;

class CharacterSlot : public Engine::Behaviour,
                      public Engine::IPointerDownHandler,
                      public Engine::IPointerUpHandler,
                      public Engine::IBeginDragHandler,
                      public Engine::IDragHandler,
                      public Engine::IEndDragHandler,
                      public Engine::IDropHandler {
    ENGINE_TYPE(CharacterSlot, Engine::Behaviour, "Game::UI::InGameUI::CharacterSlot")

public:
    // The arguments of ChangeStatus.
    static constexpr int kEmpty = 0;
    static constexpr int kPlaying = 1;
    static constexpr int kMuted = 2;
    // A press held longer than this (scaled seconds) opens the volume panel.
    static constexpr double kLongPressSeconds = 0.5;
    // The muted character's tint.
    static constexpr Engine::Color kMutedColor{0.5f, 0.5f, 0.5f, 1};
    // The name of the dance's state that is restarted in phase with the sound.
    static constexpr const char* kDanceState = "Anim";

    // Authored: the slot's channel in AudioControl's list (slots carry 0 to n - 1).
    int index = 0;
    // Authored: the character picture; its sprite and colour show the status.
    Engine::Ref<Engine::Image> image;
    // Screen pixels a drag must travel downwards, strictly more, to give the item back.
    float swipeThreshold = 50;
    // Authored: shown only while muted.
    Engine::Ref<Engine::GameObject> muteIcon;
    // Authored: plays the character's dance, or the empty character's idle.
    Engine::Ref<Engine::Animator> animator;
    // Authored: the empty character's idle, one per chapter (chapter N is entry N - 1).
    std::vector<std::shared_ptr<Engine::AnimatorController>> animatorDefault;

    // The sound held; none while empty.
    std::optional<Scriptable::MusicData> musicData;
    // The tray item the sound came from.
    Engine::Ref<MusicItem> subcribeItem;
    // The held sound plays (rather than being muted).
    bool isOn = false;
    // Where the pointer was at the last drag begin on the slot, in screen pixels.
    Engine::Vec2 _startDragPosition{};
    // A press on a slot with a sound is held and may still become a long press.
    bool isTouching = false;
    // Scaled game time at which that press began. Kept in double, like the loop clock: a float
    // time stamp of a long session is milliseconds off the half second.
    double touchStartTime = 0;

    // The tap: mutes a playing slot, unmutes a muted one; nothing on an empty slot.
    void OnClick();
    // Shows status 0, 1 or 2 (see the class comment); any other value only hides the mute icon.
    void ChangeStatus(int status);
    // Gives the held item back and empties the slot; nothing on an empty slot.
    void ResetSlot();

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
    void OnDrop(Engine::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void PerformSwipeDownAction();
    bool IsSwipeDown(Engine::Vec2 swipeDelta) const;
    void ShowPlaying();
    void ShowEmpty();
    double Now() const;
};

}  // namespace Game::UI::InGameUI
