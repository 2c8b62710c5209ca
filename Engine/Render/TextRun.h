// A stretch of text in one colour, as colour tags split a label; no colour means the label's own.
#pragma once

#include <optional>
#include <string>

#include "Engine/Render/Color.h"

namespace Engine::Render {

struct TextRun {
    std::string text;
    std::optional<Color> color;

    friend bool operator==(const TextRun& a, const TextRun& b) = default;
};

}  // namespace Engine::Render
