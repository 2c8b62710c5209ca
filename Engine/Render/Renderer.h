// Draws the engine's 2D elements, in pixels of the output (origin top-left, y down): filled
// rectangles, textures (cropped, rotated, tinted), partly filled images, tiled pictures and
// labels with colour tags. Made for a window, or offscreen on a surface in memory, which needs
// no display. A frame is BeginFrame, the draws in back-to-front order, EndFrame. Main thread only.
//
// Pictures are drawn from versions prepared at the size they are drawn at (PreparedPictures).
// A version still being made in the background does not hold the frame up: the frame draws a
// ready version of another size in its place, or nothing there, and is drawn again once the
// picture is ready. Reading a frame (ReadPixels, SavePng) first waits for the pictures it
// draws, so that what is read is exact and the same on every run. Without a GPU (offscreen, a window without acceleration, or one whose driver rasterises in
// software) the renderer's own compositor draws them straight into the frame's pixels.
//
// The draws of a frame are recorded and carried out at its end (or when the frame is read). A
// frame whose draws are the same as those of the last frame shown is not drawn or shown again:
// what is on screen is that frame already. A window is still redrawn when the system says its
// contents were lost (exposed, resized) and at least once a second.
#pragma once

#include <SDL.h>

#include <atomic>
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
#include "Engine/Render/PreparedPictures.h"
#include "Engine/Render/RectF.h"
#include "Engine/Render/SdlContext.h"
#include "Engine/Render/SurfacePtr.h"
#include "Engine/Render/TextAlignment.h"
#include "Engine/Render/TextCache.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TileSpans.h"
#include "Engine/Render/Vec2.h"

namespace Engine::Render {

class PixelCanvas;

class Renderer {
    struct Key {};

public:
    // Frames after which a window is redrawn even though nothing changed.
    static constexpr std::uint64_t kRefreshFrames = 60;

    // A renderer for the window, which must outlive it: accelerated when the system has a GPU,
    // else in software (logged). None, with an error line, when the window takes no renderer.
    static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window, bool vsync = true);
    // A software renderer drawing into a width × height RGBA surface; needs no display. None,
    // with an error line, for a size that cannot be made.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);

    // Offscreen (`target`), software window (`window` without `gpu`) or GPU window.
    Renderer(Key, std::shared_ptr<SdlContext> context, SurfacePtr target, SDL_Window* window,
             std::shared_ptr<SDL_Renderer> gpu);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Size of the output in pixels.
    Vec2 outputSize() const;
    // Whether drawing runs in software (offscreen, or a window without acceleration).
    bool software() const { return !gpu_; }

    // Starts a frame cleared to `clear`, with no clipping.
    void BeginFrame(Color clear);
    // Ends the frame: draws it unless it is the frame shown already, and shows it in the
    // window; drops labels and prepared pictures not drawn for a while.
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

    // The frame drawn so far, RGBA8, with every picture it draws ready (waited for); empty
    // (with an error line) if it cannot be read. For a window, read before EndFrame.
    PixelBuffer ReadPixels();
    // Saves the frame drawn so far as a PNG file, as ReadPixels reads it; false, with an error
    // line, on failure.
    bool SavePng(const std::string& path);
    // Waits for the pictures of the frame drawn so far that are still being made, so that the
    // frame draws them exactly (what reading the frame does first).
    void FinishPictures();

    // Makes the next frame draw even if it is the same as the one shown (its pixels were lost).
    void Invalidate() { stale_ = true; }

    FontCache& fonts() { return fonts_; }
    const TextCache& texts() const { return texts_; }
    const PreparedPictures& pictures() const { return pictures_; }
    // How many frames were drawn, and how many were the frame shown already and not drawn.
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    std::uint64_t framesSkipped() const { return framesSkipped_; }

private:
    enum class Op : std::uint8_t { Clear, Fill, Picture, Polygon, Tiles, Label };
    struct Command {
        Op op = Op::Clear;
        bool clipped = false;
        SDL_Rect clip{};
        std::shared_ptr<const PreparedPicture> picture;
        // Set while `picture` was still being made when drawn: `standIn`, when there is one,
        // is drawn in its place, its texels scaled to it.
        bool waiting = false;
        std::shared_ptr<const PreparedPicture> standIn;
        Color color;          // the fill, the clear colour or the tint
        SDL_Rect pixels{};    // whole-pixel destination (fills, upright pictures, polygons, labels)
        RectF dst;            // turned pictures: the rectangle before turning
        RectF src;            // texels of the picture's version
        float rotation = 0.0f;
        Vec2 pivot;           // turned pictures: the pivot in output pixels
        std::uint32_t first = 0;  // polygons and tiles: their pieces in the pools
        std::uint32_t count = 0;
    };
    struct TilePiece {
        SDL_Rect pixels;
        RectF texels;  // in the version's texels; negative sizes mirror
    };

    static int OnEvent(void* self, SDL_Event* event);

    Command& Record(Op op);
    void Hash(const Command& command);
    void Rehash();
    void Mix(std::uint64_t value);
    void MixFloat(float value);
    std::shared_ptr<const PreparedPicture> Prepare(const Texture& texture, int width, int height);
    // Sets the command's picture, and what stands in for it while it is being made.
    void Use(Command& command, const Texture& texture, std::shared_ptr<const PreparedPicture> picture);
    // Carries out the frame's draws unless the target shows them already.
    void Execute(bool forGpuRead);
    void ExecuteSoftware(PixelCanvas& canvas);
    void ExecuteGpu();
    SDL_Texture* GpuTexture(const PreparedPicture& picture);
    // The surface a software frame is drawn in, the window's own when its format fits.
    SDL_Surface* SoftwareTarget();

    // Declared in this order so that they go in reverse: labels, fonts, prepared pictures, the
    // SDL renderer (which takes its remaining textures), its target surface, then SDL itself.
    std::shared_ptr<SdlContext> context_;
    SurfacePtr target_;       // offscreen, or a window's stand-in surface when its format does not fit
    SDL_Window* window_ = nullptr;
    std::shared_ptr<SDL_Renderer> gpu_;
    PreparedPictures pictures_;
    FontCache fonts_;
    TextCache texts_;
    std::uint64_t frame_ = 0;

    std::vector<SDL_Rect> clips_;
    bool clippedOut_ = false;

    std::vector<Command> commands_;
    std::vector<Vec2> polygonPool_;
    std::vector<TilePiece> tilePool_;
    std::uint64_t hash_ = 0;
    Vec2 frameSize_;
    std::uint64_t shownHash_ = 0;
    bool shownValid_ = false;   // the target holds the frame whose hash is shownHash_
    bool executed_ = false;     // this frame's draws are carried out
    bool drew_ = false;         // ... and were drawn, so the frame is to be shown
    std::uint64_t lastDrawnFrame_ = 0;
    std::atomic<bool> stale_{false};
    std::atomic<bool> deviceReset_{false};
    std::uint32_t windowId_ = 0;
    std::uint64_t framesDrawn_ = 0;
    std::uint64_t framesSkipped_ = 0;

    // Kept between frames so that steady frames allocate nothing.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<TileSpan> columns_;
    std::vector<TileSpan> rows_;
    std::vector<Vec2> shape_;
};

}  // namespace Engine::Render
