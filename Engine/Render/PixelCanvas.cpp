/*
 * Draw and DrawPolygon work out, row by row, which pixels a picture covers and hand each run to
 * PaintRow, which blends it into memory the caller owns. They describe the picture once per call
 * in a Source: its texel map, tint, tap bounds and any whole-texel offset. PaintRow then picks a
 * flat colour, a straight run of texels or a bilinear filter. FillRect needs no Source and blends
 * its colour itself. Pixels are written without bounds checks, so each run has to be cut to the
 * clip first, and SetClip keeps the clip inside the surface.
 */
#include "Engine/Render/PixelCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace Engine::Render {

namespace {

// Two pixels' channels as 16-bit lanes, so that one vector instruction does all eight channels
// (SSE2 on PCs, NEON on phones).
using Lanes = std::uint16_t __attribute__((vector_size(16)));
using Bytes = std::uint8_t __attribute__((vector_size(8)));

// memcpy reinterprets the pixels without breaking aliasing rules or needing alignment; the low 32
// bits become lanes 0-3 on a little-endian machine.
inline Lanes Widen(std::uint64_t twoPixels) {
    Bytes bytes;
    std::memcpy(&bytes, &twoPixels, sizeof bytes);
    return __builtin_convertvector(bytes, Lanes);
}

// Keeps the low byte of each lane, so lanes must already be 255 or less.
inline std::uint64_t Narrow(Lanes lanes) {
    const Bytes bytes = __builtin_convertvector(lanes, Bytes);
    std::uint64_t out;
    std::memcpy(&out, &bytes, sizeof out);
    return out;
}

// x / 255 rounded, for x up to 255 × 255.
inline Lanes DivideBy255(Lanes x) {
    // The sums still fit 16 bits: 65025 + 128 = 65153, plus 254 is 65407, and shifting by 8 gives
    // 255.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Source over, premultiplied source onto the target's straight pixels: the same numbers SDL's
// blend mode gives, as its colour part (s·a + d·(1 − a)) is what a premultiplied source adds.
inline void Over(std::uint32_t& d, std::uint32_t s) {
    const std::uint32_t a = s >> 24;
    if (a == 255u) {
        d = s;
    } else if (a != 0u) {
        d = s + ScalePixel(d, 255u - a);
    }
}

// Over for two neighbouring pixels at once.
inline void Over2(std::uint32_t* d, std::uint64_t s) {
    if (s == 0) return;
    // Both alphas are 255, so nothing of the target shows through and the pair is stored as it is.
    if ((s & 0xFF000000FF000000ull) == 0xFF000000FF000000ull) {
        std::memcpy(d, &s, 8);
        return;
    }
    std::uint64_t dd;
    std::memcpy(&dd, d, 8);
    const Lanes src = Widen(s);
    // Alpha is the top byte of a pixel, hence lanes 3 and 7; each is spread over its own pixel's
    // four lanes.
    const Lanes alpha = __builtin_shufflevector(src, src, 3, 3, 3, 3, 7, 7, 7, 7);
    // No lane passes 255, as a premultiplied channel is at most alpha and the scaled target at
    // most 255 − alpha. A source with a channel above its alpha would wrap in Narrow.
    const std::uint64_t out = Narrow(src + DivideBy255(Widen(dd) * (255 - alpha)));
    std::memcpy(d, &out, 8);
}

// The tint's factor for each lane of two pixels.
inline Lanes TintLanes(const Tint& tint) {
    if (tint.kind == Tint::Kind::Uniform) {
        const auto f = static_cast<std::uint16_t>(tint.factor);
        return Lanes{f, f, f, f, f, f, f, f};
    }
    Lanes out;
    for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint16_t>(tint.kind == Tint::Kind::None ? 255u : tint.lanes[i % 4]);
    return out;
}

// Bilinear between four texels, fu and fv in 0..255 (of 256).
inline std::uint32_t Bilinear(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11, std::uint32_t fu,
                              std::uint32_t fv) {
    const Lanes top = Widen(static_cast<std::uint64_t>(p10) << 32 | p00);
    const Lanes bottom = Widen(static_cast<std::uint64_t>(p11) << 32 | p01);
    const auto gv = static_cast<std::uint16_t>(256 - fv), wv = static_cast<std::uint16_t>(fv);
    // The weights add up to 256, so a lane reaches at most 255 × 256 = 65280 and fits. With fv =
    // 64, texels of 100 and 200 give (100 × 192 + 200 × 64) >> 8 = 125.
    const Lanes column = (top * gv + bottom * wv) >> 8;  // left texel column in lanes 0-3, right in 4-7
    const Lanes swapped = __builtin_shufflevector(column, column, 4, 5, 6, 7, 0, 1, 2, 3);
    const auto gu = static_cast<std::uint16_t>(256 - fu), wu = static_cast<std::uint16_t>(fu);
    // Only lanes 0-3 hold left × gu + right × wu; the upper four mix the columns the wrong way
    // round and are dropped by the cast below.
    const Lanes mixed = (column * gu + swapped * wu) >> 8;
    return static_cast<std::uint32_t>(Narrow(mixed));
}

constexpr double kFixed = 65536.0;

// Pixels x with lo <= a + x·step < hi, as a half-open range of whole numbers.
void SolveSpan(double a, double step, double lo, double hi, double& from, double& to) {
    constexpr double kFlat = 1e-9;
    // The coordinate hardly changes along the row, so the whole row is in or out, and dividing by
    // such a step would be meaningless.
    if (std::fabs(step) < kFlat) {
        if (!(a >= lo && a < hi)) from = to = 0;
        return;
    }
    double x0 = (lo - a) / step;
    double x1 = (hi - a) / step;
    if (step < 0) std::swap(x0, x1);
    from = std::max(from, x0);
    to = std::min(to, x1);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

Tint Tint::Of(Color color, PixelLayout layout) {
    const auto bytes = color.ToBytes();
    Tint t;
    const std::uint32_t a = bytes[3];
    // White leaves the hue alone, so only the fade is left: no tint at all when opaque, else one
    // factor for all four channels.
    if (bytes[0] == 255 && bytes[1] == 255 && bytes[2] == 255) {
        if (a == 255) return t;
        t.kind = Kind::Uniform;
        t.factor = a;
        return t;
    }
    t.kind = Kind::PerChannel;
    // The picture's channels already carry its own alpha, so the tint's alpha has to be multiplied
    // into each colour factor too. A channel of 128 at alpha 128 becomes 64.
    const auto scaled = [a](std::uint32_t c) { return (c * a + 127u) / 255u; };
    // A shift of 16 bits means byte 2, so the factors follow the surface's channel order and Apply
    // needs no layout.
    t.lanes[layout.rShift / 8] = scaled(bytes[0]);
    t.lanes[layout.gShift / 8] = scaled(bytes[1]);
    t.lanes[layout.bShift / 8] = scaled(bytes[2]);
    t.lanes[3] = a;
    return t;
}

// Needs a `from` with non-zero sides, as both scales divide by them. Mapping a 32-pixel square at
// x = 10 onto texels 0 to 64 gives dudx = 2 and u0 = −20, so pixel 10, centre 10.5, lands on u =
// 1.
TexelMap TexelMap::Between(RectF from, RectF to, float degrees, Vec2 pivot) {
    const double kx = static_cast<double>(to.w) / from.w;
    const double ky = static_cast<double>(to.h) / from.h;
    double c = 1.0, s = 0.0;
    if (degrees != 0.0f) {
        const double radians = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
        c = std::cos(radians);
        s = std::sin(radians);
    }
    // A screen point q turned back about the pivot is p = pivot + R(−θ)(q − pivot); the texel
    // is then where p falls in `from`, scaled onto `to`.
    TexelMap m;
    m.dudx = kx * c;
    m.dudy = kx * s;
    m.dvdx = -ky * s;
    m.dvdy = ky * c;
    m.u0 = to.x + kx * (pivot.x - from.x) - m.dudx * pivot.x - m.dudy * pivot.y;
    m.v0 = to.y + ky * (pivot.y - from.y) - m.dvdx * pivot.x - m.dvdy * pivot.y;
    return m;
}

bool TexelMap::Shifted() const {
    // An error this small in the step adds up to less than 0.005 texel across 4096 pixels.
    constexpr double kEps = 1e-6;
    return std::fabs(dudx - 1) <= kEps && std::fabs(dvdy - 1) <= kEps && std::fabs(dudy) <= kEps && std::fabs(dvdx) <= kEps;
}

std::optional<SDL_Point> TexelMap::WholeOffset() const {
    constexpr double kEps = 1e-6;
    if (std::fabs(dudx - 1) > kEps || std::fabs(dvdy - 1) > kEps || std::fabs(dudy) > kEps || std::fabs(dvdx) > kEps) {
        return std::nullopt;
    }
    // Looser than the step test, to absorb rounding left over from float rectangles. An offset of
    // −10 means pixel 12 shows texel 2.
    const double ou = std::round(u0), ov = std::round(v0);
    if (std::fabs(u0 - ou) > 1e-4 || std::fabs(v0 - ov) > 1e-4) return std::nullopt;
    return SDL_Point{static_cast<int>(ou), static_cast<int>(ov)};
}

// ---------------------------------------------------------------------------------------------

struct PixelCanvas::Source {
    // Borrowed from the caller for the length of one draw call.
    const Raster* raster = nullptr;
    TexelMap map;
    int clampX0 = 0, clampX1 = 0, clampY0 = 0, clampY1 = 0;  // inclusive texel bounds of the taps
    Tint tint;
    std::optional<SDL_Point> offset;  // set when rows copy straight from the raster
    std::optional<std::uint32_t> solid;
};

// The canvas keeps the pointer but never frees it, so the pixels must outlive it. The stride
// counts pixels, not bytes, unlike an SDL pitch.
PixelCanvas::PixelCanvas(std::uint32_t* pixels, int stride, int width, int height, PixelLayout layout)
    : pixels_(pixels), stride_(stride), width_(width), height_(height), layout_(layout), clip_{0, 0, width, height} {}

void PixelCanvas::SetClip(const std::optional<SDL_Rect>& clip) {
    const SDL_Rect whole{0, 0, width_, height_};
    if (!clip) {
        clip_ = whole;
        return;
    }
    // With no overlap the clip is set to an explicit empty rectangle, so later draws land nowhere.
    if (!SDL_IntersectRect(&*clip, &whole, &clip_)) clip_ = {0, 0, 0, 0};
}

SDL_Rect PixelCanvas::Clipped(SDL_Rect rect) const {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&rect, &clip_, &out)) return {0, 0, 0, 0};
    return out;
}

void PixelCanvas::Clear(Color color) {
    const auto b = color.ToBytes();
    const std::uint32_t value = layout_.Pack(b[0], b[1], b[2], b[3]);
    // Goes row by row because the stride may be longer than the width.
    for (int y = 0; y < height_; ++y) std::fill_n(pixels_ + static_cast<std::ptrdiff_t>(y) * stride_, width_, value);
}

void PixelCanvas::FillRect(SDL_Rect rect, std::uint32_t premultiplied) {
    const SDL_Rect area = Clipped(rect);
    if (area.w <= 0 || area.h <= 0 || (premultiplied >> 24) == 0) return;
    for (int y = area.y; y < area.y + area.h; ++y) {
        std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * stride_ + area.x;
        if ((premultiplied >> 24) == 255u) {
            std::fill_n(row, area.w, premultiplied);
        } else {
            // Pixels go in pairs and an odd last one alone: a width of 5 is two pairs and one
            // single.
            const std::uint64_t two = static_cast<std::uint64_t>(premultiplied) << 32 | premultiplied;
            int x = 0;
            for (; x + 2 <= area.w; x += 2) Over2(row + x, two);
            if (x < area.w) Over(row[x], premultiplied);
        }
    }
}

// Paints pixels x0 up to but not including x1. The caller must have cut the row and both ends to
// the clip; an empty or reversed run is ignored.
void PixelCanvas::PaintRow(const Source& source, int y, int x0, int x1) {
    if (x1 <= x0) return;
    std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * stride_;
    // For a one-colour picture the position does not matter, so the tint is applied once for the
    // whole run and no texel is read.
    if (source.solid) {
        const std::uint32_t c = source.tint.Apply(*source.solid);
        if ((c >> 24) == 255u) {
            std::fill(row + x0, row + x1, c);
        } else if ((c >> 24) != 0u) {
            for (int x = x0; x < x1; ++x) Over(row[x], c);
        }
        return;
    }
    const Raster& raster = *source.raster;
    if (source.offset) {
        const int ty = y + source.offset->y;
        const int tx0 = x0 + source.offset->x;
        const int tx1 = x1 + source.offset->x;
        // The whole run must lie inside the tap bounds, else it falls through to the filter, which
        // clamps each tap. For a raster 16 wide at offset 0, a run of 0 to 16 passes and 0 to 17
        // does not.
        if (ty >= source.clampY0 && ty <= source.clampY1 && tx0 >= source.clampX0 && tx1 - 1 <= source.clampX1) {
            const std::uint32_t* texels = raster.pixels.data() + static_cast<std::ptrdiff_t>(ty) * raster.width + tx0;
            std::uint32_t* out = row + x0;
            const int n = x1 - x0;
            if (source.tint.kind == Tint::Kind::None) {
                if (raster.opaque) {
                    std::copy_n(texels, n, out);
                } else {
                    int i = 0;
                    for (; i + 2 <= n; i += 2) {
                        std::uint64_t two;
                        std::memcpy(&two, texels + i, 8);
                        Over2(out + i, two);
                    }
                    if (i < n) Over(out[i], texels[i]);
                }
            } else {
                const Lanes factors = TintLanes(source.tint);
                int i = 0;
                for (; i + 2 <= n; i += 2) {
                    std::uint64_t two;
                    std::memcpy(&two, texels + i, 8);
                    // Skips the tint's multiplication for pairs that are fully transparent.
                    if (two != 0) Over2(out + i, Narrow(DivideBy255(Widen(two) * factors)));
                }
                if (i < n && texels[i] != 0u) Over(out[i], source.tint.Apply(texels[i]));
            }
            return;
        }
    }
    // Bilinear, in 16.16 fixed point, from texel centres.
    const TexelMap& m = source.map;
    const double cx = x0 + 0.5, cy = y + 0.5;
    // Texel centres sit at halves, so taking off 0.5 makes a whole u fall exactly on a centre.
    // Sixteen whole bits hold −32768 to just under 32768, which positions along the run must stay
    // within.
    auto u = static_cast<std::int32_t>(std::lround((m.u0 + cx * m.dudx + cy * m.dudy - 0.5) * kFixed));
    auto v = static_cast<std::int32_t>(std::lround((m.v0 + cx * m.dvdx + cy * m.dvdy - 0.5) * kFixed));
    const auto du = static_cast<std::int32_t>(std::lround(m.dudx * kFixed));
    const auto dv = static_cast<std::int32_t>(std::lround(m.dvdx * kFixed));
    const std::uint32_t* texels = raster.pixels.data();
    const int w = raster.width;
    const bool tinted = source.tint.kind != Tint::Kind::None;
    // Taps from (iu, iv) to (iu + 1, iv + 1) need no clamping while inside these bounds.
    const auto spanU = static_cast<unsigned>(source.clampX1 - source.clampX0);
    const auto spanV = static_cast<unsigned>(source.clampY1 - source.clampY0);
    for (int x = x0; x < x1; ++x, u += du, v += dv) {
        // The shift rounds down, also below zero: −0.25 becomes texel −1 with a fraction of
        // 192/256.
        const int iu = u >> 16;
        const int iv = v >> 16;
        const auto fu = static_cast<std::uint32_t>((u >> 8) & 0xFF);
        const auto fv = static_cast<std::uint32_t>((v >> 8) & 0xFF);
        std::uint32_t p00, p10, p01, p11;
        // A negative difference turns into a huge unsigned number, so one comparison checks both
        // ends. With bounds 0 to 15, iu = 14 passes and 15 does not, because its right neighbour
        // would be 16.
        if (static_cast<unsigned>(iu - source.clampX0) < spanU && static_cast<unsigned>(iv - source.clampY0) < spanV) {
            const std::uint32_t* at = texels + iv * w + iu;
            p00 = at[0];
            p10 = at[1];
            p01 = at[w];
            p11 = at[w + 1];
        } else {
            // Past the bounds the edge texel is repeated. A window one texel wide has a span of 0
            // and comes here for every pixel.
            const int xa = std::clamp(iu, source.clampX0, source.clampX1);
            const int xb = std::clamp(iu + 1, source.clampX0, source.clampX1);
            const int ya = std::clamp(iv, source.clampY0, source.clampY1);
            const int yb = std::clamp(iv + 1, source.clampY0, source.clampY1);
            p00 = texels[ya * w + xa];
            p10 = texels[ya * w + xb];
            p01 = texels[yb * w + xa];
            p11 = texels[yb * w + xb];
        }
        if ((p00 | p10 | p01 | p11) == 0u) continue;
        std::uint32_t p = Bilinear(p00, p10, p01, p11, fu, fv);
        // Tinting after the filter costs one multiplication per pixel instead of one for each of
        // the four taps.
        if (tinted) p = source.tint.Apply(p);
        Over(row[x], p);
    }
}

void PixelCanvas::Draw(const Raster& raster, const TexelMap& map, SDL_Rect area, const std::optional<RectF>& window,
                       const Tint& tint, bool insideOnly) {
    if (raster.empty()) return;
    const SDL_Rect box = Clipped(area);
    if (box.w <= 0 || box.h <= 0) return;
    Source source;
    source.raster = &raster;
    source.map = map;
    source.tint = tint;
    source.solid = raster.solid;
    source.clampX0 = 0;
    source.clampY0 = 0;
    source.clampX1 = raster.width - 1;
    source.clampY1 = raster.height - 1;
    if (window) {
        // Rounded outwards to whole texels: a window from 16.5 to 31.5 allows taps 16 to 31. The
        // upper bound is held at or above the lower, so at least one texel remains.
        source.clampX0 = std::clamp(static_cast<int>(std::floor(window->x)), 0, raster.width - 1);
        source.clampY0 = std::clamp(static_cast<int>(std::floor(window->y)), 0, raster.height - 1);
        source.clampX1 = std::clamp(static_cast<int>(std::ceil(window->right())) - 1, source.clampX0, raster.width - 1);
        source.clampY1 = std::clamp(static_cast<int>(std::ceil(window->bottom())) - 1, source.clampY0, raster.height - 1);
    }
    source.offset = map.WholeOffset();
    if (!source.offset && map.Shifted()) {
        // Moved by a fraction of a pixel, unscaled and upright: the nearest whole pixel draws
        // the same texels, sharp, at the cost of a copy rather than a filter.
        source.offset = SDL_Point{static_cast<int>(std::floor(map.u0 + 0.5)), static_cast<int>(std::floor(map.v0 + 0.5))};
        // The map moves along with the offset, so a row that falls back to the filter lands on
        // texel centres and shows the same texels as a copied row.
        source.map.u0 = source.offset->x;
        source.map.v0 = source.offset->y;
    }
    for (int y = box.y; y < box.y + box.h; ++y) {
        double from = box.x, to = box.x + box.w;
        if (window && insideOnly) {
            // Pixel x's centre maps to a + x·step on each axis.
            const double cy = y + 0.5;
            SolveSpan(map.u0 + 0.5 * map.dudx + cy * map.dudy, map.dudx, window->x, window->right(), from, to);
            SolveSpan(map.v0 + 0.5 * map.dvdx + cy * map.dvdy, map.dvdx, window->y, window->bottom(), from, to);
        }
        // Both ends round up, as a pixel belongs only from its whole number on: 2.3 to 5.0 gives
        // pixels 3 and 4.
        const int x0 = std::max(box.x, static_cast<int>(std::ceil(from)));
        const int x1 = std::min(box.x + box.w, static_cast<int>(std::ceil(to)));
        PaintRow(source, y, x0, x1);
    }
}

// Fills by scanline: for each row, finds where edges cross the line through the pixel centres,
// sorts the crossings and paints between pairs, so overlapping parts follow the even-odd rule.
void PixelCanvas::DrawPolygon(const Raster& raster, const TexelMap& map, std::span<const Vec2> polygon, const Tint& tint) {
    if (raster.empty() || polygon.size() < 3) return;
    float top = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::lowest();
    for (const Vec2 p : polygon) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    Source source;
    source.raster = &raster;
    source.map = map;
    source.tint = tint;
    source.solid = raster.solid;
    source.clampX1 = raster.width - 1;
    source.clampY1 = raster.height - 1;
    source.offset = map.WholeOffset();
    // The first row whose centre is at or below the top: 2.5 gives row 2, 2.6 gives row 3. The
    // last row is found alike and excluded.
    const int y0 = std::max(clip_.y, static_cast<int>(std::ceil(top - 0.5f)));
    const int y1 = std::min(clip_.y + clip_.h, static_cast<int>(std::ceil(bottom - 0.5f)));
    std::array<float, 64> crossings{};
    for (int y = y0; y < y1; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        std::size_t count = 0;
        for (std::size_t i = 0; i < polygon.size() && count < crossings.size(); ++i) {
            const Vec2 a = polygon[i];
            const Vec2 b = polygon[(i + 1) % polygon.size()];
            // Each edge includes its upper end and leaves out its lower one, so a corner on the
            // line is not counted twice where the outline passes through. Level edges never match,
            // which keeps the division below from dividing by zero.
            if ((a.y <= cy && cy < b.y) || (b.y <= cy && cy < a.y)) {
                crossings[count++] = a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y);
            }
        }
        std::sort(crossings.begin(), crossings.begin() + static_cast<std::ptrdiff_t>(count));
        for (std::size_t i = 0; i + 1 < count; i += 2) {
            const int x0 = std::max(clip_.x, static_cast<int>(std::ceil(crossings[i] - 0.5f)));
            const int x1 = std::min(clip_.x + clip_.w, static_cast<int>(std::ceil(crossings[i + 1] - 0.5f)));
            PaintRow(source, y, x0, x1);
        }
    }
}

}  // namespace Engine::Render
