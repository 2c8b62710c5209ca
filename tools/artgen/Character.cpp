/*
 * Draws one character, or the empty figure, as an SVG picture. DrawCharacter first turns the
 * character into three small records: the ink for the look, the body for the group and the pose
 * for the frame. The helpers paint from these records and keep no state between calls, so a
 * picture depends on the order in which they are called: later shapes cover earlier ones.
 * Coordinates are those of the unscaled figure, with y growing downwards, and one transform
 * shrinks the whole at the end.
 */
#include "tools/artgen/Character.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Tools::ArtGen {
namespace {

constexpr double kPi = std::numbers::pi;
// Many shapes below use plain numbers that are symmetric about x = 150, while others are placed
// from kCentre. The two line up only while kCentre is 150, so a change of the picture's width
// means moving the plain numbers too.
constexpr double kCentre = kCharacterWidth / 2;
constexpr double kFloor = 350;  // where the soles stand, just above the bottom edge
// Applied about the point (kCentre, kFloor), so the floor stays at 350 and heights shrink towards
// it: the top of the capsule, at y 62, lands at 350 - 0.82 * 288, about 114.
constexpr double kDrawScale = 0.82;

struct Point {
    double x, y;
};
Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator*(Point a, double s) { return {a.x * s, a.y * s}; }

// --- how a look draws its lines ------------------------------------------------------------------

struct Ink {
    Look look;
    std::string line;  // outlines
    double width;
    std::string glow;  // neon only: the halo under the main shapes
    std::string dark;  // pupils, shades
    std::string mouth;
    std::string tongue;
    std::string cheek;
    std::string hand;

