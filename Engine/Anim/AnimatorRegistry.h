// The enabled animators of a runtime, advanced once per frame in the animate step, after the
// tweens. It lives in the runtime's animation slot: made there when the first animator is
// enabled (a game without animators pays nothing per frame) and destroyed by the runtime after
// its objects, so every animator leaves it before it goes.
//
// Animators may be enabled, disabled, created or destroyed while the list is being advanced (a
// sprite target's code runs in the middle of it): a leaving animator's slot is cleared and the
// list compacted after the pass; a joining one is appended and advances from the next frame.
#pragma once

#include <vector>

#include "Engine/Core/RuntimeModules.h"

namespace Engine {

class Animator;

namespace Detail {

class AnimatorRegistry final : public AnimationModule {
public:
    AnimatorRegistry() = default;
    AnimatorRegistry(const AnimatorRegistry&) = delete;
    AnimatorRegistry& operator=(const AnimatorRegistry&) = delete;

    // The registry of the animator's runtime, with the animator in it. Throws
    // std::logic_error when the runtime's animation slot holds another module.
    static AnimatorRegistry& Join(Animator& animator);
    void Leave(Animator& animator);

    // The animate step: every animator that was in the list when the step began.
    void Advance(double deltaTime) override;

private:
    std::vector<Animator*> entries_;  // in joining order; null for one that left
    bool holes_ = false;
    bool advancing_ = false;
};

}  // namespace Detail
}  // namespace Engine
