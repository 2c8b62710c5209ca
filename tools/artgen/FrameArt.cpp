/*
 * Builds SVG pictures out of plain shapes and stores the text of each in the caller's files under
 * a relative path. AddFrameArt is the one entry point; the functions it calls each make their own
 * Svg, draw into it and return its text. Shapes drawn later cover earlier ones, so the order of
 * calls is part of the picture: shadow or dark lip first, then the body, then shine and sign.
 * Round buttons and setting icons take their sign as a callable that draws into the unfinished
 * picture. Pictures share nothing but the palette, and the random scatter is seeded, so output
 * repeats.
 */
#include "tools/artgen/FrameArt.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "tools/artgen/Colour.h"
#include "tools/artgen/Svg.h"

namespace Tools::ArtGen {
namespace {

constexpr double kPi = std::numbers::pi;

// The frame's palette: candy colours on a deep violet night, with a warm cream for panels.
constexpr Colour kGreen = Colour::Hex(0x3ccf5a);
constexpr Colour kBlue = Colour::Hex(0x3d8bff);
constexpr Colour kOrange = Colour::Hex(0xff9a1f);
constexpr Colour kPurple = Colour::Hex(0x9b5cff);
constexpr Colour kTeal = Colour::Hex(0x1fc2c2);
constexpr Colour kRed = Colour::Hex(0xff4d5e);
constexpr Colour kGrey = Colour::Hex(0x9a97b5);
constexpr Colour kGold = Colour::Hex(0xffc531);
constexpr Colour kCream = Colour::Hex(0xfff7e8);
constexpr Colour kInk = Colour::Hex(0x2b1d4a);
constexpr Colour kNight = Colour::Hex(0x231447);
// Kept as text, unlike the colours above, because it is handed straight to styles and never shaded
// or mixed.
const std::string kWhite = "#ffffff";

// A small fixed-seed generator, so the scatters are the same on every run.
class Scatter {
public:
    // The seed fixes the whole sequence, so two backdrops differ in layout only if their seeds
    // differ.
    explicit Scatter(uint32_t seed) : state_(seed) {}
    // Steps the state, wrapping at 32 bits, and returns a value from low up to, but not including,
    // high. The low 8 bits are dropped because they repeat after few steps in a generator of this
    // kind; the upper 24 become a fraction below 1. A fraction of 0.25 turns Next(40, 150) into
    // 67.5. Every call advances the state, so adding or reordering calls moves everything drawn
    // afterwards.
    double Next(double low, double high) {
        state_ = state_ * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
    }

private:
    uint32_t state_;
};

// A glossy candy button: a darker lip below, a body shading from light to the colour, a shine
// across the top half and a thin dark edge.
std::string CandyButton(double w, double h, Colour base) {
    Svg svg(w, h);
    // The lip is the strip of the dark shape left showing under the body. At a height of 150 it is
    // 12: the dark shape ends at 148, the body at 136.
    const double lip = h * 0.08;
    const double r = (h - lip) * 0.36;
    svg.Rect(2, lip + 2, w - 4, h - lip - 4, r, Style::Fill(base.Darker(0.45).str()));
    svg.LinearGradient("body", 0, 0, 0, h - lip, {{0, base.Lighter(0.28).str()}, {1, base.str()}});
    // The inset of 2 leaves room for the outline, which is 3 wide and centred on the edge, so it
    // reaches 1.5 outwards and is not cut by the picture's border.
    svg.Rect(2, 2, w - 4, h - lip - 4, r, Style::Outlined("url(#body)", base.Darker(0.35).str(), 3));
    // The corner radius is half the shine's height, which makes its ends half circles.
    svg.Rect(r * 0.6, h * 0.1, w - r * 1.2, (h - lip) * 0.36, (h - lip) * 0.18, Style::Fill(kWhite, 0.28));
    return svg.str();
}

// A round candy button with a glyph drawn by `glyph` about the centre.
template <class Glyph>
std::string RoundButton(double size, Colour base, Glyph glyph) {
    // All measures are fractions of size, so one glyph fits any button. The glyph gets the centre
    // of the raised body, slightly above the picture's centre, and the full picture size, not the
    // radius.
    Svg svg(size, size);
    const double c = size / 2;
    const double r = size * 0.46;
    // The lowest point is at 0.5 + 0.035 + 0.46 = 0.995 of the size, so the lip only just fits; a
    // larger radius or shift would be cut off.
    svg.Circle(c, c + size * 0.035, r, Style::Fill(base.Darker(0.45).str()));
    svg.LinearGradient("body", 0, c - r, 0, c + r, {{0, base.Lighter(0.3).str()}, {1, base.str()}});
    svg.Circle(c, c - size * 0.01, r * 0.97, Style::Outlined("url(#body)", base.Darker(0.35).str(), 3));
    svg.Ellipse(c, c - r * 0.5, r * 0.62, r * 0.3, Style::Fill(kWhite, 0.28));
    glyph(svg, c, c - size * 0.01, size);
    return svg.str();
}

// A cream panel with a soft shadow, a coloured rim and a lighter inner field.
std::string Panel(double w, double h, Colour rim) {
    Svg svg(w, h);
    // A fixed radius gives panels of every size the same corners.
    const double r = 56;
    svg.Rect(8, 18, w - 16, h - 22, r, Style::Fill("#000000", 0.25));
    svg.Rect(4, 4, w - 8, h - 18, r, Style::Outlined(rim.str(), rim.Darker(0.35).str(), 4));
    svg.LinearGradient("field", 0, 20, 0, h - 40, {{0, kCream.str()}, {1, kCream.Mix(rim, 0.12).str()}});
    // The field lies 18 inside the rim's edge on all four sides: 22 against 4 at the top, h - 32
    // against h - 14 at the bottom. Its smaller radius keeps the rim about equally wide round the
    // corners.
    svg.Rect(22, 22, w - 44, h - 54, r - 16, Style::Fill("url(#field)"));
    svg.Rect(40, 34, w - 80, 26, 13, Style::Fill(kWhite, 0.7));
    return svg.str();
}

// A ribbon banner with folded tails, for a screen's title.
std::string Ribbon(double w, double h, Colour base) {
    Svg svg(w, h);
    // The band runs from tail to w - tail, while the tails reach in to 1.4 times tail, so that
    // they pass behind the band without a gap.
    const double tail = w * 0.13;
    const double top = h * 0.12, bottom = h * 0.82;
    const std::string fold = base.Darker(0.4).str();
    const std::string back = base.Darker(0.2).str();
    // The last point is the notch in the tail's end. Its height is the middle of the tail, whose
    // edges are shifted down by 0.18 and 0.14 of h, hence the mean shift of 0.16.
    svg.Polygon({0, top + h * 0.18, tail * 1.4, top + h * 0.18, tail * 1.4, bottom + h * 0.14, 0, bottom + h * 0.14, tail * 0.55,
                 (top + bottom) / 2 + h * 0.16},
                Style::Fill(back));
    // The right tail mirrors the left one, each x becoming w - x; change both together.
    svg.Polygon({w, top + h * 0.18, w - tail * 1.4, top + h * 0.18, w - tail * 1.4, bottom + h * 0.14, w, bottom + h * 0.14,
                 w - tail * 0.55, (top + bottom) / 2 + h * 0.16},
                Style::Fill(back));
    // The folds join the band's lower corners to the lower edges of the tails, and their darker
    // shade makes the ribbon seem to turn back.
    svg.Polygon({tail, bottom, tail * 1.4, bottom + h * 0.14, tail * 1.4, bottom}, Style::Fill(fold));
    svg.Polygon({w - tail, bottom, w - tail * 1.4, bottom + h * 0.14, w - tail * 1.4, bottom}, Style::Fill(fold));
    svg.LinearGradient("band", 0, top, 0, bottom, {{0, base.Lighter(0.3).str()}, {1, base.str()}});
    // Both long edges bend upwards by the same amount, so the band keeps its thickness. A
    // quadratic curve rises half as far as its control point: 0.05 of h in the middle, 9.5 at a
    // height of 190.
    svg.Path(PathData().Move(tail, top).Quad(w / 2, top - h * 0.1, w - tail, top).Line(w - tail, bottom).Quad(w / 2, bottom - h * 0.1, tail, bottom).Close(),
             Style::Outlined("url(#band)", base.Darker(0.35).str(), 4));
    svg.Path(PathData().Move(tail + 20, top + h * 0.1).Quad(w / 2, top, w - tail - 20, top + h * 0.1), Style::Line(kWhite, h * 0.06, 0.35));
    return svg.str();
}

// A dark, see-through capsule for a read-out on the top bar.
std::string Pill(double w, double h) {
    Svg svg(w, h);
    // The radius is half the height of the rectangle, 44 for a pill 96 high, so the ends are half
    // circles.
    svg.Rect(2, 2, w - 4, h - 4, h / 2 - 2, Style::Outlined(kNight.Darker(0.3).str(), kWhite, 3));
    svg.Rect(h * 0.4, h * 0.14, w - h * 0.8, h * 0.22, h * 0.11, Style::Fill(kWhite, 0.12));
    return svg.str();
}

// A switch: a capsule with its knob at the right and a tick (on), or at the left with a cross
// (off).
std::string Switch(bool on) {
    const double w = 200, h = 96;
    Svg svg(w, h);
    const Colour base = on ? kGreen : kGrey;
    svg.Rect(2, 6, w - 4, h - 8, (h - 8) / 2, Style::Fill(base.Darker(0.45).str()));
    svg.Rect(2, 2, w - 4, h - 10, (h - 10) / 2, Style::Outlined(base.str(), base.Darker(0.35).str(), 3));
    // Knob and sign take opposite ends. On puts the knob at 152 and the tick about 59.5; off puts
    // the knob at 48 and the cross about 140.5. The knob's radius is 38.4, so it never covers the
    // sign.
    const double knob = on ? w - h / 2 : h / 2;
    const double other = on ? h * 0.62 : w - h * 0.62;
    // The heights of the tick and the cross are fixed numbers made for h = 96, while the knob
    // follows h, so a new height needs new signs.
    if (on) svg.Path(PathData().Move(other - 18, 44).Line(other - 4, 58).Line(other + 18, 32), Style::Line(kWhite, 9));
    else {
        svg.LineSeg(other - 14, 30, other + 14, 58, Style::Line(kWhite, 9));
        svg.LineSeg(other + 14, 30, other - 14, 58, Style::Line(kWhite, 9));
    }
    svg.Circle(knob, h / 2 + 2, h * 0.4, Style::Fill("#000000", 0.2));
    svg.Circle(knob, h / 2 - 2, h * 0.4, Style::Outlined(kWhite, base.Darker(0.3).str(), 3));
    return svg.str();
}

// Draws into the caller's picture, with every offset and line width a fraction of r, so the coin
// keeps its look at any size. The darker disc reaches 1.1 r below the centre; the caller must
// leave that room.
void Coin(Svg& svg, double cx, double cy, double r) {
    svg.Circle(cx, cy + r * 0.1, r, Style::Fill(kGold.Darker(0.4).str()));
    svg.Circle(cx, cy, r, Style::Outlined(kGold.str(), kGold.Darker(0.35).str(), r * 0.07));
    svg.Circle(cx, cy, r * 0.72, Style::Outlined(kGold.Lighter(0.15).str(), kGold.Darker(0.2).str(), r * 0.05));
    // A note stamped on the face.
    const Style ink = Style::Fill(kGold.Darker(0.3).str());
    svg.Ellipse(cx - r * 0.18, cy + r * 0.25, r * 0.2, r * 0.15, ink);
    svg.Rect(cx - r * 0.02, cy - r * 0.38, r * 0.09, r * 0.64, 0, ink);
    svg.Path(PathData().Move(cx + r * 0.06, cy - r * 0.38).Quad(cx + r * 0.42, cy - r * 0.2, cx + r * 0.28, cy + r * 0.05), Style::Line(kGold.Darker(0.3).str(), r * 0.09));
    svg.Ellipse(cx - r * 0.35, cy - r * 0.45, r * 0.22, r * 0.12, Style::Fill(kWhite, 0.55));
}

std::string CoinIcon() {
    Svg svg(120, 120);
    // The centre lies above the middle to make room for the lower disc, which ends at 56 + 5.2 +
    // 52 = 113.2 of 120.
    Coin(svg, 60, 56, 52);
    return svg.str();
}

std::string StarIcon() {
    Svg svg(120, 120);
    svg.Star(60, 66, 56, 25, Style::Fill(kGold.Darker(0.45).str()));
    svg.Star(60, 62, 56, 25, Style::Outlined(kGold.str(), kGold.Darker(0.35).str(), 4));
    svg.Star(52, 54, 20, 9, Style::Fill(kWhite, 0.45));
    return svg.str();
}

// A video camera with a play sign: the mark of a rewarded video.
std::string VideoIcon() {
    Svg svg(96, 96);
    svg.Rect(8, 26, 58, 46, 10, Style::Fill(kWhite));
    svg.Polygon({66, 42, 88, 28, 88, 70, 66, 56}, Style::Fill(kWhite));
    // The play sign is painted over the white rather than cut out, so it stays green whatever lies
    // behind the icon.
    svg.Polygon({29, 37, 29, 61, 48, 49}, Style::Fill(kGreen.Darker(0.2).str()));
    return svg.str();
}

std::string BagIcon() {
    Svg svg(96, 96);
    // The handle comes first and ends at 34, below the bag's upper edge at 32, so the body hides
    // its open ends.
    svg.Path(PathData().Move(32, 34).Quad(32, 12, 48, 12).Quad(64, 12, 64, 34), Style::Line(kWhite, 7));
    svg.Path(PathData().Move(16, 32).Line(80, 32).Line(86, 84).Quad(86, 88, 82, 88).Line(14, 88).Quad(10, 88, 10, 84).Close(), Style::Fill(kWhite));
    svg.Circle(34, 46, 5, Style::Fill(kBlue.Darker(0.2).str()));
    svg.Circle(62, 46, 5, Style::Fill(kBlue.Darker(0.2).str()));
    return svg.str();
}

// A speech bubble: the message popup.
std::string BubbleIcon() {
    Svg svg(96, 96);
    svg.Rect(8, 12, 80, 56, 18, Style::Fill(kWhite));
    // The tail starts at 64, inside the bubble that ends at 68; the overlap avoids a seam between
    // the two.
    svg.Polygon({26, 64, 24, 88, 46, 64}, Style::Fill(kWhite));
    // The dots fall at 30, 48 and 66, evenly about the bubble's middle at 48.
    for (int i = 0; i < 3; ++i) svg.Circle(30 + i * 18, 40, 6, Style::Fill(kPurple.Darker(0.2).str()));
    return svg.str();
}

// A thumb up: the store's own review sheet.
std::string ThumbIcon() {
    Svg svg(96, 96);
    // The cuff ends at 28 and the hand starts at 34; the gap of 6 is what separates them, as both
    // are white.
    svg.Rect(10, 44, 18, 42, 5, Style::Fill(kWhite));
    svg.Path(PathData().Move(34, 46).Line(48, 20).Quad(52, 10, 60, 14).Quad(66, 18, 62, 30).Line(58, 42).Line(80, 42).Quad(90, 44, 86, 56)
                 .Line(80, 80).Quad(78, 86, 70, 86).Line(34, 86).Close(),
             Style::Fill(kWhite));
    return svg.str();
}

std::string HeartIcon(bool broken) {
    const double s = 240;
    Svg svg(s, s);
    const Colour base = broken ? Colour::Hex(0x8f8aa8) : kRed;
    // The outline is symmetric about x = 120: it goes down the left side from the tip and back up
    // the right with each x replaced by 240 - x. Moving a point on one side needs the same change
    // on the other.
    const PathData heart = PathData().Move(120, 212).Cubic(40, 160, 14, 120, 14, 82).Cubic(14, 44, 44, 20, 76, 20).Cubic(98, 20, 112, 32, 120, 48)
                               .Cubic(128, 32, 142, 20, 164, 20).Cubic(196, 20, 226, 44, 226, 82).Cubic(226, 120, 200, 160, 120, 212).Close();
    // The same outline, moved down by 10, serves as the dark lip. The shift must be closed before
    // the body is drawn, or the body would move too and hide the lip.
    svg.Begin(Translate(0, 10));
    svg.Path(heart, Style::Fill(base.Darker(0.45).str()));
    svg.End();
    svg.LinearGradient("heart", 0, 20, 0, 212, {{0, base.Lighter(0.3).str()}, {1, base.str()}});
    svg.Path(heart, Style::Outlined("url(#heart)", base.Darker(0.35).str(), 5));
    svg.Ellipse(70, 64, 30, 18, Style::Fill(kWhite, 0.45));
    // The crack zigzags from the notch at the top, near 48, almost to the tip at 212.
    if (broken) svg.Path(PathData().Move(122, 46).Line(104, 92).Line(134, 118).Line(110, 164).Line(122, 206), Style::Line(kCream.str(), 10));
    return svg.str();
}

std::string LockIcon() {
    Svg svg(120, 120);
    const std::string ink = kInk.Lighter(0.35).str();
    // The shackle ends at 56, behind the body that begins at 52, so its ends do not show.
    svg.Path(PathData().Move(36, 56).Line(36, 40).Quad(36, 14, 60, 14).Quad(84, 14, 84, 40).Line(84, 56), Style::Line(ink, 11));
    svg.Rect(22, 52, 76, 58, 14, Style::Fill(ink));
    svg.Circle(60, 76, 8, Style::Fill(kCream.str()));
    svg.Rect(56, 78, 8, 18, 3, Style::Fill(kCream.str()));
    return svg.str();
}

// A circle in the switch's colour holding the setting's sign.
template <class Sign>
std::string SettingIcon(Colour base, Sign sign) {
    // The picture is always 120 square with its disc centred on 60, 60. The signs use these
    // coordinates directly and do not scale, so a new size would mean redrawing them.
    Svg svg(120, 120);
    svg.Circle(60, 64, 54, Style::Fill(base.Darker(0.45).str()));
    svg.Circle(60, 60, 54, Style::Outlined(base.str(), base.Darker(0.35).str(), 3));
    sign(svg);
    return svg.str();
}

void NoteSign(Svg& svg) {
    svg.Ellipse(44, 80, 14, 10, Style::Fill(kWhite));
    svg.Ellipse(80, 72, 14, 10, Style::Fill(kWhite));
    svg.Rect(52, 32, 7, 48, 0, Style::Fill(kWhite));
    svg.Rect(88, 24, 7, 48, 0, Style::Fill(kWhite));
    // The beam slopes up by 10 to the right and covers the tops of both stems, which start at 32
    // and 24.
    svg.Polygon({52, 32, 95, 22, 95, 34, 52, 44}, Style::Fill(kWhite));
}

void SpeakerSign(Svg& svg) {
    // Box, cone and sound waves are all symmetric about y = 60, the centre of the disc.
    svg.Polygon({26, 48, 42, 48, 62, 30, 62, 90, 42, 72, 26, 72}, Style::Fill(kWhite));
    svg.Path(PathData().Move(74, 46).Quad(84, 60, 74, 74), Style::Line(kWhite, 7));
    svg.Path(PathData().Move(84, 36).Quad(100, 60, 84, 84), Style::Line(kWhite, 7));
}

void PhoneSign(Svg& svg) {
    svg.Rect(44, 26, 32, 60, 7, Style::Fill(kWhite));
    // The screen is a darker shade of the orange passed for this icon's disc; a new disc colour
    // needs the same change here.
    svg.Rect(49, 33, 22, 42, 2, Style::Fill(kOrange.Darker(0.15).str()));
    const Style buzz = Style::Line(kWhite, 6);
    svg.Path(PathData().Move(34, 40).Quad(26, 56, 34, 72), buzz);
    svg.Path(PathData().Move(86, 40).Quad(94, 56, 86, 72), buzz);
    svg.Path(PathData().Move(22, 34).Quad(10, 56, 22, 78), buzz);
    svg.Path(PathData().Move(98, 34).Quad(110, 56, 98, 78), buzz);
}

void Gear(Svg& svg, double cx, double cy, double size) {
    const double r = size * 0.26;
    for (int i = 0; i < 8; ++i) {
        // Eight teeth at steps of 45 degrees close the full circle. Each is the same upright tooth
        // turned about the centre, and each rotation is ended before the next, so the angles do
        // not add up.
        svg.Begin(Rotate(i * 45, cx, cy));
        // Of the tooth's length of 0.16 size, 0.1 stands out and 0.06 reaches into the disc, so no
        // gap opens at its foot.
        svg.Rect(cx - size * 0.06, cy - r - size * 0.1, size * 0.12, size * 0.16, size * 0.03, Style::Fill(kWhite));
        svg.End();
    }
    svg.Circle(cx, cy, r, Style::Fill(kWhite));
    // The hub imitates a hole by using a shade of the purple button under it.
    svg.Circle(cx, cy, r * 0.45, Style::Fill(kPurple.Darker(0.15).str()));
}

// Rays from the middle, faint at their ends, for behind a win.
std::string Sunburst() {
    const double s = 1000, c = s / 2;
    Svg svg(s, s);
    // The glow fades to nothing at radius c, just where the rays end, so their straight outer
    // edges are not seen.
    svg.RadialGradient("glow", c, c, c, {{0, "#fff2b0", 0.9}, {0.45, "#ffd34d", 0.35}, {1, "#ffd34d", 0}});
    for (int i = 0; i < 16; ++i) {
        // Rays start every 22.5 degrees and are about 12.9 wide, which leaves gaps of about 9.6
        // between them.
        const double a = i * kPi / 8, half = kPi / 28;
        svg.Polygon({c, c, c + c * std::cos(a - half), c + c * std::sin(a - half), c + c * std::cos(a + half), c + c * std::sin(a + half)},
                    Style::Fill("url(#glow)"));
    }
    svg.Circle(c, c, c * 0.42, Style::Fill("url(#glow)"));
    return svg.str();
}

// A tall night-violet backdrop with soft lights and drifting notes.
std::string Backdrop(Colour top, Colour bottom, uint32_t seed) {
    const double w = 1080, h = 1920;
    Svg svg(w, h);
    svg.LinearGradient("sky", 0, 0, 0, h, {{0, top.str()}, {1, bottom.str()}});
    svg.Rect(0, 0, w, h, 0, Style::Fill("url(#sky)"));
    Scatter scatter(seed);
    for (int i = 0; i < 18; ++i) {
        // Separate declarations draw x, y and r in a fixed order. As arguments of one call their
        // order would be left to the compiler, and the layout could differ between builds.
        const double x = scatter.Next(0, w), y = scatter.Next(0, h), r = scatter.Next(40, 150);
        svg.Circle(x, y, r, Style::Fill(i % 3 == 0 ? "#ff7ad9" : (i % 3 == 1 ? "#7ad7ff" : "#ffe07a"), scatter.Next(0.05, 0.12)));
    }
    for (int i = 0; i < 14; ++i) {
        // The margins keep whole notes in the picture: at the smallest y, 80, the longest stem
        // rises 34 * 1.6 = 54.4 and still ends at 25.6.
        const double x = scatter.Next(40, w - 80), y = scatter.Next(80, h - 40), s = scatter.Next(18, 34);
        const Style note = Style::Fill(kWhite, 0.1);
        svg.Ellipse(x, y, s * 0.55, s * 0.4, note);
        svg.Rect(x + s * 0.42, y - s * 1.6, s * 0.14, s * 1.6, 0, note);
    }
    // A floor of light at the bottom.
    svg.RadialGradient("floor", w / 2, h + 200, 900, {{0, "#ff7ad9", 0.35}, {1, "#ff7ad9", 0}});
    svg.Rect(0, h - 700, w, 700, 0, Style::Fill("url(#floor)"));
    return svg.str();
}

// A shop shelf card: a cream card with a sunken window for the coming item.
std::string ShelfCard() {
    const double w = 300, h = 380;
    Svg svg(w, h);
    svg.Rect(6, 14, w - 12, h - 18, 36, Style::Fill("#000000", 0.25));
    svg.Rect(4, 4, w - 8, h - 16, 36, Style::Outlined(kCream.str(), kBlue.Darker(0.3).str(), 4));
    // The window ends at 244 and the card at 368, leaving 124 of plain cream beneath it.
    svg.Rect(24, 24, w - 48, 220, 24, Style::Fill(kBlue.Lighter(0.75).str()));
    svg.Rect(40, 36, w - 80, 16, 8, Style::Fill(kWhite, 0.7));
    return svg.str();
}

// One row of the button table in AddFrameArt. The rows are filled by position, so the order of the
// fields matters.
struct ButtonSize {
    const char* name;
    double w, h;
    Colour base;
};

}  // namespace

// Later entries with the same path replace earlier ones, so every path must be unique. The sizes
// set the proportions of each picture and must follow the elements that show them.
void AddFrameArt(Files& files) {
    files["Frame/Backgrounds/lobby.svg"] = Backdrop(Colour::Hex(0x2a1160), Colour::Hex(0x5a1f86), 7);
    files["Frame/Backgrounds/shop.svg"] = Backdrop(Colour::Hex(0x0f2a63), Colour::Hex(0x13607a), 11);
    files["Frame/sunburst.svg"] = Sunburst();

    files["Frame/Panels/card.svg"] = Panel(860, 600, kPurple);
    files["Frame/Panels/result_win.svg"] = Panel(880, 780, kGold);
    files["Frame/Panels/result_lose.svg"] = Panel(880, 780, Colour::Hex(0x7d78a6));
    files["Frame/Panels/rate.svg"] = Panel(880, 1000, kGold);
    files["Frame/Panels/settings.svg"] = Panel(880, 820, kPurple);
    files["Frame/Panels/shelf.svg"] = ShelfCard();

    files["Frame/Ribbons/win.svg"] = Ribbon(820, 190, kOrange);
    files["Frame/Ribbons/lose.svg"] = Ribbon(820, 190, kRed.Darker(0.1));
    files["Frame/Ribbons/title.svg"] = Ribbon(700, 160, kPurple);

    // The buttons in the sizes the screens draw them at: name_widthxheight.
    const ButtonSize buttons[] = {
        {"green", 600, 150, kGreen}, {"blue", 440, 130, kBlue},   {"orange", 440, 130, kOrange}, {"green", 560, 140, kGreen},
        {"grey", 560, 110, kGrey},   {"blue", 420, 130, kBlue},   {"orange", 420, 130, kOrange}, {"purple", 420, 130, kPurple},
        {"teal", 420, 130, kTeal},
    };
    // The size is part of the file name, so green can appear twice, at 600 by 150 and at 560 by
    // 140, without a clash.
    for (const ButtonSize& b : buttons)
        files[fmt::format("Frame/Buttons/{}_{}x{}.svg", b.name, b.w, b.h)] = CandyButton(b.w, b.h, b.base);

    files["Frame/Buttons/plus.svg"] = RoundButton(180, kGreen, [](Svg& svg, double cx, double cy, double s) {
        svg.Rect(cx - s * 0.2, cy - s * 0.055, s * 0.4, s * 0.11, s * 0.05, Style::Fill(kWhite));
        svg.Rect(cx - s * 0.055, cy - s * 0.2, s * 0.11, s * 0.4, s * 0.05, Style::Fill(kWhite));
    });
    files["Frame/Buttons/minus.svg"] = RoundButton(180, kRed, [](Svg& svg, double cx, double cy, double s) {
        svg.Rect(cx - s * 0.2, cy - s * 0.055, s * 0.4, s * 0.11, s * 0.05, Style::Fill(kWhite));
    });
    files["Frame/Buttons/close.svg"] = RoundButton(110, kRed, [](Svg& svg, double cx, double cy, double s) {
        svg.LineSeg(cx - s * 0.17, cy - s * 0.17, cx + s * 0.17, cy + s * 0.17, Style::Line(kWhite, s * 0.11));
        svg.LineSeg(cx + s * 0.17, cy - s * 0.17, cx - s * 0.17, cy + s * 0.17, Style::Line(kWhite, s * 0.11));
    });
    files["Frame/Buttons/back.svg"] = RoundButton(120, kBlue, [](Svg& svg, double cx, double cy, double s) {
        svg.Path(PathData().Move(cx + s * 0.04, cy - s * 0.2).Line(cx - s * 0.16, cy).Line(cx + s * 0.04, cy + s * 0.2), Style::Line(kWhite, s * 0.1));
        svg.LineSeg(cx - s * 0.14, cy, cx + s * 0.2, cy, Style::Line(kWhite, s * 0.1));
    });
    // The gear gets 0.7 of the button's size. On a button of 130 that is 91, and its teeth reach
    // 0.36 of it, about 33, well within the body.
    files["Frame/Buttons/gear.svg"] = RoundButton(130, kPurple, [](Svg& svg, double cx, double cy, double s) { Gear(svg, cx, cy, s * 0.7); });

    files["Frame/Switch/on.svg"] = Switch(true);
    files["Frame/Switch/off.svg"] = Switch(false);
    files["Frame/pill_wide.svg"] = Pill(340, 96);
    files["Frame/pill.svg"] = Pill(280, 96);

    files["Frame/Icons/coin.svg"] = CoinIcon();
    files["Frame/Icons/star.svg"] = StarIcon();
    files["Frame/Icons/video.svg"] = VideoIcon();
    files["Frame/Icons/bag.svg"] = BagIcon();
    files["Frame/Icons/bubble.svg"] = BubbleIcon();
    files["Frame/Icons/thumb.svg"] = ThumbIcon();
    files["Frame/Icons/heart.svg"] = HeartIcon(false);
    files["Frame/Icons/heart_broken.svg"] = HeartIcon(true);
    files["Frame/Icons/lock.svg"] = LockIcon();
    files["Frame/Icons/music.svg"] = SettingIcon(kPurple, NoteSign);
    files["Frame/Icons/sound.svg"] = SettingIcon(kBlue, SpeakerSign);
    files["Frame/Icons/vibrate.svg"] = SettingIcon(kOrange, PhoneSign);
}

}  // namespace Tools::ArtGen
