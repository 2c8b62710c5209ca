// One animated property of one object under an animator: a target path, the property, and its
// keyframes. Vector properties interpolate linearly between keys; sprites step from key to key.
// Before the first key a curve holds the first value, after the last key the last value.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Core/Sprite.h"

namespace Engine {

enum class AnimatedProperty { Sprite, Position, Rotation, Scale };

// "sprite", "position", "rotation", "scale": the names the controller files use.
std::string_view ToString(AnimatedProperty property);
std::optional<AnimatedProperty> AnimatedPropertyFromName(std::string_view name);

struct Keyframe {
    double time = 0;                  // seconds from the start of the state
    Vec3 value;                       // position, scale, or the rotation in degrees in x
    std::shared_ptr<Sprite> sprite;   // sprite curves only; none shows no picture

    static Keyframe At(double time, Vec3 value) { return {time, value, nullptr}; }
    static Keyframe Angle(double time, float degrees) { return {time, {degrees, 0, 0}, nullptr}; }
    static Keyframe Uniform(double time, float scale) { return {time, {scale, scale, scale}, nullptr}; }
    static Keyframe Frame(double time, std::shared_ptr<Sprite> sprite) { return {time, {}, std::move(sprite)}; }
};

struct AnimationCurve {
    std::string path;  // relative to the animator's object: "" is the object, "Body/Head" a descendant
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<Keyframe> keys;  // at least one, in strictly increasing time

    // The interpolated value at `time` seconds into the state.
    Vec3 SampleVector(double time) const;
    // The sprite of the last key at or before `time` (the first key's before it).
    const std::shared_ptr<Sprite>& SampleSprite(double time) const;

private:
    size_t KeyIndexAt(double time) const;
};

}  // namespace Engine
