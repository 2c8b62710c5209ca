#include "Engine/Anim/AnimationCurve.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Engine {
namespace {

constexpr std::array<std::pair<AnimatedProperty, std::string_view>, 4> kPropertyNames{{
    {AnimatedProperty::Sprite, "sprite"},
    {AnimatedProperty::Position, "position"},
    {AnimatedProperty::Rotation, "rotation"},
    {AnimatedProperty::Scale, "scale"},
}};

}  // namespace

std::string_view ToString(AnimatedProperty property) {
    for (const auto& [p, name] : kPropertyNames)
        if (p == property) return name;
    return "unknown";
}

std::optional<AnimatedProperty> AnimatedPropertyFromName(std::string_view name) {
    for (const auto& [p, n] : kPropertyNames)
        if (n == name) return p;
    return std::nullopt;
}

size_t AnimationCurve::KeyIndexAt(double time) const {
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](double t, const Keyframe& k) { return t < k.time; });
    return after == keys.begin() ? 0 : static_cast<size_t>(after - keys.begin()) - 1;
}

Vec3 AnimationCurve::SampleVector(double time) const {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    size_t i = KeyIndexAt(time);
    const Keyframe& a = keys[i];
    const Keyframe& b = keys[i + 1];
    return Lerp(a.value, b.value, static_cast<float>((time - a.time) / (b.time - a.time)));
}

const std::shared_ptr<Sprite>& AnimationCurve::SampleSprite(double time) const { return keys[KeyIndexAt(time)].sprite; }

}  // namespace Engine
