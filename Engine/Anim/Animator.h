// Plays an animator controller on an object: keeps the current state and the time in it,
// advances with scaled time (or real time, when its update mode says so) in the animate step
// of the frame (after tweens), and writes the sampled pose to the transforms and sprite
// targets its curves name.
//
// Time in a state is kept in double and sampled modulo the state's length, so an animation
// started in phase with a looping sound stays in phase for as long as both run. A disabled
// animator (or one whose object is inactive) writes nothing: its pose stays as it was and
// whatever else writes to those properties meanwhile is left alone. It keeps its state and
// time, and shows them again as soon as it is enabled.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "Engine/Anim/AnimatorController.h"
#include "Engine/Anim/AnimatorStateInfo.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine {

class ISpriteTarget;
class Transform;

namespace Detail {
class AnimatorRegistry;
}

// Which clock an animator follows: the game's scaled time, or real time (for UI that must
// move while the game is paused by a time scale of 0).
enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Behaviour {
    ENGINE_TYPE(Animator, Behaviour, "Engine::Animator")

public:
    ~Animator() override;

    // Multiplies the time the animator advances by, on top of each state's own speed.
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Enters the controller's default state at time 0 and shows its pose at once; none leaves
    // the animator without a state (the pose stays).
    void SetController(std::shared_ptr<AnimatorController> controller);

    // Jumps to `stateName` at `normalizedTime` × its length and shows that pose at once. For a
    // looping state, values of 1 and more wrap; a once-through state holds its last pose. An
    // unknown state or layer, no controller, or a negative or non-finite time is an error line
    // and changes nothing.
    void Play(std::string_view stateName, int layer = 0, double normalizedTime = 0);

    // The current state on `layer` (only layer 0 exists); empty without a controller.
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;

    // Finds the curves' targets again, after objects under the animator were added or renamed.
    // The animator also does this whenever it is enabled.
    void Rebind();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Detail::AnimatorRegistry;

    struct Binding {
        const AnimationCurve* curve = nullptr;
        Ref<Transform> transform;
        Ref<Component> spriteOwner;            // the component behind spriteTarget
        ISpriteTarget* spriteTarget = nullptr;  // valid while spriteOwner reads live
    };

    bool live() const { return registry_ != nullptr; }
    const AnimatorState* state() const;
    void Enter(int stateIndex, double elapsed);
    void Bind();
    // One frame of the animate step: `deltaTime` scaled seconds (real ones are read from the
    // runtime's clock in the unscaled mode).
    void Advance(double deltaTime);
    void ApplyPose();
    double SampleTime() const;
    bool CheckLayer(int layer, const char* operation) const;

    std::shared_ptr<AnimatorController> controller_;
    int stateIndex_ = -1;
    double elapsed_ = 0;  // seconds in the state, not wrapped: normalizedTime × length
    std::vector<Binding> bindings_;
    uint64_t poseVersion_ = 0;  // changes whenever the state, the controller or the bindings change
    Detail::AnimatorRegistry* registry_ = nullptr;  // the runtime's, while enabled and active
};

}  // namespace Engine