    Style Out(const std::string& fill) const { return Style::Outlined(fill, line, width); }
    // For small parts, where a full outline would crowd the shape: 4.2 against 6 in the sunny
    // look, 3.5 against 5 in neon.
    Style Thin(const std::string& fill) const { return Style::Outlined(fill, line, width * 0.7); }
    bool neon() const { return look == Look::Neon; }
};

// The values go by position and are nearly all strings, so their order must follow Ink's members.
// The sunny look uses the same colours for the whole cast and does not read the character; neon
// takes the outline and the halo from the character's glow, and the hands from a pale tint of its
// body.
Ink InkOf(Look look, const Character& c) {
    if (look == Look::Sunny)
        return {look, "#3a2547", 6, "", "#2a1a35", "#6b1f3a", "#ff7a9a", "#ff6f91", "#ffffff"};
    return {look, c.glow.str(), 5, c.glow.str(), "#140a24", "#2a0b2e", "#ff5c8a", "#ff4fa0", c.body.Lighter(0.55).str()};
}

// --- where things sit on each group's body -------------------------------------------------------

struct Body {
    double top;      // highest point of the body
    double bottom;   // where the legs begin
    // eyeDx is half the distance between the eyes: the drum's 36 puts one eye 36 to each side of
    // kCentre. bellyY is the middle of the belly sign and of the speaker cone.
    double eyeY, eyeDx, mouthY, bellyY;
    Point shoulderL, shoulderR;
    double mouthScale;
};

// These numbers repeat the outlines in BodyShape and must move with them: the box starts at 104
// and is 200 high, hence top 104 and bottom 304. The drum's top is 112 rather than 118 because its
// upper hoop, drawn in BodyDetails, rises above the shell. The capsule's larger mouth scale widens
// its mouths by 1.3.
Body BodyOf(Group group) {
    switch (group) {
    case Group::Beats: return {112, 302, 180, 36, 220, 266, {64, 206}, {236, 206}, 1.0};
    case Group::BassFx: return {104, 304, 158, 38, 196, 254, {56, 200}, {244, 200}, 1.0};
    case Group::Melody: return {84, 306, 168, 30, 204, 258, {76, 214}, {224, 214}, 1.0};
    case Group::Voice: return {62, 306, 140, 30, 192, 266, {80, 208}, {220, 208}, 1.3};
    }
    return {};
}

// The body's outline: a drum, a speaker box, a pear, a capsule.
void BodyShape(Svg& svg, Group group, const Style& style) {
    // Painted twice for neon characters, once as a wide halo and once as the body itself, so the
    // style comes from the caller and the shape stays in one place.
    switch (group) {
    case Group::Beats: svg.Rect(58, 118, 184, 184, 34, style); break;
    case Group::BassFx: svg.Rect(52, 104, 196, 200, 26, style); break;
    case Group::Melody:
        svg.Path(PathData()
                     .Move(150, 84)
                     .Cubic(204, 84, 224, 146, 232, 204)
                     .Cubic(242, 276, 210, 306, 150, 306)
                     .Cubic(90, 306, 58, 276, 68, 204)
                     .Cubic(76, 146, 96, 84, 150, 84)
                     .Close(),
                 style);
        break;
    case Group::Voice: svg.Rect(76, 62, 148, 244, 74, style); break;
    }
}

// What makes each body its instrument: drum hoops and lacing, a speaker cone.
void BodyDetails(Svg& svg, const Ink& ink, const Character& c, const Body& b) {
    const std::string hoop = c.body.Darker(0.28).str();
    const std::string light = ink.neon() ? c.glow.str() : c.body.Lighter(0.75).str();
    switch (c.group) {
    case Group::Beats: {
        svg.Rect(50, 112, 200, 30, 14, ink.Out(hoop));
        svg.Rect(50, 278, 200, 30, 14, ink.Out(hoop));
        // The lacing zigzags between y 250 and 272, and the eyelets drawn next sit on its upper
        // corners: their x values must stay equal to the corners at 70, 114, 158 and 202.
        svg.Path(PathData().Move(70, 250).Line(92, 272).Line(114, 250).Line(136, 272).Line(158, 250).Line(180, 272).Line(202, 250).Line(224, 272)
                     .Line(230, 264),
                 Style::Line(light, 5));
        for (double x : {70.0, 114.0, 158.0, 202.0}) svg.Circle(x, 250, 4, Style::Fill(light));
        break;
    }
    case Group::BassFx: {
        // The cone takes the place of the belly sign, reaching from 218 to 290 around y 254.
        // EmblemOf paints later, so a sign given to a speaker box would land on top of the cone;
        // the cast gives these characters none.
        const double y = b.bellyY;
        svg.Circle(kCentre, y, 36, ink.Out(c.body.Darker(0.45).str()));
        svg.Circle(kCentre, y, 24, Style::Fill(c.body.Darker(0.25).str()));
        svg.Circle(kCentre, y, 24, Style::Line(light, 3, 0.7));
        svg.Circle(kCentre, y, 9, Style::Fill(light));
        svg.Circle(72, 124, 5, Style::Fill(light, 0.8));
        svg.Circle(228, 124, 5, Style::Fill(light, 0.8));
        break;
    }
    case Group::Melody:
    case Group::Voice: break;
    }
}

// A soft shine on the upper left of the body, for roundness.
void Shine(Svg& svg, const Body& b, Group group) {
    // The pear and the capsule are narrower near the top than the box and the drum, so their shine
    // moves inwards to stay on the body.
    const double x = group == Group::Melody ? 112 : group == Group::Voice ? 108 : 92;
    const double y = group == Group::Beats ? 160 : b.top + 40;
    svg.Ellipse(x, y, 14, 24, Style::Fill("#ffffff", 0.28));
}

// --- arms, hands and what they hold ---------------------------------------------------------------

constexpr double kArmLength = 64;

// The direction of an arm `degrees` away from hanging straight down, turned outwards.
Point ArmDirection(double degrees, double side) {
    // Zero degrees points down, 90 straight out to the side and 180 up; a negative angle reaches
    // inwards across the body. side is -1 for the left of the picture and 1 for the right. For 30
    // degrees on the left this gives (-0.5, 0.87), which puts the hand 32 to the left of the
    // shoulder and about 55 below it.
    const double a = degrees * kPi / 180;
    return {side * std::sin(a), std::cos(a)};
}

// Must give the same point as the end of the curve in Arm. The hands and props are placed from
// here, and a different length would detach them from the sleeve.
Point HandOf(Point shoulder, double degrees, double side) { return shoulder + ArmDirection(degrees, side) * kArmLength; }

void Arm(Svg& svg, const Ink& ink, const Character& c, Point shoulder, double degrees, double side) {
    const Point dir = ArmDirection(degrees, side);
    const Point hand = shoulder + dir * kArmLength;
    // A slight bend outwards, like a noodle arm.
    const Point bend = shoulder + dir * (kArmLength / 2) + Point{dir.y * side, -dir.x * side} * 9;
    // The control point lies 9 units off the straight line, which moves the middle of a quadratic
    // curve by half of that, 4.5. The offset is multiplied by side so that both arms bow the same
    // way: outwards when hanging, upwards when stretched sideways.
    const PathData d = PathData().Move(shoulder.x, shoulder.y).Quad(bend.x, bend.y, hand.x, hand.y);
    if (ink.neon()) svg.Path(d, Style::Line(ink.glow, 34, 0.25));
    // A wide stroke in the outline colour with a narrower one in the body colour over it leaves a
    // rim of (26 - 15) / 2 = 5.5 on each side. The neon halo has to go down first, or it would
    // tint both.
    svg.Path(d, Style::Line(ink.line, 26));
    svg.Path(d, Style::Line(c.body.str(), 15));
}

void Hand(Svg& svg, const Ink& ink, Point hand) { svg.Circle(hand.x, hand.y, 14, ink.Out(ink.hand)); }

void Stick(Svg& svg, const Ink& ink, Point hand, Point dir) {
    // The stick starts 12 units behind the hand's middle, so that the hand, a circle of radius 14
    // painted later, closes over the grip.
    const Point from = hand + dir * -12, to = hand + dir * 66;
    svg.LineSeg(from.x, from.y, to.x, to.y, Style::Line(ink.line, 13));
    svg.LineSeg(from.x, from.y, to.x, to.y, Style::Line(ink.neon() ? "#fff3c4" : "#f2c48d", 7));
    svg.Circle(to.x, to.y, 6, ink.Thin(ink.neon() ? ink.glow : "#f7dcb4"));
}

void Tambourine(Svg& svg, const Ink& ink, const Character& c, Point at) {
    svg.Circle(at.x, at.y, 26, ink.Out(c.accent.str()));
    svg.Circle(at.x, at.y, 15, Style::Fill("#fff8e0"));
    for (int i = 0; i < 6; ++i) {
        // Six jingles 60 degrees apart, at radius 21: on the coloured ring between the skin's edge
        // at 15 and the rim at 26.
        const double a = i * kPi / 3;
        svg.Circle(at.x + 21 * std::cos(a), at.y + 21 * std::sin(a), 5, ink.Thin("#d9d9d9"));
    }
}

void Shaker(Svg& svg, const Ink& ink, const Character& c, Point at) {
    // The shaker stays upright whatever the arm does. It stands 14 above the hand and reaches 6
    // below its middle, so the hand covers its lower end.
    svg.Ellipse(at.x, at.y - 14, 13, 20, ink.Out(c.accent.str()));
    svg.LineSeg(at.x - 9, at.y - 16, at.x + 9, at.y - 16, Style::Line(ink.dark, 3));
}

void Record(Svg& svg, const Ink& ink, const Character& c, Point at) {
    svg.Circle(at.x, at.y, 30, ink.Out("#1c1426"));
    svg.Circle(at.x, at.y, 23, Style::Line("#5b4e6b", 2));
    svg.Circle(at.x, at.y, 16, Style::Line("#5b4e6b", 2));
    svg.Circle(at.x, at.y, 10, Style::Fill(c.accent.str()));
    svg.Circle(at.x, at.y, 2.5, Style::Fill("#ffffff"));
}

void Mic(Svg& svg, const Ink& ink, Point hand, Point toward) {
    const double dx = toward.x - hand.x, dy = toward.y - hand.y;
    // The direction is divided by this length, so the hand must not lie on the target. In the rest
    // pose, with kCentre at 150, the hand is near (273, 172) and the target at (170, 196), about
    // 106 apart. The head sits 50 from the hand, so it stops roughly halfway and leaves the mouth
    // in view.
    const double len = std::sqrt(dx * dx + dy * dy);
    const Point dir{dx / len, dy / len};
    const Point head = hand + dir * 50, tail = hand + dir * -10;
    svg.LineSeg(tail.x, tail.y, head.x, head.y, Style::Line(ink.line, 16));
    svg.LineSeg(tail.x, tail.y, head.x, head.y, Style::Line("#3d3d4d", 9));
    svg.Circle(head.x, head.y, 15, ink.Out("#c9c9d6"));
    svg.LineSeg(head.x - 10, head.y, head.x + 10, head.y, Style::Line("#8a8a9c", 2.5));
    svg.LineSeg(head.x, head.y - 10, head.x, head.y + 10, Style::Line("#8a8a9c", 2.5));
}

// Held across the belly, the neck rising to the left hand.
void Guitar(Svg& svg, const Ink& ink, const Character& c) {
    // Drawn lying flat and then turned by 30 degrees about a point in its body, which lifts the
    // neck on the left. The left arm angles in PoseOf are matched to this: at -70 degrees the hand
    // comes to about (136, 236), where the middle of the turned neck is at y 242. Change the turn
    // or the pivot and those angles have to follow.
    svg.Begin(Rotate(30, 184, 270));
    svg.Rect(104, 262, 76, 16, 5, ink.Out("#7a4a24"));
    svg.Rect(86, 258, 24, 24, 6, ink.Out("#5a3418"));
    svg.Circle(204, 270, 30, ink.Out(c.accent.str()));
    // The two outlined circles overlap, and the plain rectangle after them paints out the lines
    // between them so that they read as one body. The sound hole and the strings must therefore
    // come later.
    svg.Circle(178, 270, 23, ink.Out(c.accent.str()));
    svg.Rect(168, 254, 60, 32, 14, Style::Fill(c.accent.str()));
    svg.Circle(190, 270, 9, Style::Fill("#3a2514"));
    svg.LineSeg(108, 266, 220, 266, Style::Line("#f5f0e0", 1.5));
    svg.LineSeg(108, 274, 220, 274, Style::Line("#f5f0e0", 1.5));
    svg.End();
}

// --- faces --------------------------------------------------------------------------------------

enum class Mouth { Smile, Grin, Open, Ee, Oo };
enum class EyeState { Open, Happy, Wink };

struct Pose {
    double armL, armR;  // degrees from hanging down, outwards
    Mouth mouth;
    EyeState eyes;
    // Read only by OpenEye, so it has no effect on happy or closed eyes, shades or the visor. The
    // pupil has radius 8.5 in a white 16 wide to each side; the poses stay within 3 either way,
    // and beyond 7.5 the pupil would cross the edge.
    double look;  // pupils to the right (+) or left (-)
    double stickL = 0, stickR = 0;  // drumsticks, like arms: degrees from pointing down, outwards
};

// The three frames of each kind of character: at rest, and two accents its dance alternates.
Pose PoseOf(const Character& c, int pose) {
    // Frame 0 is the rest and 1 the first accent; any other number gives the second accent, so an
    // index out of range still draws a figure.
    auto pick = [pose](Pose a, Pose b, Pose d) { return pose == 0 ? a : pose == 1 ? b : d; };
    // What a character holds decides before its group does, because the arms have to suit the
    // object. Group and place count only for those with empty hands.
    switch (c.prop) {
    case Prop::Sticks:
        // The two accents mirror each other, arms and sticks alike. In the first, the right arm is
        // up at 150 degrees with its stick pointing up, while the left arm is at 64 with its stick
        // at -85: inwards and almost level, from about (6, 234) to (72, 240), so its tip meets the
        // drum's shell.
        return pick({38, 38, Mouth::Smile, EyeState::Open, 0, -40, -40}, {64, 150, Mouth::Grin, EyeState::Happy, -3, -85, 170},
                    {150, 64, Mouth::Open, EyeState::Open, 3, 170, -85});
    case Prop::Tambourine:
    case Prop::Shaker: return pick({30, 40, Mouth::Smile, EyeState::Open, 0}, {60, 155, Mouth::Grin, EyeState::Happy, 0}, {150, 70, Mouth::Open, EyeState::Wink, 0});
    case Prop::Record: return pick({30, 36, Mouth::Smile, EyeState::Open, 2}, {140, 144, Mouth::Grin, EyeState::Happy, 0}, {40, 20, Mouth::Open, EyeState::Wink, 3});
    // The left hand reaches across to the neck, the right strums down and up.
    case Prop::Guitar: return pick({-70, 2, Mouth::Smile, EyeState::Open, 2}, {-66, -14, Mouth::Grin, EyeState::Happy, 0}, {-72, 16, Mouth::Open, EyeState::Open, 3});
    // The right arm keeps between 118 and 130 degrees so that the microphone stays near the mouth
    // in the three frames; the left arm does the dancing.
    case Prop::Mic: return pick({30, 124, Mouth::Smile, EyeState::Open, 0}, {118, 130, Mouth::Ee, EyeState::Happy, 0}, {60, 118, Mouth::Open, EyeState::Open, -2});
    case Prop::None: break;
    }
    // Place 1 is told apart from the other two in three of the groups, while the drums ignore it.
    // Places 0 and 2 of a group therefore share a dance unless a prop has already chosen another.
    switch (c.group) {
    case Group::Beats: return pick({30, 30, Mouth::Smile, EyeState::Open, 0}, {152, 152, Mouth::Grin, EyeState::Happy, 0}, {100, 100, Mouth::Open, EyeState::Open, 0});
    case Group::BassFx:
        if (c.place == 1) return pick({30, 30, Mouth::Smile, EyeState::Open, 0}, {162, 162, Mouth::Grin, EyeState::Happy, 0}, {95, 95, Mouth::Open, EyeState::Open, 0});
        return pick({30, 30, Mouth::Smile, EyeState::Open, 0}, {142, 40, Mouth::Grin, EyeState::Happy, -3}, {40, 142, Mouth::Open, EyeState::Open, 3});
    case Group::Melody:
        if (c.place == 1) return pick({30, 30, Mouth::Smile, EyeState::Open, 0}, {155, 40, Mouth::Open, EyeState::Happy, 0}, {40, 155, Mouth::Grin, EyeState::Open, 3});
        return pick({30, 30, Mouth::Smile, EyeState::Open, 0}, {66, 26, Mouth::Open, EyeState::Open, -3}, {26, 66, Mouth::Grin, EyeState::Happy, 3});
    case Group::Voice:
        if (c.place == 1) return pick({30, 30, Mouth::Smile, EyeState::Open, 0}, {40, 170, Mouth::Grin, EyeState::Happy, 0}, {112, 112, Mouth::Oo, EyeState::Open, 0});
        return pick({30, 30, Mouth::Smile, EyeState::Open, 0}, {112, 112, Mouth::Open, EyeState::Happy, 0}, {142, 142, Mouth::Open, EyeState::Open, 0});
    }
    return {};
}

void HappyEye(Svg& svg, const Ink& ink, double x, double y) {
    // The curve's ends are below the eye line and its middle 4.5 above it, which reads as a smile;
    // ClosedEye turns this over, with its middle 4.5 below.
    svg.Path(PathData().Move(x - 14, y + 5).Quad(x, y - 14, x + 14, y + 5), Style::Line(ink.line, 6));
}

void ClosedEye(Svg& svg, const Ink& ink, double x, double y) {
    svg.Path(PathData().Move(x - 14, y - 2).Quad(x, y + 11, x + 14, y - 2), Style::Line(ink.line, 6));
}

void OpenEye(Svg& svg, const Ink& ink, const Character& c, double x, double y, double look) {
    svg.Ellipse(x, y, 16, 19, ink.Thin("#ffffff"));
    if (c.eyes == Eyes::Stars) {
        // The star replaces the pupil, and the early return also leaves out the white highlight
        // that would otherwise sit on it.
        svg.Star(x + look, y + 1, 12, 5, Style::Fill(ink.neon() ? c.accent.str() : "#ffb000"));
        return;
    }
    svg.Circle(x + look, y + 2, 8.5, Style::Fill(ink.dark));
    svg.Circle(x + look + 3, y - 2, 3, Style::Fill("#ffffff"));
}

void Face(Svg& svg, const Ink& ink, const Character& c, const Body& b, const Pose& pose) {
    // l and r are left and right as seen in the picture, not the character's own.
    const double l = kCentre - b.eyeDx, r = kCentre + b.eyeDx, y = b.eyeY;
    // Cheeks first, so the eyes and shades sit on them.
    svg.Ellipse(l - 20, y + 28, 12, 7, Style::Fill(ink.cheek, ink.neon() ? 0.45 : 0.5));
    svg.Ellipse(r + 20, y + 28, 12, 7, Style::Fill(ink.cheek, ink.neon() ? 0.45 : 0.5));
    switch (c.eyes) {
    case Eyes::Shades: {
        const std::string lens = ink.neon() ? "#160b26" : "#2a1a35";
        svg.LineSeg(l, y - 2, r, y - 2, Style::Line(ink.line, 6));
        // The lenses are mirrored about the middle of the face rather than centred on the eyes:
        // the left one runs from 24 outside its eye to 22 inside, and so does the right. Shades
        // cover the eyes whole, so the pose's eye state does not show on them.
        svg.Rect(l - 24, y - 16, 46, 30, 12, ink.Thin(lens));
        svg.Rect(r - 22, y - 16, 46, 30, 12, ink.Thin(lens));
        svg.LineSeg(l - 14, y - 8, l - 4, y - 12, Style::Line(ink.neon() ? c.glow.str() : "#ffffff", 4, 0.8));
        svg.LineSeg(r - 12, y - 8, r - 2, y - 12, Style::Line(ink.neon() ? c.glow.str() : "#ffffff", 4, 0.8));
        break;
    }
    case Eyes::ShutterShades: {
        svg.Rect(l - 26, y - 16, 50, 32, 8, ink.Thin("#160b26"));
        svg.Rect(r - 24, y - 16, 50, 32, 8, ink.Thin("#160b26"));
        for (double dy : {-7.0, 0.0, 7.0}) {
            svg.LineSeg(l - 20, y + dy, l + 18, y + dy, Style::Line(c.accent.str(), 3));
            svg.LineSeg(r - 18, y + dy, r + 20, y + dy, Style::Line(c.accent.str(), 3));
        }
        break;
    }
    case Eyes::Visor: {
        // The width follows the eye distance: on the speaker box the eyes are 76 apart and the
        // visor is 136 wide. The halo falls back to the outline colour when the ink has no glow. A
        // happy frame shows only as a brighter bar.
        svg.Rect(l - 30, y - 17, r - l + 60, 34, 17, Style::Line(ink.glow.empty() ? ink.line : ink.glow, 16, 0.3));
        svg.Rect(l - 30, y - 17, r - l + 60, 34, 17, ink.Thin("#160b26"));
        svg.Rect(l - 20, y - 6, r - l + 40, 12, 6, Style::Fill(c.accent.str(), pose.eyes == EyeState::Happy ? 1.0 : 0.85));
        svg.LineSeg(l - 14, y - 11, l + 10, y - 11, Style::Line("#ffffff", 3, 0.7));
        break;
    }
    // Calm eyes are shut in the other frames too, so a wink looks the same as the rest pose here.
    case Eyes::Calm:
        if (pose.eyes == EyeState::Happy) {
            HappyEye(svg, ink, l, y);
            HappyEye(svg, ink, r, y);
        } else {
            ClosedEye(svg, ink, l, y);
            ClosedEye(svg, ink, r, y);
        }
        break;
    case Eyes::Round:
    case Eyes::Stars:
    case Eyes::Glasses:
        if (pose.eyes == EyeState::Happy) {
            HappyEye(svg, ink, l, y);
            HappyEye(svg, ink, r, y);
        } else {
            OpenEye(svg, ink, c, l, y, pose.look);
            // A wink shuts the eye on the right of the picture; the left one stays open and still
            // follows look.
            if (pose.eyes == EyeState::Wink) ClosedEye(svg, ink, r, y);
            else OpenEye(svg, ink, c, r, y, pose.look);
        }
        if (c.eyes == Eyes::Glasses) {
            const std::string rim = c.accent.str();
            // The dark circles are twice as wide as the coloured ones over them, which leaves an
            // edge of 2.5 on both sides of the rim. The glasses follow the eyes because they must
            // lie on top of them.
            svg.Circle(l, y, 23, Style::Line(ink.line, 10));
            svg.Circle(r, y, 23, Style::Line(ink.line, 10));
            svg.Circle(l, y, 23, Style::Line(rim, 5));
            svg.Circle(r, y, 23, Style::Line(rim, 5));
            svg.LineSeg(l + 23, y - 3, r - 23, y - 3, Style::Line(rim, 5));
        }
        break;
    }

    // Widths and most depths grow with m, so a mouth keeps its shape on the capsule: its smile is
    // 52 wide where the other bodies have 40.
    const double m = b.mouthScale, mx = kCentre, my = b.mouthY;
    switch (pose.mouth) {
    case Mouth::Smile:
        svg.Path(PathData().Move(mx - 20 * m, my - 2).Quad(mx, my + 18 * m, mx + 20 * m, my - 2), Style::Line(ink.line, 6));
        break;
    case Mouth::Grin: {
        const PathData d = PathData().Move(mx - 24 * m, my - 4).Quad(mx, my + 38 * m, mx + 24 * m, my - 4).Close();
        svg.Path(d, ink.Thin(ink.mouth));
        // The tongue has to stay inside the mouth, as nothing clips it. At scale 1 the grin's
        // lowest point is 17 below my and the tongue ends at 16, so a shallower curve needs a
        // smaller tongue.
        svg.Ellipse(mx, my + 11 * m, 11 * m, 5 * m, Style::Fill(ink.tongue));
        break;
    }
    case Mouth::Open:
        svg.Ellipse(mx, my + 6 * m, 14 * m, 18 * m, ink.Thin(ink.mouth));
        svg.Ellipse(mx, my + 15 * m, 8 * m, 5 * m, Style::Fill(ink.tongue));
        break;
    case Mouth::Ee:
        svg.Rect(mx - 24 * m, my - 4, 48 * m, 18 * m, 9 * m, ink.Thin("#ffffff"));
        svg.LineSeg(mx - 18 * m, my - 4 + 9 * m, mx + 18 * m, my - 4 + 9 * m, Style::Line(ink.line, 3));
        break;
    case Mouth::Oo: svg.Ellipse(mx, my + 4, 9 * m, 11 * m, ink.Thin(ink.mouth)); break;
    }
}

// --- headwear -----------------------------------------------------------------------------------

// Headwear sits partly behind the body (hair, hoods, ears) and partly in front (hats).
void HeadwearBehind(Svg& svg, const Ink& ink, const Character& c, const Body& b) {
    const std::string accent = c.accent.str();
    // Afro, cat ears and hood use fixed heights that fit the body of the character wearing them
    // now: the speaker box for the first two, the capsule for the hood. On another group they
    // would sit too high or too low. The bun follows b.top.
    switch (c.headwear) {
    case Headwear::Afro:
        for (int i = 0; i < 9; ++i) {
            // Nine curls run along the upper half of an ellipse, from 1.05 to 1.95 times pi; the
            // sine is negative there, which is up in the picture. The middle one, at 1.5 pi, sits
            // at y 132 - 62 = 70. The plain ellipse drawn next covers the outlines on their inner
            // side.
            const double a = kPi * (1.05 + i * 0.9 / 8);
            svg.Circle(kCentre + 104 * std::cos(a), 132 + 62 * std::sin(a), 38, ink.Out(accent));
        }
        svg.Ellipse(kCentre, 92, 100, 52, Style::Fill(accent));
        break;
    case Headwear::CatEars:
        svg.Polygon({60, 150, 70, 60, 130, 112}, ink.Out(c.body.str()));
        svg.Polygon({240, 150, 230, 60, 170, 112}, ink.Out(c.body.str()));
        svg.Polygon({76, 128, 80, 84, 112, 112}, Style::Fill(accent, 0.8));
        svg.Polygon({224, 128, 220, 84, 188, 112}, Style::Fill(accent, 0.8));
        break;
    case Headwear::Hood:
        // The hood is 16 wider than the capsule on each side and starts 22 above it, so once the
        // body is painted over it only a rim shows around the head. Its drawstrings are added in
        // HeadwearFront.
        svg.Rect(60, 40, 180, 190, 90, Style::Line(ink.glow, 18, 0.3));
        svg.Rect(60, 40, 180, 190, 90, ink.Out(c.accent.Darker(0.35).str()));
        break;
    case Headwear::Bun:
        svg.Circle(kCentre, b.top - 12, 30, ink.Out(accent));
        break;
    default: break;
    }
}

void HeadwearFront(Svg& svg, const Ink& ink, const Character& c, const Body& b) {
    const std::string accent = c.accent.str();
    const double top = b.top;
    // Afro and cat ears are finished behind the body and have nothing to add here. Bun and hood
    // come in two parts, so a change to one needs a look at both functions. There is no default,
    // unlike in HeadwearBehind, which lets a compiler warning show a new value that has no
    // drawing.
    switch (c.headwear) {
    case Headwear::None:
    case Headwear::Afro:
    case Headwear::CatEars: break;
    case Headwear::Headband:
        svg.Rect(54, 148, 192, 20, 6, ink.Thin(accent));
        svg.Rect(54, 154, 192, 7, 0, Style::Fill("#ff4d6d"));
        svg.Polygon({238, 158, 270, 140, 266, 164}, ink.Thin(accent));
        svg.Polygon({238, 158, 272, 176, 256, 182}, ink.Thin(accent));
        break;
    case Headwear::CymbalHat:
        // The rod goes down first so that both cymbals cover it and seem to be threaded on it.
        svg.LineSeg(kCentre, top + 4, kCentre, top - 66, Style::Line(ink.line, 9));
        svg.LineSeg(kCentre, top + 4, kCentre, top - 66, Style::Line("#c0c0cc", 4));
        svg.Ellipse(kCentre, top - 18, 74, 13, ink.Out(accent));
        svg.Ellipse(kCentre, top - 18, 40, 6, Style::Line("#ffffff", 2.5, 0.6));
        svg.Ellipse(kCentre, top - 44, 66, 11, ink.Out(accent));
        svg.Ellipse(kCentre, top - 44, 34, 5, Style::Line("#ffffff", 2.5, 0.6));
        svg.Circle(kCentre, top - 66, 6, ink.Thin("#c0c0cc"));
        break;
    case Headwear::Flower:
        for (int i = 0; i < 5; ++i) {
            // Five petals 72 degrees apart, the first pointing straight up. The accent colours
            // only the heart of the flower, which is painted last to cover the place where the
            // petals meet.
            const double a = -kPi / 2 + i * 2 * kPi / 5;
            svg.Circle(214 + 15 * std::cos(a), top + 16 + 15 * std::sin(a), 13, ink.Thin("#ff3d7f"));
        }
        svg.Circle(214, top + 16, 9, ink.Thin(accent));
        break;
    case Headwear::BoltAntennae:
        for (double side : {-1.0, 1.0}) {
            // Multiplying the offsets by side mirrors one bolt into the other, so both are edited
            // in one place.
            const double x = kCentre + side * 44;
            svg.Polygon({x, top + 6, x + side * 16, top - 30, x + side * 4, top - 28, x + side * 22, top - 68, x + side * 2, top - 22,
                         x + side * 14, top - 24},
                        ink.Thin(accent));
        }
        break;
    case Headwear::HeadphonesCap:
        svg.Path(PathData().Move(96, top + 2).Quad(96, top - 46, kCentre, top - 48).Quad(204, top - 46, 204, top + 2),
                 Style::Line(ink.line, 14));
        svg.Path(PathData().Move(54, top + 30).Quad(54, top - 60, kCentre, top - 62).Quad(246, top - 60, 246, top + 30),
                 Style::Line(ink.line, 13));
        svg.Path(PathData().Move(54, top + 30).Quad(54, top - 60, kCentre, top - 62).Quad(246, top - 60, 246, top + 30),
                 Style::Line("#3d3d4d", 7));
        svg.Path(PathData().Move(96, top + 2).Quad(96, top - 40, kCentre, top - 42).Quad(204, top - 40, 204, top + 2).Close(),
                 ink.Out("#ffd23f"));
        // The cups come after the band because they hide its ends, at x 54 and 246. The accent
        // colours the cups; the cap and its brim have a fixed yellow.
        svg.Rect(40, top + 16, 26, 50, 12, ink.Out(accent));
        svg.Rect(234, top + 16, 26, 50, 12, ink.Out(accent));
        svg.Rect(34, top + 2, 70, 12, 6, ink.Thin("#ffd23f"));
        break;
    case Headwear::Beret:
        svg.Ellipse(kCentre + 10, top + 2, 66, 24, ink.Out(accent));
        svg.Circle(kCentre + 18, top - 22, 7, ink.Thin(accent));
        break;
    case Headwear::NoteAntenna:
        svg.LineSeg(kCentre, top + 4, kCentre + 4, top - 44, Style::Line(ink.line, 6));
        // Only the head of the note is tilted. The group has to be closed before the stem and
        // flag, or they would turn with it.
        svg.Begin(Rotate(-20, kCentre - 6, top - 46));
        svg.Ellipse(kCentre - 6, top - 46, 15, 11, ink.Thin(accent));
        svg.End();
        svg.LineSeg(kCentre + 7, top - 48, kCentre + 7, top - 88, Style::Line(ink.line, 6));
        svg.Path(PathData().Move(kCentre + 7, top - 88).Quad(kCentre + 34, top - 78, kCentre + 26, top - 56), Style::Line(ink.line, 6));
        break;
    case Headwear::BucketHat:
        svg.Ellipse(kCentre, top + 14, 84, 16, ink.Out(accent));
        // The crown is painted over the brim and hides its far edge, so the hat looks round; the
        // band then covers the lower part of the crown.
        svg.Path(PathData().Move(98, top + 12).Quad(102, top - 40, kCentre, top - 42).Quad(198, top - 40, 202, top + 12).Close(),
                 ink.Out(accent));
        svg.Rect(100, top - 2, 100, 10, 4, Style::Fill(c.accent.Darker(0.3).str()));
        break;
    case Headwear::Curl:
        svg.Path(PathData().Move(kCentre - 4, top + 4).Quad(kCentre - 26, top - 30, kCentre + 4, top - 36).Quad(kCentre + 26, top - 34,
                                                                                                               kCentre + 12, top - 16)
                     .Quad(kCentre + 2, top - 8, kCentre - 2, top - 20),
                 Style::Line(ink.line, 7));
        break;
    case Headwear::Cap:
        svg.Path(PathData().Move(94, top + 34).Quad(94, top - 16, kCentre, top - 18).Quad(206, top - 16, 206, top + 34).Close(),
                 ink.Out(accent));
        svg.Path(PathData().Move(200, top + 30).Quad(250, top + 24, 262, top + 40).Quad(240, top + 46, 200, top + 40).Close(),
                 ink.Out(c.accent.Darker(0.25).str()));
        svg.Circle(kCentre, top - 16, 6, ink.Thin(accent));
        break;
    case Headwear::Bun:
        // The fringe in front of the knot drawn behind the body. Its lowest corners are at top +
        // 56, which is y 118 on the capsule, just above the open eyes that start at 121.
        svg.Path(PathData().Move(82, top + 56).Quad(96, top - 4, kCentre, top - 4).Quad(204, top - 4, 218, top + 56).Quad(190, top + 26,
                                                                                                                        kCentre + 6, top + 34)
                     .Quad(116, top + 40, 82, top + 56)
                     .Close(),
                 ink.Out(accent));
        svg.Circle(kCentre + 44, top + 22, 9, ink.Thin("#ff4d8d"));
        break;
    case Headwear::Headphones:
        svg.Path(PathData().Move(54, top + 40).Quad(54, top - 56, kCentre, top - 58).Quad(246, top - 56, 246, top + 40),
                 Style::Line(ink.line, 14));
        svg.Path(PathData().Move(54, top + 40).Quad(54, top - 56, kCentre, top - 58).Quad(246, top - 56, 246, top + 40),
                 Style::Line("#2b2140", 8));
        for (double x : {36.0, 236.0}) {
            // Halo first, then the cup over it. As with the cap version, the cups cover the ends
            // of the band.
            svg.Rect(x, top + 20, 28, 58, 13, Style::Line(accent, 14, 0.3));
            svg.Rect(x, top + 20, 28, 58, 13, Style::Outlined("#2b2140", accent, 4));
        }
        break;
    case Headwear::Mohawk: {
        std::vector<double> xy{100, top + 10};
        for (int i = 0; i < 5; ++i) {
            const double x = 104 + i * 23;
            // Adds a tip and a valley for each of the five spikes. The tips rise 40, 46, 52, 46
            // and 40 above the top of the body, so the middle one is the tallest, and the valleys
            // are 23 apart.
            xy.insert(xy.end(), {x + 11, top - 40 - (i == 2 ? 12 : i % 2 == 0 ? 0 : 6), x + 23, top + 4});
        }
        xy.insert(xy.end(), {210, top + 10});
        svg.Polygon(xy, Style::Line(ink.glow, 14, 0.3));
        svg.Polygon(xy, ink.Thin(accent));
        break;
    }
    case Headwear::RocketFin:
        // The same seven points are given twice, for the halo and for the fin; a change to one
        // list belongs in the other as well.
        svg.Polygon({kCentre, top - 70, kCentre + 26, top - 22, kCentre + 14, top - 22, kCentre + 14, top + 6, kCentre - 14, top + 6,
                     kCentre - 14, top - 22, kCentre - 26, top - 22},
                    Style::Line(ink.glow, 14, 0.3));
        svg.Polygon({kCentre, top - 70, kCentre + 26, top - 22, kCentre + 14, top - 22, kCentre + 14, top + 6, kCentre - 14, top + 6,
                     kCentre - 14, top - 22, kCentre - 26, top - 22},
                    ink.Thin(accent));
        break;
    case Headwear::RadarDish:
        svg.LineSeg(kCentre + 20, top + 4, kCentre + 30, top - 30, Style::Line(ink.line, 7));
        svg.Begin(Rotate(-24, kCentre + 30, top - 36));
        svg.Path(PathData().Move(kCentre - 8, top - 50).Quad(kCentre + 30, top - 6, kCentre + 68, top - 50).Close(), ink.Thin("#d7d7e6"));
        svg.End();
        // The two waves are drawn outside the tilted group, so they keep their place when the
        // dish's angle is changed.
        for (double r : {16.0, 28.0}) {
            svg.Path(PathData().Move(kCentre + 44 - r * 0.3, top - 62 - r).Quad(kCentre + 44 + r, top - 62 - r, kCentre + 44 + r, top - 62 + r * 0.3),
                     Style::Line(accent, 4));
        }
        break;
    case Headwear::CloudHair:
        // The two inner puffs sit 14 higher than the outer ones, which rounds the cloud. The
        // unlined bar drawn next hides the outlines where the puffs overlap near the forehead.
        for (double x : {-46.0, -16.0, 16.0, 46.0}) svg.Circle(kCentre + x, top + 4 - (std::abs(x) < 20 ? 14 : 0), 26, ink.Thin(accent));
        svg.Rect(kCentre - 60, top - 6, 120, 26, 13, Style::Fill(accent));
        break;
    case Headwear::StairCrown:
        // The height grows by as much as the upper edge rises, so the three steps share one base:
        // 12 + 10, 28 + 10 and 44 + 10 all end at top + 10.
        for (int i = 0; i < 3; ++i) svg.Rect(kCentre - 42 + i * 28, top - 12 - i * 16, 26, 22 + i * 16, 4, ink.Thin(accent));
        break;
    case Headwear::StarAntenna:
        svg.LineSeg(kCentre, top + 4, kCentre, top - 40, Style::Line(ink.line, 6));
        svg.Star(kCentre, top - 52, 24, 10, Style::Line(ink.glow, 12, 0.3));
        svg.Star(kCentre, top - 52, 24, 10, ink.Thin(accent));
        break;
    case Headwear::Hood:
        svg.LineSeg(118, 206, 112, 250, Style::Line(accent, 4));
        svg.LineSeg(182, 206, 188, 250, Style::Line(accent, 4));
        svg.Circle(112, 252, 5, Style::Fill(accent));
        svg.Circle(188, 252, 5, Style::Fill(accent));
        break;
    case Headwear::Beanie:
        svg.Path(PathData().Move(78, top + 44).Quad(82, top - 30, kCentre, top - 32).Quad(218, top - 30, 222, top + 44).Close(),
                 ink.Out(accent));
        svg.Rect(74, top + 28, 152, 22, 10, ink.Thin(c.accent.Darker(0.3).str()));
        svg.Circle(kCentre, top - 34, 14, ink.Thin("#ffffff"));
        break;
    case Headwear::SirenLight:
        for (double a : {-60.0, -30.0, 30.0, 60.0}) {
            // Taking 90 off makes zero point straight up. The rays fan out at 30 and 60 degrees to
            // both sides and run from 44 to 62 units from the middle of the lamp, clear of its
            // dome.
            const double rad = (a - 90) * kPi / 180;
            svg.LineSeg(kCentre + 44 * std::cos(rad), top - 26 + 44 * std::sin(rad), kCentre + 62 * std::cos(rad), top - 26 + 62 * std::sin(rad),
                        Style::Line(accent, 5, 0.8));
        }
        svg.Rect(kCentre - 30, top - 4, 60, 14, 5, ink.Thin("#9aa0b8"));
        svg.Path(PathData().Move(kCentre - 24, top - 2).Quad(kCentre - 24, top - 48, kCentre, top - 48).Quad(kCentre + 24, top - 48,
                                                                                                               kCentre + 24, top - 2)
                     .Close(),
                 Style::Line(accent, 16, 0.35));
        svg.Path(PathData().Move(kCentre - 24, top - 2).Quad(kCentre - 24, top - 48, kCentre, top - 48).Quad(kCentre + 24, top - 48,
                                                                                                               kCentre + 24, top - 2)
                     .Close(),
                 ink.Thin(accent));
        svg.Ellipse(kCentre - 8, top - 30, 5, 9, Style::Fill("#ffffff", 0.7));
        break;
    }
}

// --- belly signs --------------------------------------------------------------------------------

void EmblemOf(Svg& svg, const Ink& ink, const Character& c, const Body& b) {
    const double y = b.bellyY;
    // Signs without a colour of their own use this mark, chosen to stand out on the body: the glow
    // in neon, a very light tint of the body in the sunny look.
    const std::string mark = ink.neon() ? c.glow.str() : c.body.Lighter(0.8).str();
    switch (c.emblem) {
    case Emblem::None: break;
    case Emblem::PianoKeys:
        svg.Rect(kCentre - 50, y - 16, 100, 34, 6, ink.Thin("#ffffff"));
        // Four lines split the 100 wide panel into five white keys of 20.
        for (int i = 1; i < 5; ++i) svg.LineSeg(kCentre - 50 + i * 20, y - 16, kCentre - 50 + i * 20, y + 18, Style::Line(ink.line, 2.5));
        // A black key is centred on a line between white keys: for i = 0 its middle is kCentre -
        // 36 + 6 = kCentre - 30, the first line. Leaving out 2 keeps the third line free, which
        // gives the uneven spacing of a real keyboard.
        for (int i : {0, 1, 3}) svg.Rect(kCentre - 36 + i * 20, y - 16, 12, 20, 2, Style::Fill(ink.dark));
        break;
    case Emblem::Bolt:
        svg.Polygon({kCentre + 6, y - 26, kCentre - 18, y + 4, kCentre - 2, y + 4, kCentre - 8, y + 26, kCentre + 18, y - 6, kCentre + 2, y - 6},
                    ink.Thin(c.accent.str()));
        break;
    case Emblem::Wave:
        // Four curves, bent up and down in turn, make two full waves across 88 units.
        svg.Path(PathData().Move(kCentre - 44, y).Quad(kCentre - 33, y - 18, kCentre - 22, y).Quad(kCentre - 11, y + 18, kCentre, y)
                     .Quad(kCentre + 11, y - 18, kCentre + 22, y)
                     .Quad(kCentre + 33, y + 18, kCentre + 44, y),
                 Style::Line(mark, 6));
        break;
    case Emblem::Stairs:
        // As in the stair crown, height and upper edge change together, so the four steps stand on
        // the same line at y + 14.
        for (int i = 0; i < 4; ++i) svg.Rect(kCentre - 38 + i * 20, y + 14 - i * 10 - 8, 14, 8 + i * 10, 3, Style::Fill(mark));
        break;
    case Emblem::Star: svg.Star(kCentre, y, 20, 9, ink.Thin(c.accent.str())); break;
    case Emblem::BowTie:
        // Hung from the mouth instead of the belly, so that it sits where a neck would be: y 244
        // on the capsule, where the belly's middle is 266.
        svg.Polygon({kCentre, b.mouthY + 52, kCentre - 30, b.mouthY + 38, kCentre - 30, b.mouthY + 66}, ink.Thin(c.accent.str()));
        svg.Polygon({kCentre, b.mouthY + 52, kCentre + 30, b.mouthY + 38, kCentre + 30, b.mouthY + 66}, ink.Thin(c.accent.str()));
        svg.Circle(kCentre, b.mouthY + 52, 8, ink.Thin(c.accent.Darker(0.2).str()));
        break;
    case Emblem::Heart:
        svg.Path(PathData().Move(kCentre, y + 18).Cubic(kCentre - 34, y - 4, kCentre - 18, y - 26, kCentre, y - 10).Cubic(kCentre + 18, y - 26,
                                                                                                                        kCentre + 34, y - 4,
                                                                                                                        kCentre, y + 18)
                     .Close(),
                 ink.Thin("#ff4d8d"));
        break;
    case Emblem::Moon:
        svg.Path(PathData().Move(kCentre + 6, y - 22).Arc(22, 22, 0, true, false, kCentre + 6, y + 22).Arc(16, 16, 0, true, true, kCentre + 6, y - 22)
                     .Close(),
                 ink.Thin(c.accent.str()));
        break;
    case Emblem::Note:
        svg.Begin(Rotate(-20, kCentre - 8, y + 14));
        svg.Ellipse(kCentre - 8, y + 14, 12, 9, Style::Fill(mark));
        svg.End();
        svg.LineSeg(kCentre + 3, y + 12, kCentre + 3, y - 22, Style::Line(mark, 5));
        svg.Path(PathData().Move(kCentre + 3, y - 22).Quad(kCentre + 24, y - 14, kCentre + 18, y + 2), Style::Line(mark, 5));
        break;
    }
}

void Legs(Svg& svg, const Ink& ink, const Character& c, const Body& b) {
    const std::string shoe = ink.neon() ? "#1a1030" : c.body.Darker(0.45).str();
    for (double side : {-1.0, 1.0}) {
        const double x = kCentre + side * 38;
        // The leg begins 12 above the body's lower edge, and the body, painted later, hides that
        // join. Its height makes it end at kFloor - 12 for each group, the middle of the shoe,
        // which covers the other end: for the drum, 302 - 12 + 48 = 338.
        svg.Rect(x - 12, b.bottom - 12, 24, kFloor - b.bottom, 10, ink.Out(c.body.Darker(0.15).str()));
        svg.Ellipse(x + side * 8, kFloor - 12, 30, 13, ink.neon() ? Style::Outlined(shoe, ink.glow, ink.width) : ink.Out(shoe));
    }
}

}  // namespace

