/*
 * Holds no labels itself: both calls go to the current UI system, which collects them and hands
 * them back.
 */
#include "Engine/UI/GUI.h"

#include "Engine/UI/UISystem.h"

namespace Engine {

void GUI::Label(const Rect& rect, std::string_view text, int fontSize, Color color, TextAnchor alignment) {
    UISystem::Current().AddLabel(rect, text, fontSize, color, alignment);
}

std::span<const GUILabel> GUI::LabelsThisFrame() { return UISystem::Current().LabelsThisFrame(); }

}  // namespace Engine
