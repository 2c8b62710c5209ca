// One label of the immediate-mode pass, as GUI::Label gave it.
#pragma once

#include <string>

#include "Engine/UI/Color.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/TextAnchor.h"

namespace Engine {

struct GUILabel {
    Rect rect;  // screen pixels from the top-left corner, y down
    std::string text;
    int fontSize = 0;
    Color color;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace Engine
