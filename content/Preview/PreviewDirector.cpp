#include "content/Preview/PreviewDirector.h"

#include <cmath>

#include "Engine/Core/Runtime.h"

namespace Content {

void PreviewDirector::Start() {
    // One reading of the clock for all of them, in one frame: the mixer starts every command
    // of a frame at the same output sample.
    const double now = runtime().time().time;
    for (const Dancer& d : dancers) {
        Engine::AudioSource* sound = d.sound.get();
        if (!sound || !sound->clip()) continue;
        const double phase = std::fmod(now, sound->clip()->length());
        sound->SetTime(phase);
        sound->Play();
        // As a character slot does: the phase as a part of the dance's own length.
        if (Engine::Animator* animator = d.animator.get()) {
            const double danceLength = animator->GetCurrentStateInfo(0).length;
            if (danceLength > 0) animator->Play("Anim", 0, phase / danceLength);
        }
    }
}

}  // namespace Content
