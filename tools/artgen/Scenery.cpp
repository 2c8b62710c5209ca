/*
 * Builds SVG pictures from fixed coordinates: a public function opens an Svg canvas, paints
 * through small helpers and returns the finished text. A later shape covers an earlier one, so the
 * order of calls runs from back to front and is part of the picture. The theme's look picks
 * between a sunny scene and a night one, while the icons take no theme. Variety comes from Scatter
 * with fixed seeds, so adding, dropping or reordering one draw changes whatever is drawn later
 * from the same generator. Units are the canvas's own, with y growing downward.
 */
#include "tools/artgen/Scenery.h"

#include <cmath>
#include <numbers>
#include <cstdint>
#include <vector>

#include "tools/artgen/Character.h"
#include "tools/artgen/Svg.h"

namespace Tools::ArtGen {
namespace {

constexpr double kPi = std::numbers::pi;

// The same scatter of stars and windows on every run, from integer arithmetic only.
class Scatter {
public:
    // Equal seeds give equal sequences. House and Tower take the generator by reference so that
    // neighbours draw on along one sequence; passing a copy would give each building the same
    // rolls.
    explicit Scatter(uint64_t seed) : state_(seed) {}
    // 0 <= value < 1
    double Next() {
        // The state only steps by a constant, wrapping modulo 2^64 as unsigned arithmetic does,
        // and the shifts and multiplications below mix that step through the bits. This is the
        // SplitMix64 scheme; no library distribution takes part, as those may differ between
        // platforms.
        state_ += 0x9E3779B97F4A7C15ull;
        uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // Dropping 11 bits leaves 53, which a double holds exactly, and the divisor is 2^53. The
        // largest result is thus just under 1, so LobbyTile can multiply by 4 and get 3 at most.
        return static_cast<double>(z >> 11) / 9007199254740992.0;
    }
    double Between(double lo, double hi) { return lo + (hi - lo) * Next(); }

private:
    uint64_t state_;
};

// A four-pointed twinkle.
void Sparkle(Svg& svg, double cx, double cy, double r, const Style& style) {
    // Eight corners, clockwise from the top: the tips lie r away along the axes, and the corners
    // between them only 0.22 r off in x and y, which pinches the sides inward.
    svg.Polygon({cx, cy - r, cx + r * 0.22, cy - r * 0.22, cx + r, cy, cx + r * 0.22, cy + r * 0.22, cx, cy + r, cx - r * 0.22, cy + r * 0.22,
                 cx - r, cy, cx - r * 0.22, cy - r * 0.22},
                style);
}

// An eighth note, or two beamed ones, standing on (x, y) at size `s` (the head's width).
void Note(Svg& svg, double x, double y, double s, bool pair, const std::string& colour, double opacity) {
    const Style fill = Style::Fill(colour, opacity);
    const Style stem = Style::Line(colour, s * 0.18, opacity);
    svg.Begin(Rotate(-20, x, y));
    svg.Ellipse(x, y, s * 0.55, s * 0.4, fill);
    svg.End();
    // The stem stands 0.48 s right of the head's centre, inside the head's half width of 0.55 s,
    // so the two touch.
    svg.LineSeg(x + s * 0.48, y - s * 0.1, x + s * 0.48, y - s * 1.6, stem);
    if (pair) {
        const double x2 = x + s * 1.3;
        svg.Begin(Rotate(-20, x2, y - s * 0.2));
        svg.Ellipse(x2, y - s * 0.2, s * 0.55, s * 0.4, fill);
        svg.End();
        svg.LineSeg(x2 + s * 0.48, y - s * 0.3, x2 + s * 0.48, y - s * 1.8, stem);
        // The beam runs from the first stem's left edge to the second's right edge: a stem is 0.18
        // s wide, so its edges lie 0.09 s either side of 0.48 s, at 0.39 s and 0.57 s. It climbs
        // by 0.2 s, just as the second head sits higher.
        svg.Polygon({x + s * 0.39, y - s * 1.6, x2 + s * 0.57, y - s * 1.8, x2 + s * 0.57, y - s * 1.45, x + s * 0.39, y - s * 1.25}, fill);
    } else {
        svg.Path(PathData().Move(x + s * 0.48, y - s * 1.6).Quad(x + s * 1.2, y - s * 1.3, x + s * 1.0, y - s * 0.7), stem);
    }
}

// Three overlapping circles make the humps and a rounded bar fills in the base. The whole is about
// 2.75 s wide, so a cloud with s at 80 covers some 220 units, and y is the top of the bar, not the
// middle of the cloud.
void Cloud(Svg& svg, double x, double y, double s, double opacity) {
    const Style fill = Style::Fill("#ffffff", opacity);
    svg.Circle(x - s * 0.9, y, s * 0.55, fill);
    svg.Circle(x - s * 0.2, y - s * 0.35, s * 0.75, fill);
    svg.Circle(x + s * 0.65, y - s * 0.1, s * 0.6, fill);
    svg.Rect(x - s * 1.4, y, s * 2.7, s * 0.5, s * 0.25, fill);
}

// A smiling sun with rays.
void Sun(Svg& svg, double x, double y, double r) {
    for (int i = 0; i < 12; ++i) {
        // Twelve rays, 30 degrees apart. Each is a triangle whose base spans w either side of its
        // angle at r + 10 and whose tip reaches 1.55 r: for r at 120, from 130 out to 186.
        const double a = i * kPi / 6, w = kPi / 22;
        svg.Polygon({x + (r + 10) * std::cos(a - w), y + (r + 10) * std::sin(a - w), x + (r * 1.55) * std::cos(a), y + (r * 1.55) * std::sin(a),
                     x + (r + 10) * std::cos(a + w), y + (r + 10) * std::sin(a + w)},
                    Style::Fill("#ffe36e", 0.9));
    }
    // The pale halo comes after the rays to soften their bases, and before the disc, which hides
    // its middle.
    svg.Circle(x, y, r * 1.12, Style::Fill("#fff3b0", 0.6));
    svg.Circle(x, y, r, Style::Outlined("#ffd23f", "#ffb000", r * 0.06));
    const Style line = Style::Line("#b5651d", r * 0.07);
    svg.Path(PathData().Move(x - r * 0.45, y - r * 0.12).Quad(x - r * 0.3, y - r * 0.32, x - r * 0.15, y - r * 0.12), line);
    svg.Path(PathData().Move(x + r * 0.15, y - r * 0.12).Quad(x + r * 0.3, y - r * 0.32, x + r * 0.45, y - r * 0.12), line);
    svg.Path(PathData().Move(x - r * 0.35, y + r * 0.2).Quad(x, y + r * 0.55, x + r * 0.35, y + r * 0.2), line);
    svg.Ellipse(x - r * 0.55, y + r * 0.18, r * 0.14, r * 0.08, Style::Fill("#ff8c69", 0.6));
    svg.Ellipse(x + r * 0.55, y + r * 0.18, r * 0.14, r * 0.08, Style::Fill("#ff8c69", 0.6));
}

// Flags on a sagging string from (x1, y) to (x2, y).
void Bunting(Svg& svg, double x1, double x2, double y, double sag, int flags, uint64_t seed) {
    static const char* kColours[] = {"#ff4d4d", "#ffd23f", "#3a86ff", "#2ec866", "#ff6fae", "#9b5de5", "#ff9a1f"};
    // A quadratic curve goes only halfway to its control point, so the point is put at twice the
    // sag. With y at 640 and a sag of 70 it lies at 780, and the string's lowest point at 710.
    const double cx = (x1 + x2) / 2, cy = y + sag * 2;
    svg.Path(PathData().Move(x1, y).Quad(cx, cy, x2, y), Style::Line("#5a3d2b", 4));
    for (int i = 0; i < flags; ++i) {
        // The half step keeps the flags off the string's ends: nine flags sit at t = 1/18, 3/18
        // and so on up to 17/18. With no flags the loop doesn't run, so there is no division by
        // zero.
        const double t = (i + 0.5) / flags;
        // A point of the quadratic curve and the curve's slope there.
        const double px = (1 - t) * (1 - t) * x1 + 2 * (1 - t) * t * cx + t * t * x2;
        const double py = (1 - t) * (1 - t) * y + 2 * (1 - t) * t * cy + t * t * y;
        // The seed only moves the first colour along the list, so two strings side by side need
        // not start alike. The flag hangs straight down whatever the slope of the string.
        svg.Polygon({px - 24, py, px + 24, py, px, py + 52}, Style::Outlined(kColours[(i + seed) % 7], "#5a3d2b", 2));
    }
}

// One house of the block: a brownstone in a bright colour, with windows, a door and a roof.
void House(Svg& svg, double x, double w, double top, double ground, const std::string& wall, const std::string& trim, Scatter& r) {
    svg.Rect(x, top, w, ground - top, 0, Style::Outlined(wall, "#5a3d2b", 4));
    svg.Rect(x - 8, top - 18, w + 16, 22, 4, Style::Outlined(trim, "#5a3d2b", 4));
    const int cols = w > 170 ? 3 : 2;
    const double gap = w / cols;
    // Rows start 40 below the roof line and repeat every 110 while they begin more than 150 above
    // the ground. A house from 720 to 1140 gets rows at 760, 870 and 980. Each window takes one
    // draw, so a change to the rows or columns also changes which windows are lit in the houses
    // after it.
    for (double wy = top + 40; wy < ground - 150; wy += 110)
        for (int c = 0; c < cols; ++c) {
            const double wx = x + gap * c + gap / 2 - 22;
            const bool lit = r.Next() < 0.5;
            svg.Rect(wx, wy, 44, 62, 8, Style::Outlined(lit ? "#fff3b0" : "#bfe6ff", "#5a3d2b", 3));
            svg.LineSeg(wx, wy + 31, wx + 44, wy + 31, Style::Line("#5a3d2b", 2.5));
            svg.Rect(wx - 6, wy + 62, 56, 8, 3, Style::Fill(trim));
        }
    // The door comes after the windows because a low row can reach into it: a window at 980 ends
    // with its sill at 1050, while the door starts at 1030.
    svg.Rect(x + w / 2 - 28, ground - 110, 56, 110, 26, Style::Outlined(trim, "#5a3d2b", 4));
    svg.Circle(x + w / 2 + 14, ground - 54, 4, Style::Fill("#5a3d2b"));
}

// One building of the night skyline: a dark block with a few windows lit in neon.
void Tower(Svg& svg, double x, double w, double top, double ground, Scatter& r) {
    svg.Rect(x, top, w, ground - top, 0, Style::Fill("#120a30"));
    svg.Rect(x, top, w, ground - top, 0, Style::Line("#3b1f7a", 3));
    // The limits keep a window 14 by 18 inside the block, more than 8 from the right wall and 12
    // from the ground.
    for (double wy = top + 24; wy < ground - 30; wy += 34)
        for (double wx = x + 14; wx < x + w - 22; wx += 30) {
            // One roll decides both whether the window is lit and its colour: below 0.68 it stays
            // dark, then 17 in 100 are amber, 9 cyan and 6 pink. The bounds must keep rising, as
            // the first that fits wins.
            const double roll = r.Next();
            if (roll < 0.68) continue;
            svg.Rect(wx, wy, 14, 18, 2, Style::Fill(roll < 0.85 ? "#ffd54f" : roll < 0.94 ? "#29e6ff" : "#ff4fd8", 0.85));
        }
}

// The gradient ends at the horizon, and the rectangle goes 2 units further so that no gap shows
// where the ground, painted later, begins. The id must match the name in the fill.
void SunnySky(Svg& svg, double w, double horizon) {
    svg.LinearGradient("sky", 0, 0, 0, horizon,
                       {{0, "#4cc3ff"}, {0.55, "#9fe0ff"}, {1, "#fff1c1"}});
    svg.Rect(0, 0, w, horizon + 2, 0, Style::Fill("url(#sky)"));
}

void NightSky(Svg& svg, double w, double horizon, uint64_t seed, int stars) {
    svg.LinearGradient("night", 0, 0, 0, horizon, {{0, "#070420"}, {0.55, "#24105a"}, {0.85, "#6a1b7a"}, {1, "#ff3d8b"}});
    svg.Rect(0, 0, w, horizon + 2, 0, Style::Fill("url(#night)"));
    Scatter r(seed);
    for (int i = 0; i < stars; ++i) {
        // Separate declarators are evaluated in order, so x, y and size always take their draws in
        // this sequence. As arguments of one call their order would be up to the compiler.
        const double x = r.Between(0, w), y = r.Between(0, horizon * 0.75), s = r.Between(1.5, 4);
        // A plain star takes one more draw, for its opacity, than a sparkle does. Changing the
        // 0.15 therefore also moves the stars that follow, not just their shape.
        if (r.Next() < 0.15) Sparkle(svg, x, y, s * 3.5, Style::Fill("#ffffff", 0.9));
        else svg.Circle(x, y, s, Style::Fill("#ffffff", r.Between(0.4, 0.95)));
    }
}

// The striped sun of the night drive, sinking into the horizon.
void SynthSun(Svg& svg, double cx, double horizon, double r) {
    svg.LinearGradient("synthsun", 0, horizon - r, 0, horizon, {{0, "#ffe45c"}, {0.6, "#ff8a3d"}, {1, "#ff2e88"}});
    svg.Circle(cx, horizon, r * 1.18, Style::Fill("#ff4fa0", 0.18));
    // With y pointing down, the sweep flag takes the arc clockwise from the left end over the top
    // to the right, giving the upper half disc. Closing it draws the flat edge on the horizon.
    svg.Path(PathData().Move(cx - r, horizon).Arc(r, r, 0, false, true, cx + r, horizon).Close(), Style::Fill("url(#synthsun)"));
    for (int i = 0; i < 6; ++i) {
        // The bars grow thicker with height: for r at 300 the lowest is 6 high and 24 above the
        // horizon, the highest 18.5 high and 189 above it.
        const double y = horizon - r * (0.08 + i * 0.11), h = 6 + i * 2.5;
        svg.Rect(cx - r, y - h, 2 * r, h, 0, Style::Fill("#5a1870", 0.9));
    }
}

// Lines fan out from 18 apart at the horizon to a seventh of the width at the bottom, which gives
// the perspective. The outer ones end beyond the picture's sides, where the canvas cuts them off.
// The floor is opaque, so it also covers what was painted below the horizon before it.
void NeonGrid(Svg& svg, double w, double horizon, double bottom) {
    svg.LinearGradient("floor", 0, horizon, 0, bottom, {{0, "#2a0c4e"}, {1, "#0a0520"}});
    svg.Rect(0, horizon, w, bottom - horizon, 0, Style::Fill("url(#floor)"));
    const double cx = w / 2;
    for (int i = -12; i <= 12; ++i) {
        const double xb = cx + i * w / 7;
        svg.LineSeg(cx + i * 18, horizon, xb, bottom, Style::Line("#ff3ec8", 3, 0.65));
    }
    // Each gap is 1.32 times the last, about 10.6, 13.9, 18.4 and so on, so the lines crowd
    // together in the distance. The growing step also makes sure the loop ends.
    double y = horizon + 6, step = 8;
    while (y < bottom) {
        svg.LineSeg(0, y, w, y, Style::Line("#ff3ec8", 3, 0.65));
        step *= 1.32;
        y += step;
    }
    svg.LineSeg(0, horizon, w, horizon, Style::Line("#ff9ee0", 4));
}

void Moon(Svg& svg, double x, double y, double r) {
    svg.Circle(x, y, r * 1.5, Style::Fill("#fff7c2", 0.12));
    // The outer arc runs round the left from the upper tip to the lower one, the inner arc
    // back, bulging less far.
    const double tipX = x + r * 0.5, tipY = r * 0.866;
    // The tips lie on the outer circle, as 0.5 and 0.866 squared add up to 1. Its arc spans 240
    // degrees and so needs the large flag. The inner radius must stay above 0.866 r, half the
    // distance between the tips, or no circle of that size could join them and SVG would enlarge
    // it.
    svg.Path(PathData().Move(tipX, y - tipY).Arc(r, r, 0, true, false, tipX, y + tipY).Arc(r * 0.9, r * 0.9, 0, false, true, tipX, y - tipY).Close(),
             Style::Fill("#fff7c2"));
}

// Three of the cast, standing on a floor at `ground`.
void Trio(Svg& svg, const Theme& theme, double centre, double ground, double height) {
    const double s = height / kCharacterHeight;
    const int picks[3] = {3, 0, 11};  // bass and effects, beats, voice: three different bodies
    const double offsets[3] = {-1.0, 0.0, 1.0};
    for (int i = 0; i < 3; ++i) {
        // Neighbours stand 0.92 of a width apart, so their boxes overlap a little, and a figure
        // further right is painted over the one on its left.
        const double x = centre + offsets[i] * kCharacterWidth * s * 0.92;
        const double lift = i == 1 ? 0.0 : -height * 0.02;
        // SVG applies the rightmost transform first: the figure is scaled in its own units and
        // then moved, so the offset isn't scaled. The outer two are raised by 2% of the height,
        // which sets them slightly behind the middle one.
        svg.Begin(Translate(x - kCharacterWidth * s / 2, ground - height + lift) + " " + Scale(s, s));
        // The highest pick is 11, so the cast must hold at least twelve entries.
        DrawCharacter(svg, theme.look, theme.cast[static_cast<size_t>(picks[i])], i == 1 ? 1 : 0);
        svg.End();
    }
}

}  // namespace

std::string StageBackground(const Theme& theme) {
    Svg svg(kStageWidth, kStageHeight);
    const double horizon = 1140;
    if (theme.look == Look::Sunny) {
        SunnySky(svg, kStageWidth, horizon);
        Sun(svg, 850, 290, 120);
        Cloud(svg, 220, 300, 80, 0.95);
        Cloud(svg, 620, 470, 60, 0.85);
        Cloud(svg, 960, 620, 50, 0.8);
        Scatter r(11);
        const char* walls[] = {"#ff8fab", "#ffd166", "#7fdbca", "#8ecae6", "#ffb4a2", "#c3aed6"};
        const char* trims[] = {"#e63946", "#f4a261", "#2a9d8f", "#3a86ff", "#e76f51", "#7b5ea7"};
        const double widths[] = {200, 170, 220, 160, 190, 180};
        const double tops[] = {760, 690, 800, 720, 770, 700};
        double x = -40;
        // Houses start at -40, 166, 342, 568, 734, 930 and 1116. The index wraps after six because
        // the loop is bound by x, not by the length of the tables, which must keep equal lengths.
        for (int i = 0; x < kStageWidth + 40; ++i) {
            const int k = i % 6;
            House(svg, x, widths[k], tops[k], horizon, walls[k], trims[k], r);
            // Walls stand 6 apart, but each roof overhangs by 8 on both sides, so the roofs meet
            // over the gap.
            x += widths[k] + 6;
        }
        Bunting(svg, -20, 560, 640, 70, 9, 0);
        Bunting(svg, 520, 1100, 600, 80, 9, 3);
        // The street, then the stage the characters stand on.
        svg.Rect(0, horizon, kStageWidth, 70, 0, Style::Fill("#d9c7b0"));
        svg.Rect(0, horizon + 70, kStageWidth, 14, 0, Style::Fill("#b89c7e"));
        svg.LinearGradient("boards", 0, horizon + 84, 0, kStageHeight, {{0, "#ffc27a"}, {1, "#f09a4a"}});
        svg.Rect(0, horizon + 84, kStageWidth, kStageHeight - horizon - 84, 0, Style::Fill("url(#boards)"));
        for (double y = horizon + 160; y < kStageHeight; y += 96) svg.LineSeg(0, y, kStageWidth, y, Style::Line("#d9803a", 4, 0.6));
        for (int i = 0; i < 9; ++i) {
            const double y = horizon + 84 + 96 * i;
            // Odd rows start 135 further right, half the spacing of 270, so the joints are
            // staggered like those of laid boards.
            for (double bx = (i % 2) * 135 + 90; bx < kStageWidth; bx += 270) svg.LineSeg(bx, y + 6, bx, y + 90, Style::Line("#d9803a", 3, 0.5));
        }
        svg.Ellipse(300, 1500, 260, 90, Style::Fill("#ffffff", 0.14));
        svg.Ellipse(780, 1560, 260, 90, Style::Fill("#ffffff", 0.14));
        Scatter confetti(5);
        const char* bits[] = {"#ff4d4d", "#ffd23f", "#3a86ff", "#2ec866", "#ff6fae"};
        for (int i = 0; i < 40; ++i) {
            // The margin of 20 is more than half the diagonal of a 16 by 8 piece, about 9, so no
            // piece is cut by the canvas edge at any angle.
            const double cx = confetti.Between(20, kStageWidth - 20), cy = confetti.Between(horizon + 110, kStageHeight - 20);
            svg.Begin(Rotate(confetti.Between(0, 180), cx, cy));
            svg.Rect(cx - 8, cy - 4, 16, 8, 2, Style::Fill(bits[i % 5], 0.8));
            svg.End();
        }
    } else {
        NightSky(svg, kStageWidth, horizon, 21, 110);
        Moon(svg, 200, 260, 70);
        // The sun goes in before the towers so that the skyline stands in front of it. The lower
        // half of its glow falls below the horizon and is covered by NeonGrid at the end.
        SynthSun(svg, kStageWidth / 2, horizon, 300);
        Scatter r(31);
        double x = -30;
        while (x < kStageWidth + 30) {
            const double w = r.Between(90, 170), top = r.Between(760, 1010);
            Tower(svg, x, w, top, horizon, r);
            // The gap may be negative, which lets towers overlap, but a tower is at least 90 wide,
            // so x still moves on and the loop ends.
            x += w + r.Between(-10, 14);
        }
        NeonGrid(svg, kStageWidth, horizon, kStageHeight);
    }
    return svg.str();
}

std::string LobbyTile(const Theme& theme) {
    Svg svg(kTileSize, kTileSize);
    const bool sunny = theme.look == Look::Sunny;
    svg.Rect(0, 0, kTileSize, kTileSize, 0, Style::Fill(sunny ? "#ffd95e" : "#170c3a"));
    // Every motif is drawn again one tile away on each side, so what leaves one edge comes in
    // at the opposite one and the tiles join without a seam.
    struct Motif {
        double x, y;
        // From 0 to 3; it selects the shape in the switches below, where 3 falls to the default.
        int kind;
    };
    std::vector<Motif> motifs;
    Scatter r(sunny ? 7 : 8);
    const double cell = kTileSize / 4;
    // A four by four grid of cells 128 wide, with odd rows shifted by half a cell and a small
    // jitter on each motif. The values in the braces are evaluated left to right, which fixes the
    // order of the three draws.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            motifs.push_back({col * cell + (row % 2) * cell / 2 + r.Between(-12, 12), row * cell + r.Between(-10, 10) + cell / 2,
                              static_cast<int>(r.Next() * 4)});
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            for (const Motif& m : motifs) {
                // A motif at x = -5 loses its left part at the edge, and its copy at 507 supplies
                // that part on the right.
                const double x = m.x + dx * kTileSize, y = m.y + dy * kTileSize;
                // Skips copies too far out to show. The margin of 80 must stay larger than the
                // reach of the biggest motif, or a copy that should cross the edge goes missing
                // and a seam appears.
                if (x < -80 || x > kTileSize + 80 || y < -80 || y > kTileSize + 80) continue;
                if (sunny) {
                    switch (m.kind) {
                    case 0: Note(svg, x, y + 20, 26, false, "#ff9a1f", 0.55); break;
                    case 1: Note(svg, x - 16, y + 22, 22, true, "#ffffff", 0.5); break;
                    case 2: svg.Star(x, y, 20, 9, Style::Fill("#ffffff", 0.45)); break;
                    default: svg.Circle(x, y, 11, Style::Fill("#ff6f61", 0.35)); break;
                    }
                } else {
                    switch (m.kind) {
                    case 0: Note(svg, x, y + 20, 26, false, "#ff3ec8", 0.55); break;
                    case 1: Note(svg, x - 16, y + 22, 22, true, "#29e6ff", 0.5); break;
                    case 2: Sparkle(svg, x, y, 22, Style::Fill("#ffffff", 0.6)); break;
                    default: svg.Circle(x, y, 6, Style::Fill("#b388ff", 0.6)); break;
                    }
                }
            }
    return svg.str();
}

