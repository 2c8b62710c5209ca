/*
 * Draw calls are not carried out as they come: each becomes a command that is mixed into a running
 * hash, and the frame is drawn at its end only if that hash differs from the last frame drawn or
 * something else calls for a redraw. Drawing goes to an SDL renderer when gpu_ is set, otherwise
 * to a CPU canvas over the window's surface or an offscreen one. The order is BeginFrame, then
 * draws and clips, then EndFrame; reading the frame back first finishes pictures still being
 * prepared and hashes the frame anew. Polygon corners and tile pieces lie in pools that commands
 * point into by index, so pools and commands are cleared together. SDL events only raise flags,
 * which later frames act on.
 */
#include "Engine/Render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "Engine/Log/Log.h"
#include "Engine/Render/FillShape.h"
#include "Engine/Render/ImageLoader.h"
#include "Engine/Render/PixelCanvas.h"
#include "Engine/Render/TextLayout.h"

namespace Engine::Render {

namespace {

// Largest offscreen side; beyond it a size is a mistake rather than a wish.
constexpr int kMaxOffscreenSide = 16384;

// Axis-aligned draws land on whole pixels: every renderer then agrees on which pixels a rectangle
// covers, and neighbours share their edges without gaps.
SDL_Rect Snap(RectF rect) {
    // The edges are rounded, not the width: x 10.4 with w 5.2 covers 10 to 16, and a neighbour
    // starting at 15.6 starts at 16. A thin rectangle can come out with no pixels (x 10.1, w 0.3
    // gives width 0), so callers check the size afterwards.
    const int left = static_cast<int>(std::lround(rect.x));
    const int top = static_cast<int>(std::lround(rect.y));
    const int right = static_cast<int>(std::lround(rect.right()));
    const int bottom = static_cast<int>(std::lround(rect.bottom()));
    return {left, top, right - left, bottom - top};
}

// Asked before Snap, because rounding NaN or infinity to an integer gives no defined result.
bool Finite(RectF rect) {
    return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.w) && std::isfinite(rect.h);
}

RectF ToRectF(const SDL_Rect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
}

SDL_Color ToSdl(Color color) {
    const auto bytes = color.ToBytes();
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

// The share of the free space that goes before the text: 0 puts all of it after, 0.5 splits it
// evenly. A value outside the enum counts as Left.
float AlignFactor(HorizontalAlign align) {
    switch (align) {
        case HorizontalAlign::Left: return 0.0f;
        case HorizontalAlign::Center: return 0.5f;
        case HorizontalAlign::Right: return 1.0f;
    }
    return 0.0f;
}

float AlignFactor(VerticalAlign align) {
    switch (align) {
        case VerticalAlign::Top: return 0.0f;
        case VerticalAlign::Middle: return 0.5f;
        case VerticalAlign::Bottom: return 1.0f;
    }
    return 0.0f;
}

// A side to ask a picture at: 0.3 rounds to 0 and becomes 1, and a huge size stops at the largest
// the loader makes.
int PixelSide(float value) { return std::clamp(static_cast<int>(std::lround(value)), 1, ImageLoader::kMaxRasterSide); }

// Shared rather than unique, so that prepared pictures can remember weakly which renderer holds
// their texture and notice when it has gone.
std::shared_ptr<SDL_Renderer> Own(SDL_Renderer* renderer) {
    return std::shared_ptr<SDL_Renderer>(renderer, [](SDL_Renderer* r) { SDL_DestroyRenderer(r); });
}

// Whether an accelerated renderer's driver in fact rasterises on the CPU (a GL driver without a
// GPU): the engine's own compositor is then far cheaper than a general 3D pipeline.
std::optional<std::string> SoftwareRasteriser(SDL_Renderer* renderer) {
    // The question is put through glGetString, so it makes sense only for drivers whose name
    // begins with "opengl"; the others count as not software.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) {
        return std::nullopt;
    }
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up at run time through SDL. It answers for the current GL context, so this has to run
    // while the renderer just created still has its context current.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return std::nullopt;
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (!name) return std::nullopt;
    // Copied, because the text belongs to the driver and the caller destroys the renderer while it
    // still holds the answer.
    const std::string text(name);
    for (const char* marker : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (text.find(marker) != std::string::npos) return text;
    }
    return std::nullopt;
}

// The byte order pictures are wanted in for a software window. The RGBA fallback matches the
// intermediate surface SoftwareTarget makes when the canvas cannot write the window's own format.
PixelLayout LayoutOfWindow(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return PixelLayout::Rgba32();
    return PixelLayout::Of(surface->format->format).value_or(PixelLayout::Rgba32());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Making a renderer

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window, bool vsync) {
    // An accelerated renderer is tried first; when there is none, or it would draw on the CPU, the
    // window's surface is used with the engine's own canvas. Null comes back only when there is no
    // window or that surface fails too.
    if (!window) {
        Log::Error("Render: no window to draw in");
        return nullptr;
    }
    // Taken before the SDL calls below and handed to the renderer, which shares in keeping it
    // alive.
    auto context = SdlContext::Acquire();
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // Choosing SDL's "software" driver by hint leads to the engine's own canvas, not to SDL's
    // software renderer.
    const bool softwareChosen = chosen && SDL_strcasecmp(chosen, "software") == 0;
    SDL_Renderer* renderer = nullptr;
    if (!softwareChosen) {
        const Uint32 vsyncFlag = vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
        if (!renderer) {
            Log::Warning(std::string("Render: no accelerated renderer for the window (") + SDL_GetError() +
                         "); drawing in software");
        } else if (const auto rasteriser = chosen ? std::nullopt : SoftwareRasteriser(renderer)) {
            // Reached only when no driver was named by hint: a driver chosen on purpose is kept
            // even if it draws on the CPU.
            Log::Warning("Render: the graphics driver draws on the CPU (" + *rasteriser + "); drawing in software");
            // Destroyed before the window's surface is asked for, since SDL does not allow a
            // renderer and a window surface on the same window.
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    if (renderer) return std::make_unique<Renderer>(Key{}, std::move(context), nullptr, window, Own(renderer));
    // The window's own surface, not one SDL would keep on the GPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Asked for now so that a window that cannot give a surface fails here and not in its first
    // frame. The surface belongs to the window and is not freed by the renderer.
    if (!SDL_GetWindowSurface(window)) {
        Log::Error(std::string("Render: cannot make a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<Renderer>(Key{}, std::move(context), nullptr, window, nullptr);
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    // Sides from 1 to 16384 pass; 0, negative sizes and 16385 are refused before anything is
    // allocated.
    if (width <= 0 || height <= 0 || width > kMaxOffscreenSide || height > kMaxOffscreenSide) {
        Log::Error("Render: cannot draw offscreen at " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    auto context = SdlContext::Acquire();
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!target) {
        Log::Error(std::string("Render: cannot make an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<Renderer>(Key{}, std::move(context), std::move(target), nullptr, nullptr);
}

// Which members are set tells the mode: gpu_ for a GPU window, window_ without gpu_ for a software
// window, neither for offscreen, where target_ is the frame itself. The picture layout is chosen
// from the member gpu_, since the parameter has been moved from by then, so gpu_ must stay
// declared ahead of pictures_.
Renderer::Renderer(Key, std::shared_ptr<SdlContext> context, SurfacePtr target, SDL_Window* window,
                   std::shared_ptr<SDL_Renderer> gpu)
    : context_(std::move(context)),
      target_(std::move(target)),
      window_(window),
      gpu_(std::move(gpu)),
      pictures_(window && !gpu_ ? LayoutOfWindow(window) : PixelLayout::Rgba32()) {
    if (window_) {
        windowId_ = SDL_GetWindowID(window_);
        // SDL keeps the raw pointer to this object, so the renderer must stay at one address until
        // the destructor takes the watch away.
        SDL_AddEventWatch(&Renderer::OnEvent, this);
    }
}

Renderer::~Renderer() {
    // Mirrors the constructor's condition. Left registered, the watch would be called with a
    // pointer to a destroyed renderer.
    if (window_) SDL_DelEventWatch(&Renderer::OnEvent, this);
}

// SDL may call this while an event is being queued, possibly on another thread, so it draws
// nothing and touches no cache; it raises flags that BeginFrame and Execute look at.
int Renderer::OnEvent(void* self, SDL_Event* event) {
    auto* renderer = static_cast<Renderer*>(self);
    if (event->type == SDL_RENDER_DEVICE_RESET) {
        renderer->stale_ = true;
        renderer->deviceReset_ = true;  // its textures are gone: pictures are prepared afresh
    } else if (event->type == SDL_RENDER_TARGETS_RESET) {
        // Render targets lost their contents but textures survive, so a redraw is enough and the
        // prepared pictures stay.
        renderer->stale_ = true;
    } else if (event->type == SDL_WINDOWEVENT && event->window.windowID == renderer->windowId_) {
        // After these the window may show something other than the last frame, or have another
        // size, so an unchanged hash is no longer a reason to skip drawing.
        switch (event->window.event) {
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED: renderer->stale_ = true; break;
            default: break;
        }
    }
    // SDL ignores what an event watch returns; only an event filter can drop an event.
    return 1;
}

// The size in pixels of whatever is drawn into, which can differ from the window's size in screen
// units on a high-density display. It is 0 by 0 when a software window has no surface.
Vec2 Renderer::outputSize() const {
    int width = 0;
    int height = 0;
    if (gpu_) {
        SDL_GetRendererOutputSize(gpu_.get(), &width, &height);
    } else if (window_) {
        if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
            width = surface->w;
            height = surface->h;
        }
    } else {
        width = target_->w;
        height = target_->h;
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

// The surface the canvas writes to: the offscreen one, the window's own if its format has a layout
// the canvas knows, or else an RGBA surface of the same size that EndFrame copies over. Null if
// the window has no surface or the intermediate one cannot be made.
SDL_Surface* Renderer::SoftwareTarget() {
    if (!window_) return target_.get();
    // Fetched anew each time and not kept, because SDL replaces the surface when the window is
    // resized and the old pointer is then invalid.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return nullptr;
    if (PixelLayout::Of(surface->format->format)) {
        // EndFrame takes a target_ that is set as the sign that a copy is needed, so a leftover
        // one would be drawn over the fresh frame.
        target_.reset();
        return surface;
    }
    // Kept from frame to frame and made again only when the window's size changes.
    if (!target_ || target_->w != surface->w || target_->h != surface->h) {
        target_.reset(SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGBA32));
    }
    return target_.get();
}

// ---------------------------------------------------------------------------------------------
// Frames

void Renderer::BeginFrame(Color clear) {
    // Everything recorded for the last frame goes here and not in EndFrame, so the frame can still
    // be read back after it has ended.
    ++frame_;
    clips_.clear();
    clippedOut_ = false;
    commands_.clear();
    polygonPool_.clear();
    tilePool_.clear();
    executed_ = false;
    drew_ = false;
    // The starting value of 64-bit FNV-1a. Rehash must start from the same one, or its hashes
    // would not match those made while recording.
    hash_ = 14695981039346656037ull;
    // Read and lowered in one step, so a reset that arrives right after is not lost but dealt with
    // next frame. The layout is carried over, as a reset does not change it.
    if (deviceReset_.exchange(false)) pictures_ = PreparedPictures(pictures_.layout());
    if (window_ && !gpu_) {
        // A window whose surface changed its byte order needs pictures prepared afresh.
        if (SDL_Surface* surface = SoftwareTarget()) {
            const PixelLayout layout = PixelLayout::Of(surface->format->format).value_or(PixelLayout::Rgba32());
            if (!(layout == pictures_.layout())) pictures_ = PreparedPictures(layout);
        }
    }
    // The size also sets the memory budget below: 1920 by 1080 gives 1920 * 1080 * 4 * 3 =
    // 24883200 bytes, while 100 by 100 would give 120000 and gets the floor of 4194304 instead.
    const Vec2 size = outputSize();
    frameSize_ = size;
    // The size is part of the hash, so a resized frame is drawn again even when its commands are
    // the same. frameSize_ keeps it for Rehash, which must mix in the same two values.
    MixFloat(size.x);
    MixFloat(size.y);
    // Prepared pictures are kept up to three screens' worth of pixels.
    pictures_.SetBudget(std::max<std::size_t>(4u << 20, static_cast<std::size_t>(size.x * size.y) * 4 * 3));
    // The clear goes first and is recorded with no clip, since the clip stack was just emptied.
    Command& command = Record(Op::Clear);
    command.color = clear;
    Hash(command);
}

void Renderer::EndFrame() {
    // May decide that nothing needs drawing; drew_ then stays false and what is on the screen is
    // left alone.
    Execute(false);
    // Asks whether this frame was drawn at all, not whether it was drawn just now: a frame already
    // drawn for a read-back still has to be shown.
    if (drew_) {
        if (gpu_) {
            SDL_RenderPresent(gpu_.get());
        } else if (window_) {
            SDL_Surface* surface = SDL_GetWindowSurface(window_);
            // target_ is set only if the window's format could not be written directly; SDL
            // converts the pixels while copying.
            if (surface && target_) SDL_BlitSurface(target_.get(), nullptr, surface, nullptr);
            if (surface && SDL_UpdateWindowSurface(window_) != 0) {
                Log::Error(std::string("Render: cannot show the frame: ") + SDL_GetError());
            }
        }
    }
    // Told of skipped frames too, so both caches see every frame number pass even while the
    // picture stands still.
    texts_.EndFrame(frame_);
    pictures_.EndFrame(frame_);
}

// ---------------------------------------------------------------------------------------------
// Recording

Renderer::Command& Renderer::Record(Op op) {
    // The clip is copied into the command, so later PushClip and PopClip calls do not change what
    // was recorded. Callers fill the command and hash it before recording another, as the
    // reference may not outlast the next one.
    Command& command = commands_.emplace_back();
    command.op = op;
    command.clipped = !clips_.empty();
    if (command.clipped) command.clip = clips_.back();
    return command;
}

void Renderer::Mix(std::uint64_t value) {
    // FNV-1a, a word at a time: cheap, and a changed draw changes it.
    hash_ ^= value;
    // The FNV prime; the product is meant to wrap around at 64 bits. As each word is mixed in
    // before the multiplication, the order of draws counts as well as their contents.
    hash_ *= 1099511628211ull;
}

// Mixes the bits, not the number. Zero and minus zero therefore hash differently, which costs at
// most one needless redraw.
void Renderer::MixFloat(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Mix(bits);
}

// Has to run once the command and its pool entries are complete. A new field that changes what is
// drawn must be mixed in here as well, or a frame that differs only in that field is taken for the
// one already shown and skipped.
void Renderer::Hash(const Command& c) {
    // The flag sits above the op's byte: an op of value 2 gives 0x002 unclipped and 0x102 clipped.
    // This holds while op values stay below 256.
    Mix(static_cast<std::uint64_t>(c.op) | (c.clipped ? 0x100u : 0u));
    if (c.clipped) {
        // Each number passes through 32 unsigned bits before widening, so a negative x does not
        // spill its sign over y: x -1 and y 2 pack to 0x00000002FFFFFFFF.
        Mix(static_cast<std::uint32_t>(c.clip.x) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.clip.y)) << 32);
        Mix(static_cast<std::uint32_t>(c.clip.w) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.clip.h)) << 32);
    }
    Mix(c.picture ? c.picture->id : 0);
    Mix(c.waiting ? 1 + (c.standIn ? c.standIn->id : 0) : 0);
    for (const float f : {c.color.r, c.color.g, c.color.b, c.color.a, c.dst.x, c.dst.y, c.dst.w, c.dst.h, c.src.x, c.src.y,
                          c.src.w, c.src.h, c.rotation, c.pivot.x, c.pivot.y}) {
        MixFloat(f);
    }
    Mix(static_cast<std::uint32_t>(c.pixels.x) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.pixels.y)) << 32);
    Mix(static_cast<std::uint32_t>(c.pixels.w) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.pixels.h)) << 32);
    // The corners themselves are mixed in, not their place in the pool, since the place says
    // nothing about what is drawn.
    if (c.op == Op::Polygon) {
        for (std::uint32_t i = c.first; i < c.first + c.count; ++i) {
            MixFloat(polygonPool_[i].x);
            MixFloat(polygonPool_[i].y);
        }
    } else if (c.op == Op::Tiles) {
        for (std::uint32_t i = c.first; i < c.first + c.count; ++i) {
            const TilePiece& p = tilePool_[i];
            Mix(static_cast<std::uint32_t>(p.pixels.x) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.pixels.y)) << 32);
            Mix(static_cast<std::uint32_t>(p.pixels.w) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.pixels.h)) << 32);
            for (const float f : {p.texels.x, p.texels.y, p.texels.w, p.texels.h}) MixFloat(f);
        }
    }
}

