/*
 * Turns drops, taps, presses and swipes on a character into changes of musicData and isOn, then
 * shows the result through ChangeStatus and drives the slot's channel in AudioControl. A drop
 * fills the slot, and PerformSwipeDownAction is the one place that empties it, for swipes and
 * ResetSlot alike. Long presses are timed apart from this: OnPointerDown arms isTouching, release
 * or movement disarms it, and Update fires once the time is up.
 */
#include "Game/UI/InGameUI/CharacterSlot.h"

#include "Engine/Core/AudioSource.h"
#include "Engine/Core/Runtime.h"
#include "Game/Manager/AudioControl.h"
#include "Game/Manager/GameControl.h"
#include "Game/UI/InGameUI/InGameUI.h"
#include "Game/UI/InGameUI/MusicItem.h"
#include "Game/UI/MasterUI.h"

namespace Game::UI::InGameUI {

using Manager::AudioControl;

// Scaled time, so a held press does not age while the time scale is 0.
double CharacterSlot::Now() const { return runtime().time().time; }

// --- status ------------------------------------------------------------------------------------

void CharacterSlot::ChangeStatus(int status) {
    if (Engine::GameObject* icon = muteIcon.get()) icon->SetActive(status == kMuted);
    switch (status) {
    case kMuted:
        if (Engine::Animator* a = animator.get()) a->SetEnabled(false);  // the pose freezes
        if (Engine::Image* picture = image.get()) picture->color = kMutedColor;
        break;
    case kPlaying: ShowPlaying(); break;
    case kEmpty: ShowEmpty(); break;
    default: break;
    }
}

void CharacterSlot::ShowPlaying() {
    if (!musicData) return;
    if (Engine::Image* picture = image.get()) picture->sprite = musicData->iconCharacter;
    if (Engine::Animator* a = animator.get()) {
        a->SetController(musicData->animatorController);
        AudioControl* clock = AudioControl::Global.get();
        const double phase = clock ? clock->GetTimePlay(index) : 0.0;
        // The default state's length, as the controller reports it once set: the dance's
        // state "Anim" is as long as the loop, so the two move together.
        const float length = a->GetCurrentStateInfo(0).length;
        // Play takes a fraction of the state: a phase of 6 in a dance of length 8 starts it at
        // 0.75. The test also keeps a zero length out of the division.
        if (length > 0) a->Play(kDanceState, 0, phase / length);
        // Undoes the freeze that the muted status put on the animator.
        a->SetEnabled(true);
    }
    if (Engine::Image* picture = image.get()) picture->color = Engine::Color::White();
}

void CharacterSlot::ShowEmpty() {
    if (Engine::Animator* a = animator.get()) {
        a->SetEnabled(true);
        // Chapter 2 gives entry 1. A chapter of 0 would wrap to a huge index, which the bound
        // below rejects, leaving the controller as it is.
        const size_t chapter = static_cast<size_t>(GameControl::CurrentChapterOrFirst() - 1);
        if (chapter < animatorDefault.size()) a->SetController(animatorDefault[chapter]);
    }
    // The next sound must not inherit a volume left on this channel by the last one.
    if (AudioControl* control = AudioControl::Global.get())
        if (Engine::AudioSource* channel = control->Channel(index, "CharacterSlot")) channel->SetVolume(1);
    if (Engine::Image* picture = image.get()) picture->color = Engine::Color::White();
}

void CharacterSlot::OnEnable() { ChangeStatus(kEmpty); }

// --- the sound ---------------------------------------------------------------------------------

void CharacterSlot::OnDrop(Engine::PointerEventData& eventData) {
    // An occupied slot refuses the drop; its sound has to be given back first.
    if (musicData) return;
    Engine::GameObject* dragged = eventData.pointerDrag.get();
    MusicItem* item = dragged ? dragged->GetComponent<MusicItem>() : nullptr;
    // An item the stage never gave a sound carries nothing to play.
    if (!item || item->isUse || !item->_data) return;
    subcribeItem = item;
    // A copy of the item's sound, set before ChangeStatus because ShowPlaying returns at once when
    // there is none.
    musicData = item->_data;
    item->ChangeStatus(true);
    isOn = true;
    if (AudioControl* control = AudioControl::Global.get()) control->PlaySound(index, musicData->audioClip);
    ChangeStatus(kPlaying);
}

void CharacterSlot::OnClick() {
    if (!musicData) return;
    AudioControl* control = AudioControl::Global.get();
    if (isOn) {
        // musicData stays while muted, so the next tap can start the same clip again.
        isOn = false;
        if (control) control->StopSound(index);
        ChangeStatus(kMuted);
    } else {
        isOn = true;
        if (control) control->PlaySound(index, musicData->audioClip);
        ChangeStatus(kPlaying);
    }
}

void CharacterSlot::ResetSlot() {
    if (musicData) PerformSwipeDownAction();
}

void CharacterSlot::PerformSwipeDownAction() {
    // Puts the item back on offer; this has to come before the reference to it is dropped below.
    if (MusicItem* item = subcribeItem.get()) item->ChangeStatus(false);
    musicData.reset();
    subcribeItem.reset();
    isOn = false;
    ChangeStatus(kEmpty);
    if (AudioControl* control = AudioControl::Global.get()) control->StopSound(index);
}

// --- gestures ----------------------------------------------------------------------------------

void CharacterSlot::OnPointerDown(Engine::PointerEventData&) {
    if (!musicData) return;
    isTouching = true;
    touchStartTime = Now();
}

void CharacterSlot::OnPointerUp(Engine::PointerEventData&) { isTouching = false; }

void CharacterSlot::OnBeginDrag(Engine::PointerEventData& eventData) { _startDragPosition = eventData.position; }

// Any movement ends the long press, so a swipe does not open the volume panel as well.
void CharacterSlot::OnDrag(Engine::PointerEventData&) { isTouching = false; }

void CharacterSlot::OnEndDrag(Engine::PointerEventData& eventData) {
    if (musicData && IsSwipeDown(eventData.position - _startDragPosition)) PerformSwipeDownAction();
}

// Screen y grows upwards: with a threshold of 50, a delta of -60 counts and -50 does not. Sideways
// travel is ignored.
bool CharacterSlot::IsSwipeDown(Engine::Vec2 swipeDelta) const { return swipeDelta.y < -swipeThreshold; }

void CharacterSlot::Update() {
    if (!isTouching || Now() - touchStartTime <= kLongPressSeconds) return;
    // Once per press, while the finger is still down.
    isTouching = false;
    // ResetSlot can empty the slot during a press, as it leaves isTouching alone.
    if (!musicData) return;
    MasterUI* host = MasterUI::Global.get();
    if (InGameUI* stage = host ? host->Get<InGameUI>() : nullptr) stage->OpenVolume(index, *musicData);
}

}  // namespace Game::UI::InGameUI
