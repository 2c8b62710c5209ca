/*
 * Reads single pixels out of a tightly packed RGBA copy, checking the bounds first.
 */
#include "Engine/Render/PixelBuffer.h"

#include <stdexcept>
#include <string>

namespace Engine::Render {

std::array<std::uint8_t, 4> PixelBuffer::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw std::out_of_range("PixelBuffer: pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") outside " + std::to_string(width) + "x" + std::to_string(height));
    }
    // Widened to size_t before multiplying, so a large picture cannot overflow int; with width 10,
    // pixel (3, 2) starts at byte 92.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

}  // namespace Engine::Render