// Repeats what BeginFrame and the draw calls mixed in, in the same order, so that a following
// frame with the same draws and finished pictures can match this hash and be skipped.
void Renderer::Rehash() {
    hash_ = 14695981039346656037ull;
    MixFloat(frameSize_.x);
    MixFloat(frameSize_.y);
    for (const Command& command : commands_) Hash(command);
}

std::shared_ptr<const PreparedPicture> Renderer::Prepare(const Texture& texture, int width, int height) {
    return pictures_.Select(texture, width, height, frame_);
}

void Renderer::Use(Command& command, const Texture& texture, std::shared_ptr<const PreparedPicture> picture) {
    command.waiting = picture->pending();
    if (command.waiting) command.standIn = pictures_.StandIn(texture, *picture);
    // Moved last, because the two lines above still read through the pointer.
    command.picture = std::move(picture);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void Renderer::FillRect(RectF rect, Color color) {
    // Written as "not greater than zero" so that a NaN alpha is turned away along with zero and
    // negative ones.
    if (clippedOut_ || !(color.a > 0.0f) || !Finite(rect)) return;
    const SDL_Rect pixels = Snap(rect);
    if (pixels.w <= 0 || pixels.h <= 0) return;
    Command& command = Record(Op::Fill);
    command.pixels = pixels;
    command.color = color;
    Hash(command);
}

// Picks a picture of a fitting size, then records the part to show in that picture's own texels.
// An upright draw is snapped to whole pixels, a turned one keeps its exact rectangle. Draws that
// could show nothing return before a picture is asked for.
void Renderer::DrawTexture(const Texture& texture, std::optional<RectF> src, RectF dst, float rotationDegrees, Vec2 pivot,
                           Color tint) {
    if (clippedOut_ || !(tint.a > 0.0f) || dst.empty() || !Finite(dst) || !std::isfinite(rotationDegrees)) return;
    SDL_Rect source{0, 0, texture.width(), texture.height()};
    if (src) {
        if (!Finite(*src)) return;
        // A crop is cut at whole texels; one that rounds to nothing draws nothing.
        source = Snap(*src);
        if (source.w <= 0 || source.h <= 0) return;
    }
    // Full turns count as upright: 360 and -720 both leave a remainder of 0. The command's
    // rotation then stays 0, which is what the executors test for.
    const bool upright = std::fmod(rotationDegrees, 360.0f) == 0.0f;
    const SDL_Rect pixels = Snap(dst);
    // Only an upright draw uses the snapped rectangle, so a turned one may be thinner than a pixel
    // and still be drawn.
    if (upright && (pixels.w <= 0 || pixels.h <= 0)) return;
    // The picture at the size it is drawn at; a crop is drawn from the picture at its own size,
    // so that nothing outside the crop bleeds in.
    const auto picture = src ? Prepare(texture, texture.width(), texture.height())
                             : Prepare(texture, PixelSide(upright ? static_cast<float>(pixels.w) : dst.w),
                                       PixelSide(upright ? static_cast<float>(pixels.h) : dst.h));
    // From texture units to the picture's texels: a texture 200 wide prepared at 100 gives 0.5, so
    // a source from 0 to 200 becomes 0 to 100.
    const float kx = static_cast<float>(picture->width) / static_cast<float>(picture->textureWidth);
    const float ky = static_cast<float>(picture->height) / static_cast<float>(picture->textureHeight);
    // Recorded only after the last early return, so that no half-filled command stays in the list.
    Command& command = Record(Op::Picture);
    Use(command, texture, picture);
    command.color = tint;
    command.src = {static_cast<float>(source.x) * kx, static_cast<float>(source.y) * ky, static_cast<float>(source.w) * kx,
                   static_cast<float>(source.h) * ky};
    if (upright) {
        command.pixels = pixels;
    } else {
        command.dst = dst;
        command.rotation = rotationDegrees;
        // The pivot comes in as a fraction of the rectangle and is stored in pixels: x 100, w 40
        // and pivot 0.5 give 120.
        command.pivot = {dst.x + pivot.x * dst.w, dst.y + pivot.y * dst.h};
    }
    Hash(command);
}

// The fill shape is a polygon with corners from 0 to 1 across the rectangle. The picture is laid
// over the whole rectangle and the polygon decides which part of it shows.
void Renderer::DrawFilled(const Texture& texture, RectF dst, float fillAmount, FillMethod method, FillOrigin origin,
                          Color tint, bool clockwise) {
    // Built first, so that a wrong origin is reported even while nothing shows.
    BuildFillShape(method, origin, fillAmount, clockwise, shape_);
    // Fewer than three corners enclose no area, so there is nothing to draw.
    if (shape_.size() < 3 || clippedOut_ || !(tint.a > 0.0f) || dst.empty() || !Finite(dst)) return;
    const SDL_Rect pixels = Snap(dst);
    if (pixels.w <= 0 || pixels.h <= 0) return;
    // Asked for at the full size whatever the fill amount, so a bar that fills up keeps using one
    // prepared picture.
    const auto picture = Prepare(texture, pixels.w, pixels.h);

    // Straight fill edges land on pixel edges as the outer ones do, so the picture is cut
    // there, not stretched.
    const bool snapEdges = method != FillMethod::Radial360;
    Command& command = Record(Op::Polygon);
    Use(command, texture, picture);
    command.color = tint;
    command.pixels = pixels;
    command.src = {0, 0, static_cast<float>(picture->width), static_cast<float>(picture->height)};
    // Taken before the corners are added, so it is the index of the first of them.
    command.first = static_cast<std::uint32_t>(polygonPool_.size());
    for (const Vec2 corner : shape_) {
        // With pixels.x 10, pixels.w 33 and a corner at 0.5 this gives 26.5, which snapping below
        // turns into 27.
        float x = static_cast<float>(pixels.x) + corner.x * static_cast<float>(pixels.w);
        float y = static_cast<float>(pixels.y) + corner.y * static_cast<float>(pixels.h);
        // A radial edge can lie at any angle, and rounding its corners would tilt it, so it keeps
        // its fractions.
        if (snapEdges) {
            x = std::round(x);
            y = std::round(y);
        }
        polygonPool_.push_back({x, y});
    }
    command.count = static_cast<std::uint32_t>(shape_.size());
    Hash(command);
}

// Splits the rectangle at tile borders into columns and rows; every crossing of the two is a piece
// within one tile. uvRect gives the offset and the number of repeats, both counted in tiles. All
// pieces go into one command.
void Renderer::DrawTiled(const Texture& texture, RectF uvRect, RectF dst, Color tint) {
    if (clippedOut_ || !(tint.a > 0.0f) || dst.empty()) return;
    columns_.clear();
    rows_.clear();
    // An axis that cannot be split is reported and the whole draw is dropped; nothing has been
    // recorded yet at this point.
    if (!SplitTileSpan(dst.x, dst.right(), uvRect.x, uvRect.w, columns_) ||
        !SplitTileSpan(dst.y, dst.bottom(), uvRect.y, uvRect.h, rows_)) {
        Log::Error("Render: cannot tile texture '" + texture.name() + "' with texture rectangle (" +
                   std::to_string(uvRect.x) + ", " + std::to_string(uvRect.y) + ", " + std::to_string(uvRect.w) + ", " +
                   std::to_string(uvRect.h) + ")");
        return;
    }
    // The spans' first and last entries are read below, so neither list may be empty.
    if (columns_.empty() || rows_.empty()) return;
    // One tile at the size it is drawn at.
    const auto picture = Prepare(texture, PixelSide(dst.w / std::fabs(uvRect.w)), PixelSide(dst.h / std::fabs(uvRect.h)));
    // Three repeats over 300 pixels ask for a tile 100 wide; the sign of a repeat, which only
    // mirrors, is dropped for that. The picture's real size is read back here, since the wanted
    // size is rounded and limited.
    const auto w = static_cast<float>(picture->width), h = static_cast<float>(picture->height);
    Command& command = Record(Op::Tiles);
    Use(command, texture, picture);
    command.color = tint;
    command.first = static_cast<std::uint32_t>(tilePool_.size());
    // Every piece keeps the one scale of the whole tiling (its edges are rounded to pixels, its
    // texels follow the rounded edges), so that a tile drawn at its own size copies texel for
    // texel and pieces meet seamlessly.
    const auto texelsAlong = [](const std::vector<TileSpan>& spans, const TileSpan& piece, double offset, double repeat,
                                float size, float& from, float& extent) {
        const double first = spans.front().from, last = spans.back().to;
        // Only the fraction of the offset matters, as whole tiles look alike: 2.25 becomes 0.25
        // and -0.25 becomes 0.75.
        const double start = offset - std::floor(offset);
        // Turns a pixel into a position counted in tiles: with spans from 0 to 300, 3 repeats and
        // no offset, pixel 150 lies at 1.5.
        const auto at = [&](double pixel) { return start + (pixel - first) / (last - first) * repeat; };
        // The tile is found from the middle of the piece, because its ends lie on tile borders,
        // where rounding could pick the neighbour. For the piece from 100 to 200 the middle is
        // 1.5, so the tile is 1, and at size 100 its texels start at 0 and run for 100.
        const double tile = std::floor(at((piece.from + piece.to) * 0.5));
        from = static_cast<float>((at(piece.from) - tile) * size);
        // Negative for a negative repeat: the piece then starts at the tile's far edge and reads
        // backwards, which mirrors it.
        extent = static_cast<float>((at(piece.to) - at(piece.from)) * size);
    };
    for (const TileSpan& row : rows_) {
        for (const TileSpan& column : columns_) {
            const SDL_Rect pixels{static_cast<int>(column.from), static_cast<int>(row.from), static_cast<int>(column.to - column.from),
                                  static_cast<int>(row.to - row.from)};
            // A piece without pixels shows nothing, and leaving it out here also keeps a tiling of
            // no width away from the division by last - first.
            if (pixels.w <= 0 || pixels.h <= 0) continue;
            TilePiece piece{pixels, {}};
            texelsAlong(columns_, column, uvRect.x, uvRect.w, w, piece.texels.x, piece.texels.w);
            texelsAlong(rows_, row, uvRect.y, uvRect.h, h, piece.texels.y, piece.texels.h);
            tilePool_.push_back(piece);
        }
    }
    // Counted from the pool and not as rows times columns, since pieces may have been left out.
    command.count = static_cast<std::uint32_t>(tilePool_.size()) - command.first;
    Hash(command);
}

// Text is laid out once into a label texture, which is then drawn like a picture, one texel to a
// pixel. Empty text, a font that is not available or a label that cannot be had draws nothing.
void Renderer::DrawText(std::string_view text, std::string_view fontFile, int pixelSize, RectF rect,
                        TextAlignment alignment, Color color, bool wrap) {
    if (text.empty() || clippedOut_ || !(color.a > 0.0f) || !Finite(rect)) return;
    const Font* font = fonts_.Get(fontFile, pixelSize);
    if (!font) return;
    // -1 stands for no wrapping, as 0 is a width a narrow rectangle can really have. Rounded down
    // so that a line does not reach past the rectangle.
    const int wrapWidth = wrap ? std::max(0, static_cast<int>(std::floor(rect.w))) : -1;
    const Texture* label = texts_.Get(*font, text, wrapWidth, alignment.horizontal, color, frame_);
    if (!label) return;
    // Whole pixels keep the glyphs as sharp as they were rendered.
    const float left = std::round(rect.x + (rect.w - static_cast<float>(label->width())) * AlignFactor(alignment.horizontal));
    // A label 20 high in a rectangle at y 10 and 50 high, set to Middle, starts at 10 + 30 * 0.5 =
    // 25. One 70 high starts at 10 - 20 * 0.5 = 0 and sticks out equally at both ends.
    const float top = std::round(rect.y + (rect.h - static_cast<float>(label->height())) * AlignFactor(alignment.vertical));
    Command& command = Record(Op::Label);
    Use(command, *label, Prepare(*label, label->width(), label->height()));
    // The label was made in the text's colour already; tinting with it again would darken it, so
    // only the alpha is applied here.
    command.color = Color::White().WithAlpha(color.a);
    command.pixels = {static_cast<int>(left), static_cast<int>(top), label->width(), label->height()};
    command.src = {0, 0, static_cast<float>(label->width()), static_cast<float>(label->height())};
    Hash(command);
}

Vec2 Renderer::MeasureText(std::string_view text, std::string_view fontFile, int pixelSize,
                           std::optional<float> maxWidth) {
    return Render::MeasureText(fonts_, text, fontFile, pixelSize, maxWidth);
}

// ---------------------------------------------------------------------------------------------
// Clipping

void Renderer::PushClip(RectF rect) {
    // A rectangle with NaN or infinity becomes an empty clip, which hides what is drawn under it.
    SDL_Rect clip = Finite(rect) ? Snap(rect) : SDL_Rect{0, 0, 0, 0};
    const Vec2 size = outputSize();
    // Clips nest: each is cut to the one around it, and the outermost to the frame. A clip from 80
    // to 130 inside one from 0 to 100 keeps 80 to 100.
    const SDL_Rect outer = clips_.empty() ? SDL_Rect{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)}
                                          : clips_.back();
    SDL_Rect inside{};
    if (clip.w <= 0 || clip.h <= 0 || !SDL_IntersectRect(&clip, &outer, &inside)) inside = {0, 0, 0, 0};
    // Pushed even when empty, so that each PushClip still has an entry for its PopClip to remove.
    clips_.push_back(inside);
    // An empty clip skips the draws instead of being handed on.
    clippedOut_ = inside.w <= 0 || inside.h <= 0;
}

