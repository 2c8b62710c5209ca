#include "Game/UI/InGameUI/MusicSlot.h"

#include "Engine/Core/GameObject.h"
#include "Game/UI/InGameUI/DragableItem.h"
#include "Game/UI/InGameUI/MusicItem.h"

namespace Game::UI::InGameUI {

void MusicSlot::OnDrop(Engine::PointerEventData& eventData) {
    Engine::GameObject* dragged = eventData.pointerDrag.get();
    if (!dragged) return;
    auto* item = dragged->GetComponent<DragableItem>();
    if (!item) return;
    // A used sound item never started its drag (it is on a character, invisible): it stays in
    // its own place rather than moving unseen to this one.
    if (auto* music = dynamic_cast<MusicItem*>(item); music && music->isUse) return;
    item->parentAfterDrag = &transform();
}

}  // namespace Game::UI::InGameUI
