// The enabled animators of the running runtime, advanced once per frame in its animate step.
//
// The frame hook exists only while some animator is enabled, so a game without animators pays
// nothing per frame. Animators may be enabled, disabled, created or destroyed while the list
// is being advanced (a sprite target's code runs in the middle of it): a leaving animator's
// slot is cleared and the list compacted after the pass; a joining one is appended and
// advances from the next frame. The hook is removed in the next continuation step after the
// last animator left, never from inside a frame hook, where removing it would shift the
// runtime's hook list under its own iteration.
//
// The registry belongs to its animators and, once the last one has left, to the step that
// removes the hook; so it never outlives the runtime that runs the hook.
#pragma once

#include <memory>
#include <vector>

namespace Engine {

class Animator;
class Runtime;

namespace Detail {

class AnimatorRegistry : public std::enable_shared_from_this<AnimatorRegistry> {
public:
    explicit AnimatorRegistry(Runtime& runtime) : runtime_(runtime) {}
    ~AnimatorRegistry();
    AnimatorRegistry(const AnimatorRegistry&) = delete;
    AnimatorRegistry& operator=(const AnimatorRegistry&) = delete;

    // The registry of the animator's runtime, with the animator in it.
    static std::shared_ptr<AnimatorRegistry> Join(Animator& animator);
    void Leave(Animator& animator);

private:
    void Tick();
    void RemoveHookIfIdle();

    Runtime& runtime_;
    int hookId_ = 0;
    std::vector<Animator*> entries_;  // in joining order; null for one that left
    size_t live_ = 0;
    bool holes_ = false;
    bool hookRemovalQueued_ = false;
};

}  // namespace Detail
}  // namespace Engine