std::string ChapterPanel(const Theme& theme) {
    Svg svg(kPanelWidth, kPanelHeight);
    const double w = kPanelWidth, h = kPanelHeight, ground = 800;
    const bool sunny = theme.look == Look::Sunny;
    // The card's frame, then the scene inside it.
    svg.Rect(6, 6, w - 12, h - 12, 56, Style::Fill(sunny ? "#ffffff" : "#2b1660"));
    // The scene keeps the panel's full coordinates and is shrunk to 700 by 940, 30 in from each
    // side, so the helpers need no knowledge of the frame. What follows End() is again in unscaled
    // units.
    svg.Begin(Translate(30, 30) + " " + Scale((w - 60) / w, (h - 60) / h));
    if (sunny) {
        SunnySky(svg, w, ground);
        Sun(svg, 590, 250, 80);
        Cloud(svg, 170, 330, 55, 0.95);
        Scatter r(41);
        const char* walls[] = {"#ffd166", "#7fdbca", "#ff8fab", "#8ecae6"};
        const char* trims[] = {"#f4a261", "#2a9d8f", "#e63946", "#3a86ff"};
        for (int i = 0; i < 4; ++i) House(svg, -20 + i * 200, 190, 470 + (i % 2) * 50, ground - 40, walls[i], trims[i], r);
        Bunting(svg, -10, w + 10, 430, 50, 11, 1);
        // The floor starts at the houses' ground line, 760, and goes on to the bottom. The trio's
        // ground is at 830, so they stand on it in front of the houses.
        svg.Rect(0, ground - 40, w, h - ground + 40, 0, Style::Fill("#f6ad5c"));
        for (double y = ground + 20; y < h; y += 70) svg.LineSeg(0, y, w, y, Style::Line("#d9803a", 4, 0.6));
    } else {
        NightSky(svg, w, ground - 40, 51, 45);
        Moon(svg, 150, 230, 50);
        SynthSun(svg, w / 2, ground - 40, 210);
        Scatter r(61);
        double x = -20;
        while (x < w + 20) {
            const double bw = r.Between(80, 140), top = r.Between(520, 690);
            Tower(svg, x, bw, top, ground - 40, r);
            x += bw + r.Between(-8, 10);
        }
        NeonGrid(svg, w, ground - 40, h);
    }
    Trio(svg, theme, w / 2, ground + 30, 330);
    svg.End();
    // A ribbon across the top for the chapter's title.
    const std::string ribbon = sunny ? "#e63946" : "#ff3ec8";
    const std::string fold = sunny ? "#a4161a" : "#9c1a80";
    // The folded tails come first, as the bar begins at 80 and must cover their inner ends, which
    // reach 110. The point at (70, 120) cuts the notch, and the second tail mirrors the first.
    svg.Polygon({40, 70, 110, 70, 110, 170, 40, 170, 70, 120}, Style::Fill(fold));
    svg.Polygon({w - 40, 70, w - 110, 70, w - 110, 170, w - 40, 170, w - 70, 120}, Style::Fill(fold));
    svg.Rect(80, 50, w - 160, 110, 18, Style::Outlined(ribbon, sunny ? "#ffffff" : "#ffd1f5", 6));
    // The frame's own line, last, so nothing spills over it.
    svg.Rect(6, 6, w - 12, h - 12, 56, Style::Line(sunny ? "#3a2547" : "#ff3ec8", 12));
    if (!sunny) svg.Rect(6, 6, w - 12, h - 12, 56, Style::Line("#ff9ee0", 4));
    return svg.str();
}