void Renderer::PopClip() {
    if (clips_.empty()) throw std::logic_error("Render: PopClip without a matching PushClip");
    clips_.pop_back();
    // Entries are already cut to the ones around them, so the new top alone tells whether anything
    // can show. With no clip left, everything can.
    clippedOut_ = !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0);
}

// ---------------------------------------------------------------------------------------------
// Carrying out a frame

void Renderer::Execute(bool forGpuRead) {
    // A frame is carried out once, however often it is asked for, until FinishPictures lowers the
    // flag.
    if (executed_) return;
    executed_ = true;
    // A window is redrawn now and then even if nothing changed; an offscreen surface is written by
    // nobody else here and needs no such refresh.
    const bool refreshDue = window_ && frame_ >= lastDrawnFrame_ + kRefreshFrames;
    // A GPU's back buffer is not kept after it is shown, so reading it means drawing it.
    if (shownValid_ && hash_ == shownHash_ && !stale_.load() && !refreshDue && !(gpu_ && forGpuRead)) {
        // The shown frame, or the surface that still holds it, already has these very pixels.
        ++framesSkipped_;
        return;
    }
    // Lowered before drawing and not after, so an event that comes in during the drawing still
    // causes another redraw.
    stale_ = false;
    if (gpu_) {
        ExecuteGpu();
    } else {
        SDL_Surface* target = SoftwareTarget();
        if (!target) {
            Log::Error(std::string("Render: no surface to draw the frame in: ") + SDL_GetError());
            // Makes the next frame try again, even if its hash is the same as the last one shown.
            shownValid_ = false;
            return;
        }
        // Remembers whether a lock was really taken, so that only then it is released.
        const bool locked = SDL_MUSTLOCK(target) && SDL_LockSurface(target) == 0;
        // Derived from the surface and not from pictures_, because the canvas must write the byte
        // order the surface has.
        const PixelLayout layout = PixelLayout::Of(target->format->format).value_or(PixelLayout::Rgba32());
        PixelCanvas canvas(static_cast<std::uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h, layout);
        ExecuteSoftware(canvas);
        if (locked) SDL_UnlockSurface(target);
    }
    // Noted only after drawing went through, so a frame that had no surface is not mistaken for a
    // shown one.
    shownHash_ = hash_;
    shownValid_ = true;
    lastDrawnFrame_ = frame_;
    drew_ = true;
    ++framesDrawn_;
}

