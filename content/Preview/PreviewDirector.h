// Starts the preview's dancers together: at its first frame every loop is put on its channel
// at the phase of one clock (the game's scaled time), and every dance at the same phase of its
// state "Anim", as a character slot does with the stage's loop clock. So the twelve sounds play
// in step and each picture moves with its sound.
#pragma once

#include <vector>

#include "Engine/Anim/Animator.h"
#include "Engine/Core/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Content {

class PreviewDirector : public Engine::Behaviour {
    ENGINE_TYPE(PreviewDirector, Engine::Behaviour, "Content::PreviewDirector")

public:
    struct Dancer {
        Engine::Ref<Engine::AudioSource> sound;  // looping, with its clip
        Engine::Ref<Engine::Animator> animator;  // with its dance
    };
    std::vector<Dancer> dancers;

protected:
    void Start() override;
};

}  // namespace Content
