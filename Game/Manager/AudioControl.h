// The loop clock of the stage and its audio channels, one per character slot. Every sound is
// started where it would be had it played since the clock started (the clock modulo the
// sound's length), so sounds started at any moment stay on the beat.
//
// On every device a sound started in a frame starts at the output sample of that frame's
// clock; on a sound card the game's frame steps run on the card's clock, so this holds to the
// sample for hours (Engine::IAudioDevice). What the player hears is behind that by the
// device's latency: GetTimePlay, which starts a character's dance, gives the phase heard now.
// The clock stands still while the time scale is 0 and the sounds play on; only a new clock
// (the reload that leaves that state) starts them in phase again.
//
// Two things keep that promise to the sample:
// - The clock is kept in double precision and sums the engine's double frame step: a 32-bit
//   clock summed every frame is off by more than a sample after a few minutes, and even the
//   float frame step adds up to several samples an hour.
// - The clock takes in each frame's step the first time it is needed in that frame (in Update,
//   or in a sound start that comes earlier, such as a drop on a slot). A sound starts at the
//   output sample of the frame it was asked in, so its phase must be the clock of that frame,
//   not of the one before: otherwise each start lags by its own frame's length.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Game::Manager {

class AudioControl : public Engine::Behaviour {
    ENGINE_TYPE(AudioControl, Engine::Behaviour, "Game::Manager::AudioControl")

public:
    // Set by each instance at its creation, with no duplicate check.
    inline static Engine::Ref<AudioControl> Global;

    // Channel i belongs to the character slot with index i; authored to loop.
    std::vector<Engine::Ref<Engine::AudioSource>> audioSource;
    // The loop clock: seconds of scaled game time over the frames this component has been
    // enabled in, since its creation. It never decreases and is never reset.
    double timer = 0;

    // The clock as of this frame.
    double TimePlay();

    // Puts the clip on channel `index` and starts it at the clock's phase; its volume stays.
    void PlaySound(int index, std::shared_ptr<Engine::AudioClip> clip);
    // The phase, in seconds, in the clip on channel `index`, of what is heard now: the clock
    // less the sound device's latency (0 offline), modulo the clip's length.
    float GetTimePlay(int index);
    // Stops channel `index`; its clip and volume stay on it.
    void StopSound(int index);
    // Every channel without a clip, at volume 1, stopped; the clock goes on.
    void ResetAllAudio();
    // The live channel at `index`, for the slots and the volume panel that set a channel's
    // volume directly; none, with an error line naming `operation`, for a bad index.
    Engine::AudioSource* Channel(int index, const char* operation) const;

protected:
    void Awake() override;
    void Update() override;

private:
    // Adds this frame's scaled step, once per frame and only while enabled.
    void AdvanceClock();
    int64_t lastFrame_ = 0;  // the frame whose step the clock holds last
};

}  // namespace Game::Manager
