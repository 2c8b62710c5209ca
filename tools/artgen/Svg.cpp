/*
 * Turns drawing calls into SVG text. Shapes and groups are appended to one string and gradients to
 * another, and str() joins them with the gradients first, so a gradient may be added before or
 * after the shape that uses it. The order of shape calls is the painting order. Begin and End must
 * pair up, as an open group makes str() throw. Lengths go through Num, while scales, opacities and
 * offsets are rounded more finely.
 */
#include "tools/artgen/Svg.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include <fmt/format.h>

namespace Tools::ArtGen {

std::string Num(double value) {
    // Works in whole tenths: 12.46 becomes 125 and is written "12.5". The value must be finite and
    // small enough for its tenths to fit a long long.
    const double tenths = std::round(value * 10.0);
    // Also catches negative zero, so -0.04 gives "0".
    if (tenths == 0.0) return "0";
    const long long t = static_cast<long long>(tenths);
    const long long whole = t / 10;
    const long long frac = t % 10 < 0 ? -(t % 10) : t % 10;
    // Between -1 and 0 the whole part is 0 and has lost the sign, so it is put back: -0.3 has t =
    // -3 and becomes "-0.3".
    std::string out = t < 0 && whole == 0 ? "-0" : std::to_string(whole);
    if (frac != 0) out += "." + std::to_string(frac);
    return out;
}

// --- path data ---------------------------------------------------------------------------------

PathData& PathData::Op(char op, std::initializer_list<double> values) {
    // A space goes between commands but not after the letter, as in "M10 20 L30 40". Capital
    // letters mean absolute coordinates.
    if (!d_.empty()) d_ += ' ';
    d_ += op;
    bool first = true;
    for (double v : values) {
        if (!first) d_ += ' ';
        d_ += Num(v);
        first = false;
    }
    return *this;
}

PathData& PathData::Move(double x, double y) { return Op('M', {x, y}); }
PathData& PathData::Line(double x, double y) { return Op('L', {x, y}); }
PathData& PathData::Quad(double cx, double cy, double x, double y) { return Op('Q', {cx, cy, x, y}); }
PathData& PathData::Cubic(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    return Op('C', {c1x, c1y, c2x, c2y, x, y});
}
PathData& PathData::Arc(double rx, double ry, double rotation, bool large, bool sweep, double x, double y) {
    // The flags pass through Num as 1.0 or 0.0 and come out as the plain "1" or "0" that SVG
    // requires.
    return Op('A', {rx, ry, rotation, large ? 1.0 : 0.0, sweep ? 1.0 : 0.0, x, y});
}
PathData& PathData::Close() {
    d_ += " Z";
    return *this;
}

// --- document ----------------------------------------------------------------------------------

Svg::Svg(double width, double height) : width_(width), height_(height) {}

std::string Svg::StyleAttributes(const Style& style) {
    // The fill is written even when it is "none", because SVG would otherwise fill the shape with
    // black.
    std::string a = fmt::format(" fill=\"{}\"", style.fill);
    if (!style.stroke.empty() && style.strokeWidth > 0) {
        a += fmt::format(" stroke=\"{}\" stroke-width=\"{}\"", style.stroke, Num(style.strokeWidth));
        if (style.roundCaps) a += " stroke-linecap=\"round\" stroke-linejoin=\"round\"";
        if (!style.dash.empty()) a += fmt::format(" stroke-dasharray=\"{}\"", style.dash);
    }
    // Keeps two decimals where Num has one, which would turn 0.18 into 0.2. Full opacity is SVG's
    // default and is left out.
    if (style.opacity < 1) a += fmt::format(" opacity=\"{}\"", std::round(style.opacity * 100) / 100);
    return a;
}

void Svg::Shape(std::string_view element, const std::string& attributes, const Style& style) {
    // Indents by one space per open group. The texts go in unescaped, so they must already be
    // valid inside an attribute.
    body_ += fmt::format("{}<{}{}{}/>\n", std::string(static_cast<size_t>(depth_), ' '), element, attributes, StyleAttributes(style));
}

void Svg::Rect(double x, double y, double w, double h, double radius, const Style& style) {
    std::string a = fmt::format(" x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\"", Num(x), Num(y), Num(w), Num(h));
    // SVG uses rx for both directions when ry is absent, so the corners are round.
    if (radius > 0) a += fmt::format(" rx=\"{}\"", Num(radius));
    Shape("rect", a, style);
}

void Svg::Circle(double cx, double cy, double r, const Style& style) {
    Shape("circle", fmt::format(" cx=\"{}\" cy=\"{}\" r=\"{}\"", Num(cx), Num(cy), Num(r)), style);
}

void Svg::Ellipse(double cx, double cy, double rx, double ry, const Style& style) {
    Shape("ellipse", fmt::format(" cx=\"{}\" cy=\"{}\" rx=\"{}\" ry=\"{}\"", Num(cx), Num(cy), Num(rx), Num(ry)), style);
}

void Svg::LineSeg(double x1, double y1, double x2, double y2, const Style& style) {
    Shape("line", fmt::format(" x1=\"{}\" y1=\"{}\" x2=\"{}\" y2=\"{}\"", Num(x1), Num(y1), Num(x2), Num(y2)), style);
}

void Svg::Path(const PathData& d, const Style& style) { Shape("path", fmt::format(" d=\"{}\"", d.str()), style); }

void Svg::Polygon(const std::vector<double>& xy, const Style& style) {
    // Checked before anything is written, since the loop reads the numbers in pairs.
    if (xy.size() < 6 || xy.size() % 2 != 0) throw std::invalid_argument("a polygon needs three points or more");
    std::string points;
    for (size_t i = 0; i < xy.size(); i += 2) {
        if (i > 0) points += ' ';
        points += Num(xy[i]) + "," + Num(xy[i + 1]);
    }
    Shape("polygon", fmt::format(" points=\"{}\"", points), style);
}

void Svg::Star(double cx, double cy, double outer, double inner, const Style& style) {
    constexpr double kPi = std::numbers::pi;
    std::vector<double> xy;
    for (int i = 0; i < 10; ++i) {
        // Starts at -90 degrees, which is up as y points down, and steps by 36, with even points
        // on the outer radius and odd ones on the inner.
        const double a = -kPi / 2 + i * kPi / 5;
        const double r = i % 2 == 0 ? outer : inner;
        xy.push_back(cx + r * std::cos(a));
        xy.push_back(cy + r * std::sin(a));
    }
    Polygon(xy, style);
}

namespace {

std::string Stops(const std::vector<GradientStop>& stops) {
    std::string s;
    for (const GradientStop& stop : stops) {
        s += fmt::format("  <stop offset=\"{}\" stop-color=\"{}\"", std::round(stop.offset * 1000) / 1000, stop.colour);
        if (stop.opacity < 1) s += fmt::format(" stop-opacity=\"{}\"", std::round(stop.opacity * 100) / 100);
        s += "/>\n";
    }
    return s;
}

}  // namespace

void Svg::LinearGradient(std::string_view id, double x1, double y1, double x2, double y2, const std::vector<GradientStop>& stops) {
    // User space is that of the shape being filled, so inside a group the gradient moves and
    // scales along with it. Ids must be unique within one document; nothing here checks that.
    defs_ += fmt::format(" <linearGradient id=\"{}\" gradientUnits=\"userSpaceOnUse\" x1=\"{}\" y1=\"{}\" x2=\"{}\" y2=\"{}\">\n{} </linearGradient>\n",
                         id, Num(x1), Num(y1), Num(x2), Num(y2), Stops(stops));
}

void Svg::RadialGradient(std::string_view id, double cx, double cy, double r, const std::vector<GradientStop>& stops) {
    defs_ += fmt::format(" <radialGradient id=\"{}\" gradientUnits=\"userSpaceOnUse\" cx=\"{}\" cy=\"{}\" r=\"{}\">\n{} </radialGradient>\n", id,
                         Num(cx), Num(cy), Num(r), Stops(stops));
}

void Svg::Begin(std::string_view transform) {
    body_ += fmt::format("{}<g transform=\"{}\">\n", std::string(static_cast<size_t>(depth_), ' '), transform);
    ++depth_;
}

void Svg::End() {
    if (depth_ == 0) throw std::logic_error("Svg::End without a Begin");
    // Lowered before writing, so the closing tag lines up with its opening one.
    --depth_;
    body_ += fmt::format("{}</g>\n", std::string(static_cast<size_t>(depth_), ' '));
}

std::string Svg::str() const {
    // Only reads the members, so more shapes can be added afterwards and the text asked for again.
    if (depth_ != 0) throw std::logic_error("Svg: a group is still open");
    std::string out = fmt::format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\">\n", Num(width_),
                                  Num(height_));
    if (!defs_.empty()) out += "<defs>\n" + defs_ + "</defs>\n";
    out += body_;
    out += "</svg>\n";
    return out;
}

std::string Translate(double x, double y) { return fmt::format("translate({} {})", Num(x), Num(y)); }
// Positive angles turn clockwise on screen, as y points down.
std::string Rotate(double degrees, double cx, double cy) { return fmt::format("rotate({} {} {})", Num(degrees), Num(cx), Num(cy)); }
std::string Scale(double sx, double sy) {
    // Three decimals, because an error in a scale grows with the distance: 0.921 rounded to 0.9
    // would shift a point at 760 by 16 units.
    return fmt::format("scale({} {})", std::round(sx * 1000) / 1000, std::round(sy * 1000) / 1000);
}

}  // namespace Tools::ArtGen
