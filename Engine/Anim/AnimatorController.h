// An animator controller: a named set of states on layer 0, the first of them the default.
// Immutable once built, so that any number of animators can share one loaded controller and
// keep pointers into its curves. Built in code from states, or read from a
// ".controller.json" file under a resource root (the format is described in docs/animation.md).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Anim/AnimatorState.h"

namespace Engine {

class Resources;

// A clip as listed by a controller: each state plays a clip of its own length, named after the
// state unless the state names it.
struct AnimationClipInfo {
    std::string name;
    float length = 0;  // seconds
};

class AnimatorController {
public:
    static constexpr std::string_view kFileExtension = ".controller.json";

    // Throws std::invalid_argument naming the controller and the faulty field (see FindFault).
    // `clipNames[i]` names the clip that states[i] plays (a state "Open" may play the clip
    // "PopupOpen"); a state without one, or with an empty one, plays a clip of its own name.
    AnimatorController(std::string name, std::vector<AnimatorState> states, std::vector<std::string> clipNames = {});

    // The first fault of `states` as "field 'states[0].length' ..." text; empty when they are
    // sound: at least one state; unique, non-empty names; finite lengths above 0; finite
    // speeds; each curve with keys in strictly increasing time within 0..length, finite
    // values, and no second curve for the same path and property.
    static std::string FindFault(const std::vector<AnimatorState>& states);

    // Reads a controller from JSON; throws AssetError naming `file` and the field. Sprites are
    // loaded by resource path through Resources::Load<Sprite>.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json, const std::string& file);
    static std::shared_ptr<AnimatorController> LoadFile(const std::filesystem::path& file);
    // Lets Resources::Load<AnimatorController>("Anim/Dance") find "Anim/Dance.controller.json".
    static void RegisterLoader(Resources& resources);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const AnimatorState& defaultState() const { return states_.front(); }
    // Index into states(), or -1.
    int FindState(std::string_view stateName) const;
    // The clips of the controller's states, in state order (one per state).
    std::vector<AnimationClipInfo> clips() const;
    // The name of the clip that state `stateIndex` plays.
    const std::string& ClipName(int stateIndex) const;

private:
    std::string name_;
    std::vector<AnimatorState> states_;
    std::vector<std::string> clipNames_;  // as many as the states; empty: the state's own name
};

}  // namespace Engine
