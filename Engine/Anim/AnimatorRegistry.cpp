/*
 * Keeps the list a runtime advances each frame and lets it change while it is being walked.
 * Joining makes the registry on demand and gives it to the runtime. Leaving and advancing share a
 * flag: while a pass runs, a leaving animator's slot is nulled instead of erased, and the pass
 * compacts the list at its end.
 */
#include "Engine/Anim/AnimatorRegistry.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#include "Engine/Anim/Animator.h"
#include "Engine/Core/Guarded.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"

namespace Engine::Detail {

AnimatorRegistry& AnimatorRegistry::Join(Animator& animator) {
    Runtime& runtime = animator.runtime();
    auto* registry = dynamic_cast<AnimatorRegistry*>(runtime.animationModule());
    if (!registry) {
        if (runtime.animationModule()) throw std::logic_error("Animator: the runtime's animation slot holds another module");
        auto made = std::make_unique<AnimatorRegistry>();
        // Taken before the move below, which leaves the unique_ptr empty.
        registry = made.get();
        runtime.SetAnimationModule(std::move(made));
    }
    registry->entries_.push_back(&animator);
    return *registry;
}

void AnimatorRegistry::Leave(Animator& animator) {
    auto it = std::find(entries_.begin(), entries_.end(), &animator);
    if (it == entries_.end()) return;
    if (!advancing_) {
        entries_.erase(it);
        return;
    }
    *it = nullptr;  // the pass under way walks by index
    holes_ = true;
}

void AnimatorRegistry::Advance(double deltaTime) {
    // Clears the flag even when an exception ends the pass; otherwise later leavers would go on
    // nulling slots instead of erasing them.
    struct Pass {
        bool& flag;
        ~Pass() { flag = false; }
    } pass{advancing_};
    advancing_ = true;
    // Animators that join during the pass advance from the next frame.
    for (size_t i = 0, n = entries_.size(); i < n; ++i) {
        // Indexed afresh each round, since a join during the pass can reallocate the vector.
        Animator* animator = entries_[i];
        if (!animator || !animator->IsAlive()) continue;
        Guarded([animator] { return fmt::format("Animator on '{}'", animator->gameObject().Path()); },
                [animator, deltaTime] { animator->Advance(deltaTime); });
    }
    if (holes_) {
        std::erase(entries_, nullptr);
        holes_ = false;
    }
}

}  // namespace Engine::Detail
