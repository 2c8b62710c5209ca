// Reading animator controllers from JSON. Types are checked by the engine's data-asset reader,
// so a fault names the file and the field the same way as for any data asset; the rules on
// values (lengths, key times) are the controller's own and shared with controllers built in code.
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "Engine/Anim/AnimatorController.h"
#include "Engine/Core/Resources.h"

namespace Engine {
namespace {

using nlohmann::json;

class ControllerReader {
public:
    ControllerReader(const json& root, const std::string& file) : file_(file), reader_(root, file, "") {}

    AnimatorState State(const json& j, const std::string& at, std::string& clip) {
        RequireObject(j, at);
        AnimatorState state;
        reader_.Read(Require(j, "name", at), state.name, at + ".name");
        if (auto* clipName = Optional(j, "clip")) reader_.Read(*clipName, clip, at + ".clip");
        reader_.Read(Require(j, "length", at), state.length, at + ".length");
        if (auto* loop = Optional(j, "loop")) reader_.Read(*loop, state.loop, at + ".loop");
        if (auto* speed = Optional(j, "speed")) reader_.Read(*speed, state.speed, at + ".speed");
        if (auto* curves = Optional(j, "curves")) {
            RequireArray(*curves, at + ".curves");
            for (size_t c = 0; c < curves->size(); ++c) state.curves.push_back(Curve((*curves)[c], fmt::format("{}.curves[{}]", at, c)));
        }
        return state;
    }

    const json& Require(const json& object, const char* key, const std::string& at) const {
        auto it = object.find(key);
        if (it == object.end()) throw AssetError(fmt::format("{}: field '{}' is missing", file_, Join(at, key)));
        return *it;
    }

    void RequireArray(const json& j, const std::string& at) const {
        if (!j.is_array()) reader_.Fail(at, "an array", j);
    }

private:
    static std::string Join(const std::string& at, const char* key) { return at.empty() ? std::string(key) : at + "." + key; }

    static const json* Optional(const json& object, const char* key) {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    void RequireObject(const json& j, const std::string& at) const {
        if (!j.is_object()) reader_.Fail(at, "an object", j);
    }

    AnimationCurve Curve(const json& j, const std::string& at) {
        RequireObject(j, at);
        AnimationCurve curve;
        if (auto* path = Optional(j, "path")) reader_.Read(*path, curve.path, at + ".path");
        std::string property;
        reader_.Read(Require(j, "property", at), property, at + ".property");
        auto parsed = AnimatedPropertyFromName(property);
        if (!parsed)
            throw AssetError(fmt::format("{}: field '{}.property' must be one of sprite, position, rotation, scale, but is '{}'", file_, at,
                                         property));
        curve.property = *parsed;
        const json& keys = Require(j, "keys", at);
        RequireArray(keys, at + ".keys");
        for (size_t k = 0; k < keys.size(); ++k) curve.keys.push_back(Key(keys[k], curve.property, fmt::format("{}.keys[{}]", at, k)));
        return curve;
    }

    Keyframe Key(const json& j, AnimatedProperty property, const std::string& at) {
        RequireObject(j, at);
        Keyframe key;
        reader_.Read(Require(j, "time", at), key.time, at + ".time");
        const json& value = Require(j, "value", at);
        std::string valueAt = at + ".value";
        switch (property) {
        case AnimatedProperty::Sprite: reader_.Read(value, key.sprite, valueAt); break;
        case AnimatedProperty::Position: key.value = Vector(value, valueAt, 0, "an array of 2 or 3 numbers"); break;
        case AnimatedProperty::Rotation: reader_.Read(value, key.value.x, valueAt); break;
        case AnimatedProperty::Scale:
            if (value.is_number()) {
                float s = 1;
                reader_.Read(value, s, valueAt);  // checked like every other number
                key.value = {s, s, s};
            } else {
                key.value = Vector(value, valueAt, 1, "a number or an array of 2 or 3 numbers");
            }
            break;
        }
        return key;
    }

    // [x, y] or [x, y, z]; a missing z is `z`.
    Vec3 Vector(const json& j, const std::string& at, float z, const char* expected) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3) reader_.Fail(at, expected, j);
        if (j.size() == 3) {
            Vec3 v;
            reader_.Read(j, v, at);
            return v;
        }
        Vec2 v;
        reader_.Read(j, v, at);
        return {v.x, v.y, z};
    }

    const std::string& file_;
    JsonReader reader_;
};

// "Anim/Dance.controller.json" is named "Dance".
std::string NameFromFile(const std::string& file) {
    std::string name = std::filesystem::path(file).filename().string();
    if (name.ends_with(AnimatorController::kFileExtension)) return name.substr(0, name.size() - AnimatorController::kFileExtension.size());
    return std::filesystem::path(name).stem().string();
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& root, const std::string& file) {
    if (!root.is_object()) throw AssetError(file + ": an animator controller must be a JSON object");
    ControllerReader reader(root, file);
    JsonReader fields(root, file, "");
    std::string name = NameFromFile(file);
    fields("name", name);
    const json& statesJson = reader.Require(root, "states", "");
    reader.RequireArray(statesJson, "states");
    std::vector<AnimatorState> states;
    std::vector<std::string> clips(statesJson.size());
    states.reserve(statesJson.size());
    for (size_t i = 0; i < statesJson.size(); ++i) states.push_back(reader.State(statesJson[i], fmt::format("states[{}]", i), clips[i]));
    if (auto fault = FindFault(states); !fault.empty()) throw AssetError(file + ": " + fault);
    return std::make_shared<AnimatorController>(std::move(name), std::move(states), std::move(clips));
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::filesystem::path& file) {
    return FromJson(ReadJsonFile(file), file.string());
}

void AnimatorController::RegisterLoader(Resources& resources) {
    resources.RegisterLoader<AnimatorController>({std::string(kFileExtension)}, &AnimatorController::LoadFile);
}

}  // namespace Engine