std::string TrayIcon(int place) {
    struct GroupLook {
        const char* fill;
        const char* edge;
    };
    static const GroupLook kLooks[4] = {{"#ff5a4e", "#b3261e"}, {"#7b5cff", "#4a2fc2"}, {"#2ec866", "#1b7f3f"}, {"#ffc12e", "#c7860a"}};
    // Three places in a row share a group: place 7 gives group 2 and, further down, 7 % 3 + 1 = 2
    // dots. Places from 12 on wrap round to the first group, but a negative place could index
    // before the table, so it must be 0 or more.
    const int group = place / 3 % 4;
    const GroupLook& look = kLooks[group];
    Svg svg(kIconSize, kIconSize);
    const double c = kIconSize / 2;
    svg.Rect(8, 10, 144, 144, 36, Style::Fill("#000000", 0.18));
    svg.Rect(6, 4, 148, 144, 36, Style::Outlined(look.fill, look.edge, 6));
    svg.Rect(20, 14, 120, 34, 17, Style::Fill("#ffffff", 0.22));
    const std::string ink = "#ffffff";
    const Style line = Style::Line(ink, 8);
    switch (group) {
    case 0:  // a drum with crossed sticks
        // The sticks go in before the drum, whose filled body then hides their lower ends.
        svg.LineSeg(44, 38, 96, 82, line);
        svg.LineSeg(116, 38, 64, 82, line);
        svg.Rect(40, 70, 80, 44, 10, Style::Outlined(look.fill, ink, 7));
        svg.Ellipse(c, 70, 40, 12, Style::Outlined(ink, ink, 4));
        svg.Path(PathData().Move(48, 84).Line(62, 104).Line(76, 84).Line(90, 104).Line(104, 84).Line(114, 98), Style::Line(ink, 4));
        break;
    case 1:  // a speaker giving out waves
        svg.Rect(38, 42, 56, 80, 10, Style::Outlined(look.fill, ink, 7));
        svg.Circle(66, 92, 16, Style::Line(ink, 6));
        svg.Circle(66, 58, 6, Style::Fill(ink));
        svg.Path(PathData().Move(106, 64).Quad(118, 82, 106, 100), line);
        svg.Path(PathData().Move(120, 52).Quad(140, 82, 120, 112), line);
        break;
    case 2:  // two beamed notes
        Note(svg, 56, 108, 30, true, ink, 1);
        break;
    default:  // a microphone
        svg.Rect(62, 34, 36, 56, 18, Style::Fill(ink));
        // Drawn in the tile's own colour, these lines look like slots cut through the white head.
        svg.LineSeg(66, 52, 94, 52, Style::Line(look.fill, 3));
        svg.LineSeg(66, 64, 94, 64, Style::Line(look.fill, 3));
        svg.Path(PathData().Move(50, 74).Quad(50, 106, c, 106).Quad(110, 106, 110, 74), Style::Line(ink, 7));
        svg.LineSeg(c, 106, c, 120, Style::Line(ink, 7));
        svg.LineSeg(c - 16, 122, c + 16, 122, Style::Line(ink, 7));
        break;
    }
    // Which of the group's three places this is: one, two or three dots.
    const int dots = place % 3 + 1;
    // Centres the row on the icon: two dots land at 70 and 90, three at 60, 80 and 100. Dividing
    // by 2.0 matters, since whole-number division would push a pair off to 80 and 100.
    for (int i = 0; i < dots; ++i) svg.Circle(c + (i - (dots - 1) / 2.0) * 20, 138, 6, Style::Outlined(ink, look.edge, 2));
    return svg.str();
}

// The dark disc sits 4 lower than the red one and shows below it as a shadow. The cross stands
// beside the speaker, clear of its right edge at 70.
std::string MuteIcon() {
    Svg svg(128, 128);
    svg.Circle(64, 66, 58, Style::Fill("#000000", 0.2));
    svg.Circle(64, 62, 58, Style::Outlined("#ff4d6d", "#ffffff", 6));
    svg.Polygon({30, 50, 48, 50, 70, 30, 70, 94, 48, 74, 30, 74}, Style::Fill("#ffffff"));
    svg.LineSeg(82, 48, 104, 76, Style::Line("#ffffff", 9));
    svg.LineSeg(104, 48, 82, 76, Style::Line("#ffffff", 9));
    return svg.str();
}

}  // namespace Tools::ArtGen
