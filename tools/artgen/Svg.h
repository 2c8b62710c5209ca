// A small writer of SVG text for the game's pictures. It writes only what the engine's
// picture loader draws (shapes, paths, groups with transforms, gradients in user space,
// opacity); no text, filters, clipping or masks. Numbers are written with one decimal, so the
// files are small and the same on every run.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tools::ArtGen {

// "12.5", "-3", "0": one decimal at most, never "-0".
std::string Num(double value);

struct Style {
    std::string fill = "none";
    std::string stroke;  // empty: no outline
    double strokeWidth = 0;
    double opacity = 1;  // of the whole shape
    bool roundCaps = true;  // round line caps and joins
    std::string dash;    // stroke-dasharray, e.g. "12 10"

    static Style Fill(std::string colour, double opacity = 1) { return {std::move(colour), "", 0, opacity, true, ""}; }
    static Style Line(std::string colour, double width, double opacity = 1) { return {"none", std::move(colour), width, opacity, true, ""}; }
    static Style Outlined(std::string fill, std::string stroke, double width) { return {std::move(fill), std::move(stroke), width, 1, true, ""}; }
};

// Path data, written as it is built: Move(10, 20).Line(30, 40).Close().
class PathData {
public:
    PathData& Move(double x, double y);
    PathData& Line(double x, double y);
    PathData& Quad(double cx, double cy, double x, double y);
    PathData& Cubic(double c1x, double c1y, double c2x, double c2y, double x, double y);
    PathData& Arc(double rx, double ry, double rotation, bool large, bool sweep, double x, double y);
    PathData& Close();
    const std::string& str() const { return d_; }

private:
    PathData& Op(char op, std::initializer_list<double> values);
    std::string d_;
};

struct GradientStop {
    double offset;  // 0..1
    std::string colour;
    double opacity = 1;
};

class Svg {
public:
    Svg(double width, double height);

    void Rect(double x, double y, double w, double h, double radius, const Style& style);
    void Circle(double cx, double cy, double r, const Style& style);
    void Ellipse(double cx, double cy, double rx, double ry, const Style& style);
    void LineSeg(double x1, double y1, double x2, double y2, const Style& style);
    void Path(const PathData& d, const Style& style);
    void Polygon(const std::vector<double>& xy, const Style& style);
    // A five-pointed star, point up.
    void Star(double cx, double cy, double outer, double inner, const Style& style);
    // A gradient usable as fill "url(#id)"; coordinates are in the picture's own units.
    void LinearGradient(std::string_view id, double x1, double y1, double x2, double y2, const std::vector<GradientStop>& stops);
    void RadialGradient(std::string_view id, double cx, double cy, double r, const std::vector<GradientStop>& stops);
    // Everything until the matching End() is moved, turned and scaled: "translate(…) rotate(…)".
    void Begin(std::string_view transform);
    void End();

    // The finished document.
    std::string str() const;

private:
    void Shape(std::string_view element, const std::string& attributes, const Style& style);
    static std::string StyleAttributes(const Style& style);

    double width_;
    double height_;
    std::string defs_;
    std::string body_;
    int depth_ = 0;
};

// Transform texts for Svg::Begin.
std::string Translate(double x, double y);
std::string Rotate(double degrees, double cx, double cy);
std::string Scale(double sx, double sy);

}  // namespace Tools::ArtGen
