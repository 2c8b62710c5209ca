// What the main thread tells the audio thread, and the voice states the audio thread reports
// back. Plain values: the command ring copies them and nothing in them is owned, so the audio
// thread never frees anything.
#pragma once

#include <cstdint>
#include <limits>

namespace Engine {

enum class AudioVoiceState : uint8_t { Idle, Stopped, Playing, Paused };

// How a channel's play state changes when its batch is applied. The relative operations exist
// because a clip may end on the audio thread while the main thread still believes it plays:
// "pause if playing" can never wake up a voice that has already stopped.
enum class AudioStateOp : uint8_t { Keep, SetPlaying, SetPaused, SetStopped, PauseIfPlaying, ResumeIfPaused };

// The part of a clip that a voice reads. The main thread keeps the clip alive.
struct AudioClipView {
    const float* data = nullptr;
    int64_t frameCount = 0;
    int channels = 0;
    uint64_t step = 0;  // clip frames per output frame, 32.32 fixed point
};

struct AudioCommand {
    // A batch with this time takes effect at the first frame of the next render.
    static constexpr int64_t kAtNextRender = std::numeric_limits<int64_t>::min();

    enum class Kind : uint8_t {
        BatchBegin,    // opens the batch numbered `seq`, due at output frame `at`
        Rebase,        // looped channel voices move back by `seekFrame` output frames
        Sync,          // a channel's whole state as of the end of a frame
        StartOneShot,  // a fire-and-forget voice
        Release,       // a destroyed channel's voice goes idle
    };
    Kind kind = Kind::Sync;
    AudioStateOp op = AudioStateOp::Keep;
    bool clipChanged = false;
    bool seek = false;
    bool loop = false;
    bool mute = false;
    int32_t slot = 0;
    float gain = 1.0f;
    int64_t seekFrame = 0;
    int64_t at = kAtNextRender;
    uint64_t seq = 0;
    AudioClipView clip;
};

}  // namespace Engine