// The order of calls below is the stacking order of the picture. The transform reads from right to
// left: the feet are moved to the origin, the figure is shrunk there and then moved back, which
// keeps it standing on the floor. Everything up to End uses unscaled coordinates, and a helper
// that opens a group of its own has to close it, or this End would close the wrong one.
void DrawCharacter(Svg& svg, Look look, const Character& c, int pose) {
    const Ink ink = InkOf(look, c);
    const Body b = BodyOf(c.group);
    const Pose p = PoseOf(c, pose);

    // Drawn a little smaller than the box, about the feet, so that raised arms, sticks and
    // hats stay inside it.
    svg.Begin(Translate(kCentre, kFloor) + " " + Scale(kDrawScale, kDrawScale) + " " + Translate(-kCentre, -kFloor));
    svg.Ellipse(kCentre, kFloor - 4, 110, 12, Style::Fill("#000000", 0.18));
    Legs(svg, ink, c, b);
    HeadwearBehind(svg, ink, c, b);
    // Arms hang behind the body, except one that reaches across it.
    if (p.armL >= 0) Arm(svg, ink, c, b.shoulderL, p.armL, -1);
    // Zero counts as hanging behind. The two tests here and the two after the headwear split the
    // angles between them, so an arm is painted once. The guitarist's right arm changes sides
    // during the dance: 2 and 16 degrees go behind, -14 in front.
    if (p.armR >= 0) Arm(svg, ink, c, b.shoulderR, p.armR, 1);
    // The halo lies over the arms and legs but under the body, so the body stands out from its own
    // limbs.
    if (ink.neon()) BodyShape(svg, c.group, Style::Line(ink.glow, 20, 0.3));
    BodyShape(svg, c.group, ink.Out(c.body.str()));
    BodyDetails(svg, ink, c, b);
    Shine(svg, b, c.group);
    EmblemOf(svg, ink, c, b);
    Face(svg, ink, c, b, p);
    HeadwearFront(svg, ink, c, b);
    if (p.armL < 0) Arm(svg, ink, c, b.shoulderL, p.armL, -1);
    if (p.armR < 0) Arm(svg, ink, c, b.shoulderR, p.armR, 1);

    // Worked out for both hands whatever the prop, from the angles the arms were drawn with. Props
    // come after the headwear, so a raised stick passes in front of a hat.
    const Point handL = HandOf(b.shoulderL, p.armL, -1), handR = HandOf(b.shoulderR, p.armR, 1);
    switch (c.prop) {
    case Prop::Sticks:
        Stick(svg, ink, handL, ArmDirection(p.stickL, -1));
        Stick(svg, ink, handR, ArmDirection(p.stickR, 1));
        break;
    // Moved 16 further along the arm, so the hand holds the rim and not the middle; the record
    // below is moved 24 for its larger radius.
    case Prop::Tambourine: Tambourine(svg, ink, c, handR + ArmDirection(p.armR, 1) * 16); break;
    case Prop::Shaker: Shaker(svg, ink, c, handR); break;
    case Prop::Record: Record(svg, ink, c, handR + ArmDirection(p.armR, 1) * 24); break;
    case Prop::Guitar: Guitar(svg, ink, c); break;
    case Prop::Mic: Mic(svg, ink, handR, {kCentre + 20, b.mouthY + 4}); break;
    case Prop::None: break;
    }
    // Hands go last because they close over whatever is held, including the neck of the guitar,
    // which itself covers the arm reaching for it.
    Hand(svg, ink, handL);
    Hand(svg, ink, handR);
    svg.End();
}

