#include "Engine/Anim/AnimatorController.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace Engine {
namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string CurveFault(const AnimatorState& state, const AnimationCurve& curve, const std::string& at) {
    if (curve.keys.empty()) return fmt::format("field '{}.keys' must hold at least one keyframe", at);
    for (size_t k = 0; k < curve.keys.size(); ++k) {
        const Keyframe& key = curve.keys[k];
        std::string keyAt = fmt::format("{}.keys[{}]", at, k);
        if (!std::isfinite(key.time) || key.time < 0)
            return fmt::format("field '{}.time' is {}, but must be a time from 0 to the state's length {}", keyAt, key.time, state.length);
        if (key.time > state.length)
            return fmt::format("field '{}.time' is {}, beyond the state's length {}", keyAt, key.time, state.length);
        if (k > 0 && key.time <= curve.keys[k - 1].time)
            return fmt::format("field '{}.time' is {}, but keyframes must follow each other in time (the one before is at {})", keyAt,
                               key.time, curve.keys[k - 1].time);
        if (curve.property != AnimatedProperty::Sprite && !Finite(key.value))
            return fmt::format("field '{}.value' must be finite", keyAt);
    }
    return {};
}

std::string StateFault(const std::vector<AnimatorState>& states, size_t index) {
    const AnimatorState& state = states[index];
    std::string at = fmt::format("states[{}]", index);
    if (state.name.empty()) return fmt::format("field '{}.name' must be a non-empty name", at);
    for (size_t j = 0; j < index; ++j)
        if (states[j].name == state.name) return fmt::format("field '{}.name' repeats the state name '{}' of states[{}]", at, state.name, j);
    if (!std::isfinite(state.length) || state.length <= 0)
        return fmt::format("field '{}.length' is {}, but must be a number of seconds above 0", at, state.length);
    if (!std::isfinite(state.speed)) return fmt::format("field '{}.speed' must be finite", at);
    for (size_t c = 0; c < state.curves.size(); ++c) {
        const AnimationCurve& curve = state.curves[c];
        std::string curveAt = fmt::format("{}.curves[{}]", at, c);
        for (size_t d = 0; d < c; ++d)
            if (state.curves[d].path == curve.path && state.curves[d].property == curve.property)
                return fmt::format("field '{}' animates the {} of '{}' again (curves[{}] already does)", curveAt, ToString(curve.property),
                                   curve.path, d);
        if (auto fault = CurveFault(state, curve, curveAt); !fault.empty()) return fault;
    }
    return {};
}

}  // namespace

std::string AnimatorController::FindFault(const std::vector<AnimatorState>& states) {
    if (states.empty()) return "field 'states' must hold at least one state";
    for (size_t i = 0; i < states.size(); ++i)
        if (auto fault = StateFault(states, i); !fault.empty()) return fault;
    return {};
}

AnimatorController::AnimatorController(std::string name, std::vector<AnimatorState> states, std::vector<std::string> clipNames)
    : name_(std::move(name)), states_(std::move(states)), clipNames_(std::move(clipNames)) {
    if (auto fault = FindFault(states_); !fault.empty())
        throw std::invalid_argument(fmt::format("AnimatorController '{}': {}", name_, fault));
    if (clipNames_.size() > states_.size())
        throw std::invalid_argument(fmt::format("AnimatorController '{}': {} clip names for {} states", name_, clipNames_.size(), states_.size()));
    clipNames_.resize(states_.size());
}

int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == stateName) return static_cast<int>(i);
    return -1;
}

std::vector<AnimationClipInfo> AnimatorController::clips() const {
    std::vector<AnimationClipInfo> out;
    out.reserve(states_.size());
    for (size_t i = 0; i < states_.size(); ++i) out.push_back({ClipName(static_cast<int>(i)), static_cast<float>(states_[i].length)});
    return out;
}

const std::string& AnimatorController::ClipName(int stateIndex) const {
    const size_t i = static_cast<size_t>(stateIndex);
    if (stateIndex < 0 || i >= states_.size())
        throw std::out_of_range(fmt::format("AnimatorController '{}': no state {} (it has {})", name_, stateIndex, states_.size()));
    return clipNames_[i].empty() ? states_[i].name : clipNames_[i];
}

}  // namespace Engine
