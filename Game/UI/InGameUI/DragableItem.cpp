#include "Game/UI/InGameUI/DragableItem.h"

#include "Engine/Core/GameObject.h"
#include "Game/UI/MasterUI.h"

namespace Game::UI::InGameUI {

void DragableItem::Awake() { rectTransform = gameObject().transformAs<Engine::RectTransform>(); }

void DragableItem::OnBeginDrag(Engine::PointerEventData&) {
    parentAfterDrag = transform().parent();
    // Under the host, last, it draws above every screen; where there is no host it stays put.
    if (MasterUI* host = MasterUI::Global.get(); host && rectTransform) {
        rectTransform->SetParent(&host->transform(), true);
        rectTransform->SetAsLastSibling();
    }
    if (Engine::Image* picture = image.get()) picture->raycastTarget = false;
}

void DragableItem::OnDrag(Engine::PointerEventData& eventData) {
    // A parent squashed to nothing leaves no point to go to: the item stays where it is.
    if (Engine::RectTransform* rt = rectTransform.get()) rt->SetScreenPosition(eventData.position);
}

void DragableItem::OnEndDrag(Engine::PointerEventData&) {
    if (Engine::RectTransform* rt = rectTransform.get()) {
        if (Engine::Transform* home = parentAfterDrag.get()) rt->SetParent(home, true);
    }
    if (Engine::Image* picture = image.get()) picture->raycastTarget = true;
}

}  // namespace Game::UI::InGameUI
