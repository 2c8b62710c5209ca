// Rendered labels, one texture each, found again by their content (text, font, wrap width,
// alignment and colour) so that an unchanged label is neither laid out nor rendered again and
// costs no allocation per frame. Labels not drawn for a while are dropped, and sooner when the
// labels outgrow their memory budget, as a label that changes every frame (a timer, say) leaves
// one texture behind per frame. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Engine/Render/Color.h"
#include "Engine/Render/Font.h"
#include "Engine/Render/TextAlignment.h"
#include "Engine/Render/TextLayout.h"
#include "Engine/Render/Texture.h"

namespace Engine::Render {

class TextCache {
public:
    // Frames a label is kept after it was last drawn.
    static constexpr std::uint64_t kKeepFrames = 120;
    // Labels are checked for dropping this often, so that a steady frame does not walk the cache.
    static constexpr std::uint64_t kSweepEveryFrames = 60;
    // Pixel memory of the labels beyond which those not drawn in the current frame are dropped.
    static constexpr std::size_t kDefaultBudgetBytes = 16u << 20;

    explicit TextCache(std::size_t budgetBytes = kDefaultBudgetBytes) : budgetBytes_(budgetBytes) {}

    // The label's texture: the tagged text laid out in `font` (wrapped to `wrapWidth` pixels when
    // that is not negative), each line aligned in the texture, untagged runs in `baseColor`'s
    // red, green and blue (its alpha is for the caller to apply when drawing). None when the
    // label cannot be rendered.
    const Texture* Get(const Font& font, std::string_view taggedText, int wrapWidth, HorizontalAlign align,
                       Color baseColor, std::uint64_t frame);

    // Called at the end of each frame: drops the labels not drawn in this frame when over
    // budget, else now and then those not drawn in the last kKeepFrames frames.
    void EndFrame(std::uint64_t frame);

    std::size_t size() const { return entries_.size(); }
    // Pixel memory held by the labels' textures.
    std::size_t bytes() const { return bytes_; }
    // How many labels were rendered since the cache was made: a measure of cache misses.
    std::uint64_t renderCount() const { return renderCount_; }

private:
    struct Entry {
        std::string text;
        const Font* font = nullptr;
        int wrapWidth = -1;
        HorizontalAlign align = HorizontalAlign::Left;
        std::array<std::uint8_t, 3> rgb{};
        std::shared_ptr<Texture> texture;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
    };

    template <typename Predicate>
    void Drop(Predicate shouldDrop);

    // Keyed by a hash of the content; the entry holds the content itself, so that a collision
    // replaces the label instead of showing the wrong one.
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::size_t budgetBytes_;
    std::size_t bytes_ = 0;
    std::uint64_t renderCount_ = 0;
};

// Renders a laid-out label into an RGBA surface of the layout's size.
SurfacePtr RenderTextLayout(const Font& font, const TextLayout& layout, HorizontalAlign align, Color baseColor);

}  // namespace Engine::Render
