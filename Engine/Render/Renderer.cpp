#include "Engine/Render/Renderer.h"

#include <cmath>
#include <stdexcept>

#include "Engine/Log/Log.h"
#include "Engine/Render/FillShape.h"
#include "Engine/Render/ImageLoader.h"
#include "Engine/Render/TextLayout.h"

namespace Engine::Render {

namespace {

// Largest offscreen side; beyond it a size is a mistake rather than a wish.
constexpr int kMaxOffscreenSide = 16384;

// Axis-aligned draws land on whole pixels: every renderer then agrees on which pixels a rectangle
// covers, and neighbours share their edges without gaps.
SDL_Rect Snap(RectF rect) {
    const int left = static_cast<int>(std::lround(rect.x));
    const int top = static_cast<int>(std::lround(rect.y));
    const int right = static_cast<int>(std::lround(rect.right()));
    const int bottom = static_cast<int>(std::lround(rect.bottom()));
    return {left, top, right - left, bottom - top};
}

bool Finite(RectF rect) {
    return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.w) && std::isfinite(rect.h);
}

SDL_Color ToSdl(Color color) {
    const auto bytes = color.ToBytes();
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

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

std::shared_ptr<SDL_Renderer> Own(SDL_Renderer* renderer) {
    return std::shared_ptr<SDL_Renderer>(renderer, [](SDL_Renderer* r) { SDL_DestroyRenderer(r); });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Making a renderer

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window, bool vsync) {
    if (!window) {
        Log::Error("Render: no window to draw in");
        return nullptr;
    }
    auto context = SdlContext::Acquire();
    const Uint32 vsyncFlag = vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
    if (!renderer) {
        Log::Warning(std::string("Render: no accelerated renderer for the window (") + SDL_GetError() +
                     "); drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | vsyncFlag);
    }
    if (!renderer) {
        Log::Error(std::string("Render: cannot make a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<Renderer>(Key{}, std::move(context), nullptr, Own(renderer), true);
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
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
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    if (!renderer) {
        Log::Error(std::string("Render: cannot make an offscreen renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<Renderer>(Key{}, std::move(context), std::move(target), Own(renderer), false);
}

Renderer::Renderer(Key, std::shared_ptr<SdlContext> context, SurfacePtr target, std::shared_ptr<SDL_Renderer> renderer,
                   bool presents)
    : context_(std::move(context)), target_(std::move(target)), renderer_(std::move(renderer)), presents_(presents) {}

Renderer::~Renderer() = default;

Vec2 Renderer::outputSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

bool Renderer::software() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// ---------------------------------------------------------------------------------------------
// Frames

void Renderer::BeginFrame(Color clear) {
    ++frame_;
    clips_.clear();
    ApplyClip();
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_.get());
}

void Renderer::EndFrame() {
    if (presents_) {
        SDL_RenderPresent(renderer_.get());
    } else {
        SDL_RenderFlush(renderer_.get());
    }
    texts_.EndFrame(frame_);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void Renderer::FillRect(RectF rect, Color color) {
    if (clippedOut_ || !(color.a > 0.0f) || !Finite(rect)) return;
    const SDL_Rect pixels = Snap(rect);
    if (pixels.w <= 0 || pixels.h <= 0) return;
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_.get(), &pixels);
}

SDL_Texture* Renderer::Prepare(const Texture& texture, Color tint) {
    SDL_Texture* gpu = texture.Upload(renderer_);
    if (!gpu) return nullptr;
    const SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(gpu, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(gpu, c.a);
    return gpu;
}

void Renderer::DrawTexture(const Texture& texture, std::optional<RectF> src, RectF dst, float rotationDegrees, Vec2 pivot,
                           Color tint) {
    if (clippedOut_ || !(tint.a > 0.0f) || dst.empty() || !Finite(dst) || !std::isfinite(rotationDegrees)) return;
    SDL_Rect source{};
    if (src) {
        if (!Finite(*src)) return;
        source = Snap(*src);
        if (source.w <= 0 || source.h <= 0) return;
    }
    SDL_Texture* gpu = Prepare(texture, tint);
    if (!gpu) return;
    const SDL_Rect* sourcePtr = src ? &source : nullptr;
    if (std::fmod(rotationDegrees, 360.0f) == 0.0f) {
        const SDL_Rect pixels = Snap(dst);
        if (pixels.w > 0 && pixels.h > 0) SDL_RenderCopy(renderer_.get(), gpu, sourcePtr, &pixels);
        return;
    }
    const SDL_FRect area{dst.x, dst.y, dst.w, dst.h};
    const SDL_FPoint center{pivot.x * dst.w, pivot.y * dst.h};
    SDL_RenderCopyExF(renderer_.get(), gpu, sourcePtr, &area, rotationDegrees, &center, SDL_FLIP_NONE);
}

void Renderer::DrawFilled(const Texture& texture, RectF dst, float fillAmount, FillMethod method, FillOrigin origin,
                          Color tint, bool clockwise) {
    // Built first, so that a wrong origin is reported even while nothing shows.
    BuildFillShape(method, origin, fillAmount, clockwise, shape_);
    if (shape_.size() < 3 || clippedOut_ || !(tint.a > 0.0f) || dst.empty() || !Finite(dst)) return;
    const SDL_Rect pixels = Snap(dst);
    if (pixels.w <= 0 || pixels.h <= 0) return;
    SDL_Texture* gpu = Prepare(texture, Color::White());
    if (!gpu) return;

    // Straight fill edges land on pixel edges as the outer ones do; the texture coordinates
    // follow the landed edge, so the picture is cut there, not stretched.
    const bool snapEdges = method != FillMethod::Radial360;
    const auto width = static_cast<float>(pixels.w);
    const auto height = static_cast<float>(pixels.h);
    const SDL_Color color = ToSdl(tint);
    vertices_.clear();
    indices_.clear();
    for (const Vec2 corner : shape_) {
        float x = static_cast<float>(pixels.x) + corner.x * width;
        float y = static_cast<float>(pixels.y) + corner.y * height;
        if (snapEdges) {
            x = std::round(x);
            y = std::round(y);
        }
        vertices_.push_back(SDL_Vertex{{x, y}, color, {(x - static_cast<float>(pixels.x)) / width,
                                                        (y - static_cast<float>(pixels.y)) / height}});
    }
    for (int i = 1; i + 1 < static_cast<int>(shape_.size()); ++i) {
        indices_.insert(indices_.end(), {0, i, i + 1});
    }
    FlushGeometry(gpu);
}

void Renderer::DrawTiled(const Texture& texture, RectF uvRect, RectF dst, Color tint) {
    if (clippedOut_ || !(tint.a > 0.0f) || dst.empty()) return;
    columns_.clear();
    rows_.clear();
    if (!SplitTileSpan(dst.x, dst.right(), uvRect.x, uvRect.w, columns_) ||
        !SplitTileSpan(dst.y, dst.bottom(), uvRect.y, uvRect.h, rows_)) {
        Log::Error("Render: cannot tile texture '" + texture.name() + "' with texture rectangle (" +
                   std::to_string(uvRect.x) + ", " + std::to_string(uvRect.y) + ", " + std::to_string(uvRect.w) + ", " +
                   std::to_string(uvRect.h) + ")");
        return;
    }
    if (columns_.empty() || rows_.empty()) return;
    SDL_Texture* gpu = Prepare(texture, Color::White());
    if (!gpu) return;
    const SDL_Color color = ToSdl(tint);
    vertices_.clear();
    indices_.clear();
    for (const TileSpan& row : rows_) {
        for (const TileSpan& column : columns_) {
            AddQuad(column.from, row.from, column.to, row.to, column.uvFrom, row.uvFrom, column.uvTo, row.uvTo, color);
        }
    }
    FlushGeometry(gpu);
}

void Renderer::AddQuad(float left, float top, float right, float bottom, float u0, float v0, float u1, float v1,
                       SDL_Color color) {
    const int first = static_cast<int>(vertices_.size());
    vertices_.push_back(SDL_Vertex{{left, top}, color, {u0, v0}});
    vertices_.push_back(SDL_Vertex{{right, top}, color, {u1, v0}});
    vertices_.push_back(SDL_Vertex{{right, bottom}, color, {u1, v1}});
    vertices_.push_back(SDL_Vertex{{left, bottom}, color, {u0, v1}});
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Renderer::FlushGeometry(SDL_Texture* texture) {
    if (SDL_RenderGeometry(renderer_.get(), texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size())) != 0) {
        Log::Error(std::string("Render: cannot draw triangles: ") + SDL_GetError());
    }
    vertices_.clear();
    indices_.clear();
}

void Renderer::DrawText(std::string_view text, std::string_view fontFile, int pixelSize, RectF rect,
                        TextAlignment alignment, Color color, bool wrap) {
    if (text.empty() || clippedOut_ || !(color.a > 0.0f) || !Finite(rect)) return;
    const Font* font = fonts_.Get(fontFile, pixelSize);
    if (!font) return;
    const int wrapWidth = wrap ? std::max(0, static_cast<int>(std::floor(rect.w))) : -1;
    const Texture* label = texts_.Get(*font, text, wrapWidth, alignment.horizontal, color, frame_);
    if (!label) return;
    SDL_Texture* gpu = Prepare(*label, Color::White().WithAlpha(color.a));
    if (!gpu) return;
    // Whole pixels keep the glyphs as sharp as they were rendered.
    const float left = std::round(rect.x + (rect.w - static_cast<float>(label->width())) * AlignFactor(alignment.horizontal));
    const float top = std::round(rect.y + (rect.h - static_cast<float>(label->height())) * AlignFactor(alignment.vertical));
    const SDL_Rect pixels{static_cast<int>(left), static_cast<int>(top), label->width(), label->height()};
    SDL_RenderCopy(renderer_.get(), gpu, nullptr, &pixels);
}

Vec2 Renderer::MeasureText(std::string_view text, std::string_view fontFile, int pixelSize,
                           std::optional<float> maxWidth) {
    return Render::MeasureText(fonts_, text, fontFile, pixelSize, maxWidth);
}

// ---------------------------------------------------------------------------------------------
// Clipping

void Renderer::PushClip(RectF rect) {
    SDL_Rect clip = Finite(rect) ? Snap(rect) : SDL_Rect{0, 0, 0, 0};
    const Vec2 size = outputSize();
    const SDL_Rect outer = clips_.empty() ? SDL_Rect{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)}
                                          : clips_.back();
    SDL_Rect inside{};
    if (clip.w <= 0 || clip.h <= 0 || !SDL_IntersectRect(&clip, &outer, &inside)) inside = {0, 0, 0, 0};
    clips_.push_back(inside);
    ApplyClip();
}

void Renderer::PopClip() {
    if (clips_.empty()) throw std::logic_error("Render: PopClip without a matching PushClip");
    clips_.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    if (clips_.empty()) {
        clippedOut_ = false;
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        return;
    }
    const SDL_Rect& clip = clips_.back();
    // SDL renderers differ on what an empty clip means, so an empty one skips the draws instead.
    clippedOut_ = clip.w <= 0 || clip.h <= 0;
    if (!clippedOut_) SDL_RenderSetClipRect(renderer_.get(), &clip);
}

// ---------------------------------------------------------------------------------------------
// Reading back

PixelBuffer Renderer::ReadPixels() {
    PixelBuffer out;
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &width, &height) != 0 || width <= 0 || height <= 0) {
        Log::Error(std::string("Render: cannot read the frame: ") + SDL_GetError());
        return out;
    }
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), width * 4) != 0) {
        Log::Error(std::string("Render: cannot read the frame: ") + SDL_GetError());
        return PixelBuffer{};
    }
    return out;
}

bool Renderer::SavePng(const std::string& path) {
    PixelBuffer pixels = ReadPixels();
    if (pixels.rgba.empty()) {
        Log::Error("Render: cannot save screenshot '" + path + "': the frame cannot be read");
        return false;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels.rgba.data(), pixels.width, pixels.height, 32,
                                                          pixels.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Log::Error("Render: cannot save screenshot '" + path + "': " + SDL_GetError());
        return false;
    }
    return ImageLoader::SavePng(surface.get(), path);
}

}  // namespace Engine::Render
