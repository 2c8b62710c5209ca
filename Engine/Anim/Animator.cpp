#include "Engine/Anim/Animator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "Engine/Anim/AnimatorRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Sprite.h"
#include "Engine/Core/Transform.h"
#include "Engine/Log/Log.h"

namespace Engine {

Animator::~Animator() {
    if (registry_) registry_->Leave(*this);
}

// --- control -----------------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    if (!controller_) {
        stateIndex_ = -1;
        elapsed_ = 0;
        bindings_.clear();
        ++poseVersion_;
        return;
    }
    Enter(0, 0);
}

void Animator::Play(std::string_view stateName, int layer, double normalizedTime) {
    if (!CheckLayer(layer, "Play")) return;
    if (!controller_) {
        Log::Error(fmt::format("Animator on '{}': cannot play state '{}' without a controller", gameObject().Path(), stateName));
        return;
    }
    int index = controller_->FindState(stateName);
    if (index < 0) {
        Log::Error(fmt::format("Animator on '{}': controller '{}' has no state '{}'", gameObject().Path(), controller_->name(), stateName));
        return;
    }
    if (!std::isfinite(normalizedTime) || normalizedTime < 0) {
        Log::Error(fmt::format("Animator on '{}': cannot play state '{}' at normalised time {}", gameObject().Path(), stateName,
                               normalizedTime));
        return;
    }
    Enter(index, normalizedTime * controller_->states()[static_cast<size_t>(index)].length);
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!CheckLayer(layer, "GetCurrentStateInfo")) return info;
    const AnimatorState* s = state();
    if (!s) return info;
    info.name = s->name;
    info.length = static_cast<float>(s->length);
    info.normalizedTime = elapsed_ / s->length;
    info.speed = s->speed;
    info.loop = s->loop;
    return info;
}

void Animator::Rebind() {
    if (!live()) return;
    Bind();
    ApplyPose();
}

// --- lifecycle ---------------------------------------------------------------------------------

void Animator::OnEnable() {
    registry_ = &Detail::AnimatorRegistry::Join(*this);
    // The hierarchy may have grown since the state was entered (a template builds children
    // after its components), so targets are found when the animator goes live.
    Rebind();
}

void Animator::OnDisable() {
    if (!registry_) return;
    registry_->Leave(*this);
    registry_ = nullptr;
    bindings_.clear();
    ++poseVersion_;  // a pose being written stops at once
}

// --- internals ---------------------------------------------------------------------------------

const AnimatorState* Animator::state() const {
    if (!controller_ || stateIndex_ < 0) return nullptr;
    return &controller_->states()[static_cast<size_t>(stateIndex_)];
}

bool Animator::CheckLayer(int layer, const char* operation) const {
    if (layer == 0) return true;
    Log::Error(fmt::format("Animator on '{}': {} on layer {}, but controllers have only layer 0", gameObject().Path(), operation, layer));
    return false;
}

void Animator::Enter(int stateIndex, double elapsed) {
    stateIndex_ = stateIndex;
    elapsed_ = elapsed;
    ++poseVersion_;
    if (live()) {
        Bind();
        ApplyPose();
    } else {
        bindings_.clear();  // they point into the controller that was replaced
    }
}

void Animator::Bind() {
    bindings_.clear();
    ++poseVersion_;
    const AnimatorState* s = state();
    if (!s) return;
    bindings_.reserve(s->curves.size());
    for (const AnimationCurve& curve : s->curves) {
        GameObject* target = curve.path.empty() ? &gameObject() : gameObject().Find(curve.path);  // Find never answers itself
        if (!target) {
            Log::Warning(fmt::format("Animator on '{}': state '{}' of controller '{}' animates '{}', which is not there", gameObject().Path(),
                                     s->name, controller_->name(), curve.path));
            continue;
        }
        Binding binding;
        binding.curve = &curve;
        if (curve.property == AnimatedProperty::Sprite) {
            auto* spriteTarget = target->GetComponent<ISpriteTarget>();
            if (!spriteTarget) {
                Log::Warning(fmt::format("Animator on '{}': state '{}' of controller '{}' animates the sprite of '{}', which shows none",
                                         gameObject().Path(), s->name, controller_->name(), target->Path()));
                continue;
            }
            binding.spriteTarget = spriteTarget;
            binding.spriteOwner = dynamic_cast<Component*>(spriteTarget);
        } else {
            binding.transform = &target->transform();
        }
        bindings_.push_back(std::move(binding));
    }
}

void Animator::Advance(double deltaTime) {
    const AnimatorState* s = state();
    if (!s) return;
    if (updateMode == AnimatorUpdateMode::UnscaledTime) deltaTime = runtime().time().unscaledDeltaTime;
    elapsed_ += deltaTime * speed * s->speed;
    ApplyPose();
}

double Animator::SampleTime() const {
    const AnimatorState& s = *state();
    if (!s.loop) return std::clamp(elapsed_, 0.0, s.length);
    double t = std::fmod(elapsed_, s.length);
    if (t < 0) t += s.length;    // playing backwards
    return t < s.length ? t : 0;  // t + length can round up to length
}

void Animator::ApplyPose() {
    if (!state()) return;
    const double t = SampleTime();
    for (const Binding& b : bindings_) {
        if (b.curve->property == AnimatedProperty::Sprite) continue;
        Transform* target = b.transform.get();
        if (!target) continue;
        Vec3 v = b.curve->SampleVector(t);
        switch (b.curve->property) {
        case AnimatedProperty::Position: target->localPosition = v; break;
        case AnimatedProperty::Rotation: target->localRotation = v.x; break;
        case AnimatedProperty::Scale: target->localScale = v; break;
        case AnimatedProperty::Sprite: break;
        }
    }
    // Sprites last: a sprite target runs code of its own, which may replace the controller,
    // change the state or disable this animator. Then the rest of this pose is stale.
    const uint64_t version = poseVersion_;
    for (size_t i = 0; i < bindings_.size() && version == poseVersion_ && IsAlive(); ++i) {
        const Binding& b = bindings_[i];
        if (b.curve->property != AnimatedProperty::Sprite || !b.spriteOwner) continue;
        b.spriteTarget->SetAnimatedSprite(b.curve->SampleSprite(t));
    }
}

}  // namespace Engine