// Carries out the commands in the order recorded, so later draws land over earlier ones. Pictures
// and colours are both blended with premultiplied alpha.
void Renderer::ExecuteSoftware(PixelCanvas& canvas) {
    const PixelLayout layout = canvas.layout();
    // A clear that the next draw covers whole with an opaque picture (a screen's background)
    // is not worth its pass over the frame.
    const auto coversAll = [&](const Command& c) {
        // Each condition rules out a way for the old frame to show through: a clip, a turn, a
        // picture not ready, transparent texels, a tint with alpha, or an edge that stops short of
        // the frame.
        return c.op == Op::Picture && !c.clipped && c.rotation == 0.0f && !c.waiting && c.picture && c.picture->raster.opaque &&
               c.color == Color::White() && c.pixels.x <= 0 && c.pixels.y <= 0 && c.pixels.x + c.pixels.w >= canvas.width() &&
               c.pixels.y + c.pixels.h >= canvas.height();
    };
    for (std::size_t at = 0; at < commands_.size(); ++at) {
        const Command& c = commands_[at];
        // Set for each command, as the canvas would otherwise keep the clip of the one before.
        canvas.SetClip(c.clipped ? std::optional<SDL_Rect>(c.clip) : std::nullopt);
        if (c.op == Op::Clear) {
            if (at + 1 < commands_.size() && coversAll(commands_[at + 1])) continue;
            canvas.Clear(c.color);
            continue;
        }
        if (c.op == Op::Fill) {
            const auto b = c.color.ToBytes();
            canvas.FillRect(c.pixels, Premultiply(layout, b[0], b[1], b[2], b[3]));
            continue;
        }
        const PreparedPicture* drawn = c.waiting ? c.standIn.get() : c.picture.get();
        if (!drawn || drawn->raster.empty()) continue;
        const Raster& raster = drawn->raster;
        // The command's texels are the picture's; a stand-in of another size has its own.
        const float kx = c.waiting ? static_cast<float>(drawn->width) / static_cast<float>(c.picture->width) : 1.0f;
        const float ky = c.waiting ? static_cast<float>(drawn->height) / static_cast<float>(c.picture->height) : 1.0f;
        const auto texels = [&](const RectF& r) { return c.waiting ? RectF{r.x * kx, r.y * ky, r.w * kx, r.h * ky} : r; };
        const RectF src = texels(c.src);
        const Tint tint = Tint::Of(c.color, layout);
        switch (c.op) {
            case Op::Picture:
                if (c.rotation == 0.0f) {
                    canvas.Draw(raster, TexelMap::Between(ToRectF(c.pixels), src), c.pixels, src, tint);
                } else {
                    // The pixels the turned rectangle can touch.
                    const TexelMap map = TexelMap::Between(c.dst, src, c.rotation, c.pivot);
                    const double radians = static_cast<double>(c.rotation) * 3.14159265358979323846 / 180.0;
                    const double cs = std::cos(radians), sn = std::sin(radians);
                    double left = 1e30, top = 1e30, right = -1e30, bottom = -1e30;
                    // Each corner is turned about the pivot and the extremes are kept. As y grows
                    // downwards, a positive angle turns clockwise: at 90 degrees the point 10 to
                    // the right of the pivot goes to 10 below it.
                    for (const Vec2 corner : {Vec2{c.dst.x, c.dst.y}, Vec2{c.dst.right(), c.dst.y}, Vec2{c.dst.x, c.dst.bottom()},
                                              Vec2{c.dst.right(), c.dst.bottom()}}) {
                        const double dx = corner.x - c.pivot.x, dy = corner.y - c.pivot.y;
                        const double x = c.pivot.x + dx * cs - dy * sn, y = c.pivot.y + dx * sn + dy * cs;
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                    // Converting a double that does not fit an int is undefined. The bound also
                    // keeps the widths below in range: from -1e9 to 1e9 is 2000000001 at most,
                    // which still fits.
                    const auto clampInt = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
                    const int x0 = clampInt(std::floor(left)), y0 = clampInt(std::floor(top));
                    // Both end pixels are included: from 2.3 to 7.6 the area starts at 2 and is 8
                    // - 2 + 1 = 7 wide. The canvas finds out which of these pixels the picture
                    // really covers.
                    const SDL_Rect area{x0, y0, clampInt(std::ceil(right)) - x0 + 1, clampInt(std::ceil(bottom)) - y0 + 1};
                    canvas.Draw(raster, map, area, src, tint);
                }
                break;
            case Op::Polygon:
                // Mapped from the whole rectangle and not from the polygon's own bounds, so the
                // picture stays in place while the fill amount moves the cut.
                canvas.DrawPolygon(raster, TexelMap::Between(ToRectF(c.pixels), src),
                                   std::span<const Vec2>(polygonPool_.data() + c.first, c.count), tint);
                break;
            case Op::Tiles:
                for (std::uint32_t i = c.first; i < c.first + c.count; ++i) {
                    const TilePiece& piece = tilePool_[i];
                    const RectF t = texels(piece.texels);
                    // The tile's texels, to clamp the taps to; at least one, for a repeat too small to register.
                    const auto span = [](float from, float extent, float size, float& lo, float& length) {
                        // A mirrored piece has a negative extent, hence the smaller end first:
                        // from 100 with extent -100 gives 0 and length 100.
                        lo = std::clamp(std::min(from, from + extent), 0.0f, size);
                        const float hi = std::clamp(std::max(from, from + extent), 0.0f, size);
                        length = hi - lo;
                        // Texels 4.2 to 4.5 widen to the whole texel 4 to 5. At the far end, 100
                        // in a tile of 100 moves back to 99, so the window stays inside the
                        // raster.
                        if (length < 1.0f) {
                            lo = std::clamp(std::floor(lo), 0.0f, std::max(size - 1.0f, 0.0f));
                            length = 1.0f;
                        }
                    };
                    RectF window;
                    span(t.x, t.w, static_cast<float>(raster.width), window.x, window.w);
                    span(t.y, t.h, static_cast<float>(raster.height), window.y, window.h);
                    canvas.Draw(raster, TexelMap::Between(ToRectF(piece.pixels), t), piece.pixels, window, tint, false);
                }
                break;
            case Op::Label: canvas.Draw(raster, TexelMap::Between(ToRectF(c.pixels), src), c.pixels, src, tint); break;
            // Both were dealt with above the switch; they are named so that it lists every op.
            case Op::Clear:
            case Op::Fill: break;
        }
    }
}

// Gives the picture's texture on this renderer, uploading it the first time. Uploading gives up
// the picture's own pixels, so afterwards it can be drawn only through the renderer that holds the
// texture. Null means there is nothing to draw.
SDL_Texture* Renderer::GpuTexture(const PreparedPicture& picture) {
    // Compares ownership and not addresses, since a new renderer can be created where a destroyed
    // one used to be.
    const bool same = !picture.gpuOwner.owner_before(gpu_) && !gpu_.owner_before(picture.gpuOwner) && !picture.gpuOwner.expired();
    // This is null after a failed upload, which is therefore not tried and logged again on each
    // draw while the renderer stays the same.
    if (same) return picture.gpu;
    if (picture.raster.pixels.empty()) return nullptr;  // uploaded to a renderer that has gone
    // Destroying an SDL renderer frees its textures too, so a texture may be destroyed by hand
    // only while its owner still lives.
    if (picture.gpu && !picture.gpuOwner.expired()) SDL_DestroyTexture(picture.gpu);
    picture.gpu = nullptr;
    picture.gpuOwner = gpu_;
    const Raster& raster = picture.raster;
    // The raster is premultiplied, but SDL's ordinary blend mode multiplies by alpha itself;
    // uploaded as it is, soft edges would come out too dark.
    std::vector<std::uint8_t> rgba = raster.ToStraightRgba();
    SDL_Texture* texture = SDL_CreateTexture(gpu_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, raster.width, raster.height);
    if (!texture || SDL_UpdateTexture(texture, nullptr, rgba.data(), raster.width * 4) != 0) {
        Log::Error("Render: cannot upload a picture (" + std::to_string(raster.width) + "x" + std::to_string(raster.height) +
                   "): " + SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    picture.gpu = texture;
    // The GPU keeps the picture now; its pixels here would only double the memory.
    picture.raster.pixels.clear();
    // Clearing alone keeps the memory reserved. The raster's width and height stay, and ExecuteGpu
    // goes on reading them.
    picture.raster.pixels.shrink_to_fit();
    return texture;
}

// The same walk over the commands as ExecuteSoftware, through SDL. Rectangles are copied directly,
// while polygons and tiles are gathered as triangles and sent in one call for each command.
void Renderer::ExecuteGpu() {
    SDL_Renderer* r = gpu_.get();
    const auto applyClip = [r](const Command& c) { SDL_RenderSetClipRect(r, c.clipped ? &c.clip : nullptr); };
    const auto quad = [this](float left, float top, float right, float bottom, float u0, float v0, float u1, float v1, SDL_Color color) {
        const int first = static_cast<int>(vertices_.size());
        // Four corners serve two triangles, 0 1 2 and 0 2 3, counted from the vertices already
        // gathered: the second quad uses 4 5 6 and 4 6 7.
        vertices_.push_back(SDL_Vertex{{left, top}, color, {u0, v0}});
        vertices_.push_back(SDL_Vertex{{right, top}, color, {u1, v0}});
        vertices_.push_back(SDL_Vertex{{right, bottom}, color, {u1, v1}});
        vertices_.push_back(SDL_Vertex{{left, bottom}, color, {u0, v1}});
        indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    };
    const auto flush = [this, r](SDL_Texture* texture) {
        if (SDL_RenderGeometry(r, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                               static_cast<int>(indices_.size())) != 0) {
            Log::Error(std::string("Render: cannot draw triangles: ") + SDL_GetError());
        }
        // Emptied even after a failure, so that the next command does not draw these triangles
        // with its own texture. The memory is kept for reuse.
        vertices_.clear();
        indices_.clear();
    };
    for (const Command& c : commands_) {
        const SDL_Color color = ToSdl(c.color);
        if (c.op == Op::Clear) {
            SDL_RenderSetClipRect(r, nullptr);
            SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
            SDL_RenderClear(r);
            continue;
        }
        // SDL keeps the clip between calls, so a command without one must switch the last one off.
        applyClip(c);
        if (c.op == Op::Fill) {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
            SDL_RenderFillRect(r, &c.pixels);
            continue;
        }
        const PreparedPicture* drawn = c.waiting ? c.standIn.get() : c.picture.get();
        if (!drawn || drawn->raster.empty()) continue;
        SDL_Texture* texture = GpuTexture(*drawn);
        if (!texture) continue;
        // The raster's real size, which for a flat picture can be 1 while it stands for 200: the
        // scale below is then 0.005, and a source 200 wide becomes that one texel.
        const float w = static_cast<float>(drawn->raster.width), h = static_cast<float>(drawn->raster.height);
        // A flat picture keeps one texel or a few whatever size it is drawn at; a stand-in
        // for one being made has a size of its own.
        const float sx = w / static_cast<float>(c.picture->width), sy = h / static_cast<float>(c.picture->height);
        switch (c.op) {
            case Op::Picture:
            case Op::Label: {
                // The tint stays on the texture after the draw, and several commands may share one
                // texture, so it is set before each copy.
                SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
                SDL_SetTextureAlphaMod(texture, color.a);
                const SDL_FRect source{c.src.x * sx, c.src.y * sy, c.src.w * sx, c.src.h * sy};
                // SDL copies from whole texels only, so the scaled source is rounded to them.
                const SDL_Rect whole = Snap({source.x, source.y, source.w, source.h});
                if (c.rotation == 0.0f) {
                    SDL_RenderCopy(r, texture, &whole, &c.pixels);
                } else {
                    const SDL_FRect area{c.dst.x, c.dst.y, c.dst.w, c.dst.h};
                    // SDL wants the centre counted from the rectangle's corner, while the command
                    // holds it in frame pixels: pivot 120 with the rectangle at 100 gives 20.
                    const SDL_FPoint centre{c.pivot.x - c.dst.x, c.pivot.y - c.dst.y};
                    SDL_RenderCopyExF(r, texture, &whole, &area, c.rotation, &centre, SDL_FLIP_NONE);
                }
                break;
            }
            case Op::Polygon: {
                // The tint travels in the vertex colours here, so the texture's own is set back to
                // neutral.
                SDL_SetTextureColorMod(texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(texture, 255);
                const auto pw = static_cast<float>(c.pixels.w), ph = static_cast<float>(c.pixels.h);
                for (std::uint32_t i = c.first; i < c.first + c.count; ++i) {
                    const Vec2 p = polygonPool_[i];
                    vertices_.push_back(SDL_Vertex{{p.x, p.y}, color, {(p.x - static_cast<float>(c.pixels.x)) / pw,
                                                                       (p.y - static_cast<float>(c.pixels.y)) / ph}});
                }
                // A fan from the first corner: four corners give 0 1 2 and 0 2 3. It fills the
                // shape rightly only if the whole shape can be seen from that corner.
                for (int i = 1; i + 1 < static_cast<int>(c.count); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
                flush(texture);
                break;
            }
            case Op::Tiles: {
                SDL_SetTextureColorMod(texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(texture, 255);
                const auto vw = static_cast<float>(c.picture->width), vh = static_cast<float>(c.picture->height);
                for (std::uint32_t i = c.first; i < c.first + c.count; ++i) {
                    const TilePiece& p = tilePool_[i];
                    const RectF px = ToRectF(p.pixels);
                    quad(px.x, px.y, px.right(), px.bottom(), p.texels.x / vw, p.texels.y / vh, p.texels.right() / vw,
                         p.texels.bottom() / vh, color);
                }
                // All pieces share one texture and one clip, so a single call draws them.
                flush(texture);
                break;
            }
            case Op::Clear:
            case Op::Fill: break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Reading back

void Renderer::FinishPictures() {
    bool changed = false;
    for (Command& c : commands_) {
        if (!c.waiting) continue;
        pictures_.Finish(*c.picture);
        c.waiting = false;
        // Dropped together with the waiting flag, as both go into the hash.
        c.standIn.reset();
        changed = true;
    }
    if (!changed) return;
    // The frame is another one now, to be drawn again even if it was drawn already.
    Rehash();
    // Execute would otherwise return at once if this frame had been carried out already.
    executed_ = false;
}

// Works on the frame as recorded so far and gives straight RGBA rows without padding. On failure
// the buffer is empty, which is how SavePng recognises it.
PixelBuffer Renderer::ReadPixels() {
    FinishPictures();
    // The flag makes a GPU frame be drawn even when its hash matches; a software surface still
    // holds its pixels and may be skipped.
    Execute(true);
    PixelBuffer out;
    const Vec2 size = outputSize();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    if (width <= 0 || height <= 0) {
        Log::Error(std::string("Render: cannot read the frame: ") + SDL_GetError());
        return out;
    }
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Stays a failure if there is neither a renderer nor a surface to read from.
    int result = -1;
    if (gpu_) {
        result = SDL_RenderReadPixels(gpu_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), width * 4);
    } else if (SDL_Surface* target = SoftwareTarget()) {
        const bool locked = SDL_MUSTLOCK(target) && SDL_LockSurface(target) == 0;
        result = SDL_ConvertPixels(width, height, target->format->format, target->pixels, target->pitch, SDL_PIXELFORMAT_RGBA32,
                                   out.rgba.data(), width * 4);
        if (locked) SDL_UnlockSurface(target);
        // A window without alpha reads as opaque, as a screen is.
        if (result == 0 && target->format->Amask == 0) {
            // Every fourth byte from index 3 on is an alpha. The frame drawn through an
            // intermediate RGBA surface has alpha of its own and is left as it is.
            for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
        }
    }
    if (result != 0) {
        Log::Error(std::string("Render: cannot read the frame: ") + SDL_GetError());
        return PixelBuffer{};
    }
    return out;
}

bool Renderer::SavePng(const std::string& path) {
    FinishPictures();
    if (!gpu_ && !window_) {
        // The offscreen frame is an RGBA surface already: saved as it is, without a copy.
        Execute(false);
        // The surface stays owned by the renderer and is only lent for the saving.
        return ImageLoader::SavePng(target_.get(), path);
    }
    PixelBuffer pixels = ReadPixels();
    if (pixels.rgba.empty()) {
        Log::Error("Render: cannot save screenshot '" + path + "': the frame cannot be read");
        return false;
    }
    // The surface borrows the buffer's memory instead of copying it, so pixels has to outlive it;
    // declared earlier, it is destroyed later.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels.rgba.data(), pixels.width, pixels.height, 32,
                                                          pixels.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Log::Error("Render: cannot save screenshot '" + path + "': " + SDL_GetError());
        return false;
    }
    return ImageLoader::SavePng(surface.get(), path);
}

}  // namespace Engine::Render
