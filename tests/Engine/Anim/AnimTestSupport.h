// Helpers for the animation tests: a sprite target that records what it is shown, and small
// controllers built in code.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Anim/Animator.h"
#include "Engine/Anim/AnimatorController.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Sprite.h"

namespace Testing {

// Stands in for the UI image: shows whatever sprite the animator hands it.
class SpriteProbe : public Engine::Component, public Engine::ISpriteTarget {
    ENGINE_TYPE(SpriteProbe, Engine::Component, "Testing::SpriteProbe")

public:
    std::shared_ptr<Engine::Sprite> sprite;
    int writes = 0;
    std::function<void()> onWrite;  // runs inside the animator's pose pass

    void SetAnimatedSprite(std::shared_ptr<Engine::Sprite> s) override {
        sprite = std::move(s);
        ++writes;
        if (onWrite) onWrite();
    }
};

inline std::shared_ptr<Engine::Sprite> MakeSprite(std::string name) {
    auto s = std::make_shared<Engine::Sprite>();
    s->name = std::move(name);
    return s;
}

inline std::string NameOf(const std::shared_ptr<Engine::Sprite>& sprite) { return sprite ? sprite->name : "(none)"; }

// One state whose position x on the animator's own object equals the time in the state.
inline Engine::AnimatorState Ramp(std::string name, double length, bool loop = true) {
    Engine::AnimatorState s{std::move(name), length, loop, 1, {}};
    s.curves.push_back({"", Engine::AnimatedProperty::Position,
                        {Engine::Keyframe::At(0, {0, 0, 0}), Engine::Keyframe::At(length, {static_cast<float>(length), 0, 0})}});
    return s;
}

inline std::shared_ptr<Engine::AnimatorController> MakeController(std::string name, std::vector<Engine::AnimatorState> states) {
    return std::make_shared<Engine::AnimatorController>(std::move(name), std::move(states));
}

}  // namespace Testing
