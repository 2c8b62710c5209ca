/*
 * Tray items carry one sound each, and isUse, set together with the picture's alpha, decides
 * whether drag events reach DragableItem.
 */
#include "Game/UI/InGameUI/MusicItem.h"

namespace Game::UI::InGameUI {

void MusicItem::Setup(const Scriptable::MusicData& data) {
    _data = data;
    ChangeStatus(false);
}

void MusicItem::ChangeStatus(bool status) {
    isUse = status;
    // Freeing sets alpha to 1, whatever it was before.
    if (Engine::Image* picture = image.get()) picture->color.a = status ? 0.0f : 1.0f;
}

void MusicItem::OnBeginDrag(Engine::PointerEventData& eventData) {
    if (!isUse) DragableItem::OnBeginDrag(eventData);
}

void MusicItem::OnDrag(Engine::PointerEventData& eventData) {
    if (!isUse) DragableItem::OnDrag(eventData);
}

// No isUse check: an item marked used mid-drag must still reach the base's end handling.
void MusicItem::OnEndDrag(Engine::PointerEventData& eventData) { DragableItem::OnEndDrag(eventData); }

}  // namespace Game::UI::InGameUI
