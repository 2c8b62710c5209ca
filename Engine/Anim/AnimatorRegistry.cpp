#include "Engine/Anim/AnimatorRegistry.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "Engine/Anim/Animator.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"

namespace Engine::Detail {
namespace {

// The runtime keeps no slot for its modules' services, so the registry of the one live runtime
// is found here. It only observes: the registry belongs to its animators (and, after the last
// one left, to the step that removes the hook), so it never outlives its runtime.
std::weak_ptr<AnimatorRegistry>& LiveRegistry() {
    static std::weak_ptr<AnimatorRegistry> registry;
    return registry;
}

}  // namespace

std::shared_ptr<AnimatorRegistry> AnimatorRegistry::Join(Animator& animator) {
    Runtime& runtime = animator.runtime();
    auto registry = LiveRegistry().lock();
    if (!registry || &registry->runtime_ != &runtime) {
        registry = std::make_shared<AnimatorRegistry>(runtime);
        LiveRegistry() = registry;
    }
    if (registry->hookId_ == 0) {
        // A plain pointer keeps the hook small enough to be copied without allocating each
        // frame; the registry removes the hook before it goes.
        AnimatorRegistry* self = registry.get();
        registry->hookId_ = runtime.AddFrameHook(FramePhase::Animate, [self] { self->Tick(); });
    }
    registry->entries_.push_back(&animator);
    ++registry->live_;
    return registry;
}

AnimatorRegistry::~AnimatorRegistry() {
    if (hookId_ != 0) runtime_.RemoveFrameHook(hookId_);
}

void AnimatorRegistry::Leave(Animator& animator) {
    auto it = std::find(entries_.begin(), entries_.end(), &animator);
    if (it == entries_.end()) return;
    *it = nullptr;
    holes_ = true;
    --live_;
    if (live_ == 0 && !hookRemovalQueued_) {
        hookRemovalQueued_ = true;
        runtime_.scheduler().NextFrame([self = shared_from_this()] { self->RemoveHookIfIdle(); });
    }
}

void AnimatorRegistry::Tick() {
    auto keepAlive = shared_from_this();
    const double deltaTime = runtime_.time().deltaTimeExact;
    // Animators that join during the pass advance from the next frame.
    for (size_t i = 0, n = entries_.size(); i < n; ++i) {
        Animator* animator = entries_[i];
        if (!animator || !animator->IsAlive()) continue;
        try {
            animator->Advance(deltaTime);
        } catch (const std::exception& e) {
            Log::Exception(fmt::format("Animator on '{}': {}", animator->gameObject().Path(), e.what()));
        }
    }
    if (holes_) {
        std::erase(entries_, nullptr);
        holes_ = false;
    }
}

void AnimatorRegistry::RemoveHookIfIdle() {
    hookRemovalQueued_ = false;
    if (live_ > 0 || hookId_ == 0) return;
    runtime_.RemoveFrameHook(hookId_);
    hookId_ = 0;
    entries_.clear();
    holes_ = false;
}

}  // namespace Engine::Detail
