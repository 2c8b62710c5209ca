/*
 * Turns tagged text into coloured runs in a single scan from left to right. A stack holds the
 * colours still open, and its top colours the text being collected. At each recognised tag the
 * text before it goes to Append, and only then does the stack change.
 */
#include "Engine/Render/ColorTags.h"

#include <optional>

namespace Engine::Render {

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

void Append(std::vector<TextRun>& runs, std::string_view text, const std::optional<Color>& color) {
    if (text.empty()) return;
    // Two stretches without a colour compare equal as well, so they also merge.
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text.append(text);
    } else {
        runs.push_back(TextRun{std::string(text), color});
    }
}

// The colour of an opening tag at the start of `text`, and the tag's length.
std::optional<std::pair<Color, std::size_t>> OpeningTag(std::string_view text) {
    if (!text.starts_with(kOpen)) return std::nullopt;
    const std::size_t end = text.find('>', kOpen.size());
    if (end == std::string_view::npos) return std::nullopt;
    const auto color = Color::FromHex(text.substr(kOpen.size(), end - kOpen.size()));
    if (!color) return std::nullopt;
    // In "<color=#FF0000>" the '>' is at index 14, so the tag is 15 long.
    return std::pair{*color, end + 1};
}

}  // namespace

std::vector<TextRun> ParseColorTags(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Color> open;
    auto current = [&open]() { return open.empty() ? std::nullopt : std::optional<Color>(open.back()); };

    std::size_t literalStart = 0;
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = text.substr(at);
        std::size_t tagLength = 0;
        std::optional<Color> pushed;
        bool closes = false;
        if (auto tag = OpeningTag(rest)) {
            pushed = tag->first;
            tagLength = tag->second;
        } else if (!open.empty() && rest.starts_with(kClose)) {
            closes = true;
            tagLength = kClose.size();
        } else {
            // Since literalStart stays put, this '<' joins the next literal stretch; stepping one
            // character still finds the tag in "<<color=#FF0000>".
            ++at;  // a literal '<'
            continue;
        }
        // The text before the tag belongs to the colour in force until now, so this must come
        // before the push or pop.
        Append(runs, text.substr(literalStart, at - literalStart), current());
        if (pushed) {
            open.push_back(*pushed);
        } else if (closes) {
            open.pop_back();
        }
        at += tagLength;
        literalStart = at;
    }
    // After a tag that ends the text, literalStart equals the size; substr then gives an empty
    // view, which Append drops.
    Append(runs, text.substr(literalStart), current());
    return runs;
}

std::string PlainText(const std::vector<TextRun>& runs) {
    std::string plain;
    for (const TextRun& run : runs) plain += run.text;
    return plain;
}

}  // namespace Engine::Render
