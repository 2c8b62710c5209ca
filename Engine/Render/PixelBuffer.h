// A copy of RGBA8 pixels, rows top to bottom, four bytes per pixel in the order r, g, b, a.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Engine::Render {

struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The pixel at (x, y); throws std::out_of_range outside the buffer.
    std::array<std::uint8_t, 4> At(int x, int y) const;
};

}  // namespace Engine::Render
