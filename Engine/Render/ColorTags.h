// Colour tags in label text: <color=#RRGGBB>…</color> and <color=#RRGGBBAA>…</color>.
#pragma once

#include <string_view>
#include <vector>

#include "Engine/Render/TextRun.h"

namespace Engine::Render {

// Splits tagged text into runs. Tags nest and the innermost colour wins. A tag that is not a
// well-formed colour tag (another name, a bad colour, a closing tag with nothing open) stays in
// the text as it is written, so the reader sees the mistake; an opening tag never closed colours
// the rest of the text. Neighbouring runs of one colour are merged and empty runs dropped.
std::vector<TextRun> ParseColorTags(std::string_view text);

// The text without its colour tags: what the runs hold, end to end.
std::string PlainText(const std::vector<TextRun>& runs);

}  // namespace Engine::Render
