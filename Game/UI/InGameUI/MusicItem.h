// A sound item of the tray: carries one sound of the chapter's theme. While its sound is on a
// character it is used: invisible in its tray place and not draggable, until the character
// gives it back.
#pragma once

#include <optional>

#include "Game/Scriptable/MusicDataSO.h"
#include "Game/UI/InGameUI/DragableItem.h"

namespace Game::UI::InGameUI {

class MusicItem : public DragableItem {
    ENGINE_TYPE(MusicItem, DragableItem, "Game::UI::InGameUI::MusicItem")

public:
    // The sound is on a character: the item is invisible and does not drag.
    bool isUse = false;
    // The sound it carries; none until the stage's Setup gives it one.
    std::optional<Scriptable::MusicData> _data;

    // Gives the item its sound and makes it free and visible.
    void Setup(const Scriptable::MusicData& data);
    // Used (true) hides the picture through its alpha, free shows it; the colour stays.
    void ChangeStatus(bool status);

    // A used item neither starts nor follows a drag; a drag under way always ends.
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
};

}  // namespace Game::UI::InGameUI
