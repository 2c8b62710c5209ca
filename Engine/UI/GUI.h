// Immediate-mode labels, given from OnGUI: each call adds one label to the current frame, drawn
// over every canvas by the UI renderer. Rectangles are in screen pixels measured from the
// top-left corner with y down, as immediate-mode layouts are written, and font sizes in pixels.
#pragma once

#include <span>
#include <string_view>

#include "Engine/UI/Color.h"
#include "Engine/UI/GUILabel.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/TextAnchor.h"

namespace Engine {

class GUI {
public:
    static void Label(const Rect& rect, std::string_view text, int fontSize, Color color,
                      TextAnchor alignment = TextAnchor::UpperLeft);
    // The labels given in the current frame step, in order.
    static std::span<const GUILabel> LabelsThisFrame();
};

}  // namespace Engine