// Needs no ink, body or pose, as the figure is the same for every free place of a look. It is
// drawn at full size, without the shrinking used for characters: with no arms or hats, the outline
// from y 70 to 342 needs no spare room. It stands on the same floor.
void DrawEmptyCharacter(Svg& svg, Look look) {
    const bool neon = look == Look::Neon;
    const std::string line = neon ? "#7df9ff" : "#ffffff";
    const std::string fill = neon ? "#1b1f4a" : "#ffffff";
    const double fillOpacity = neon ? 0.55 : 0.35;
    svg.Ellipse(kCentre, kFloor - 4, 100, 11, Style::Fill("#000000", 0.15));
    // The fill is see-through and has its own rectangle, since the outline is dashed and has
    // another opacity. The three rectangles must keep the same size, and the corner radius of 78
    // is half the width, which makes the ends fully round.
    Style body = Style::Fill(fill, fillOpacity);
    svg.Rect(72, 70, 156, 272, 78, body);
    Style dashed = Style::Line(line, 7, 0.9);
    dashed.dash = "18 12";
    if (neon) svg.Rect(72, 70, 156, 272, 78, Style::Line(line, 18, 0.2));
    svg.Rect(72, 70, 156, 272, 78, dashed);
    // Dozing until a sound arrives.
    for (double x : {122.0, 178.0}) svg.Path(PathData().Move(x - 13, 150).Quad(x, 161, x + 13, 150), Style::Line(line, 6, 0.9));
    svg.Ellipse(kCentre, 186, 8, 6, Style::Line(line, 5, 0.9));
    svg.Circle(kCentre, 262, 34, Style::Line(line, 6, 0.9));
    // The two strokes are 36 long and cross at y 262, the middle of the ring, to form a plus sign.
    svg.LineSeg(kCentre - 18, 262, kCentre + 18, 262, Style::Line(line, 8, 0.9));
    svg.LineSeg(kCentre, 244, kCentre, 280, Style::Line(line, 8, 0.9));
}

std::string CharacterPicture(Look look, const Character& character, int pose) {
    // A fresh canvas for each call, so pictures do not affect one another and frames can be made
    // in any order. The text is taken after drawing has closed its groups.
    Svg svg(kCharacterWidth, kCharacterHeight);
    DrawCharacter(svg, look, character, pose);
    return svg.str();
}

std::string EmptyCharacterPicture(Look look) {
    Svg svg(kCharacterWidth, kCharacterHeight);
    DrawEmptyCharacter(svg, look);
    return svg.str();
}

}  // namespace Tools::ArtGen
