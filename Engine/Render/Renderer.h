// Draws the engine's 2D elements, in pixels of the output (origin top-left, y down): filled
// rectangles, textures (cropped, rotated, tinted), partly filled images, tiled pictures and
// labels with colour tags. Made for a window, or offscreen on a surface in memory, which needs
// no display. A frame is BeginFrame, the draws in back-to-front order, EndFrame. Main thread only.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Render/Color.h"
#include "Engine/Render/FillMethod.h"
#include "Engine/Render/FontCache.h"
#include "Engine/Render/PixelBuffer.h"
#include "Engine/Render/RectF.h"
#include "Engine/Render/SdlContext.h"
#include "Engine/Render/SurfacePtr.h"
#include "Engine/Render/TextAlignment.h"
#include "Engine/Render/TextCache.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TileSpans.h"
#include "Engine/Render/Vec2.h"

namespace Engine::Render {

class Renderer {
    struct Key {};

public:
    // A renderer for the window, which must outlive it: accelerated when the system has it, else
    // in software (logged). None, with an error line, when the window takes no renderer at all.
    static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window, bool vsync = true);
    // A software renderer drawing into a width × height RGBA surface; needs no display. None,
    // with an error line, for a size that cannot be made.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);

    Renderer(Key, std::shared_ptr<SdlContext> context, SurfacePtr target, std::shared_ptr<SDL_Renderer> renderer,
             bool presents);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Size of the output in pixels.
    Vec2 outputSize() const;
    // Whether drawing runs in software (offscreen, or a window without acceleration).
    bool software() const;

    // Starts a frame cleared to `clear`, with no clipping.
    void BeginFrame(Color clear);
    // Ends the frame: shows it in the window; drops labels not drawn for a while.
    void EndFrame();

    void FillRect(RectF rect, Color color);
    // Draws `src` (texels; the whole texture when none) into `dst`, turned by `rotationDegrees`
    // clockwise about `pivot` (0..1 within dst) and multiplied by `tint`, alpha included.
    void DrawTexture(const Texture& texture, std::optional<RectF> src, RectF dst, float rotationDegrees = 0.0f,
                     Vec2 pivot = {0.5f, 0.5f}, Color tint = Color::White());
    // Draws the part of the texture in `dst` that `fillAmount` (0..1) shows; the picture is not
    // squeezed, it is uncovered. Throws std::invalid_argument for an origin the method does not take.
    void DrawFilled(const Texture& texture, RectF dst, float fillAmount, FillMethod method, FillOrigin origin,
                    Color tint = Color::White(), bool clockwise = true);
    // Tiles the texture over `dst`: `uvRect` is the texture rectangle in units of the texture,
    // x and y its offset (y down, as texel rows; any value, it wraps), w and h how many times it
    // repeats across dst (negative mirrors). Seamless, and a moving offset scrolls smoothly.
    void DrawTiled(const Texture& texture, RectF uvRect, RectF dst, Color tint = Color::White());
    // Draws text with colour tags in `rect`, wrapping at the rectangle's width when `wrap`; text
    // that does not fit overflows. Untagged text is in `color`, whose alpha also fades the tagged runs.
    void DrawText(std::string_view text, std::string_view fontFile, int pixelSize, RectF rect,
                  TextAlignment alignment, Color color, bool wrap);
    // MeasureText with this renderer's fonts.
    Vec2 MeasureText(std::string_view text, std::string_view fontFile, int pixelSize,
                     std::optional<float> maxWidth = std::nullopt);

    // Limits drawing to `rect` within the current limit, until the matching PopClip.
    void PushClip(RectF rect);
    // Throws std::logic_error without a matching PushClip.
    void PopClip();

    // The frame drawn so far, RGBA8; empty (with an error line) if it cannot be read. For a
    // window, read before EndFrame.
    PixelBuffer ReadPixels();
    // Saves the frame drawn so far as a PNG file; false, with an error line, on failure.
    bool SavePng(const std::string& path);

    FontCache& fonts() { return fonts_; }
    const TextCache& texts() const { return texts_; }

private:
    SDL_Texture* Prepare(const Texture& texture, Color tint);
    // Draws the triangle list in vertices_/indices_ and empties it.
    void FlushGeometry(SDL_Texture* texture);
    void AddQuad(float left, float top, float right, float bottom, float u0, float v0, float u1, float v1,
                 SDL_Color color);
    void ApplyClip();

    // Declared in this order so that they go in reverse: labels, fonts, the SDL renderer (which
    // takes its remaining textures), its target surface, then SDL itself.
    std::shared_ptr<SdlContext> context_;
    SurfacePtr target_;
    std::shared_ptr<SDL_Renderer> renderer_;
    bool presents_;
    FontCache fonts_;
    TextCache texts_;
    std::uint64_t frame_ = 0;

    std::vector<SDL_Rect> clips_;
    bool clippedOut_ = false;

    // Kept between draws so that steady frames allocate nothing.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<TileSpan> columns_;
    std::vector<TileSpan> rows_;
    std::vector<Vec2> shape_;
};

}  // namespace Engine::Render
