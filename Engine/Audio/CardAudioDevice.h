// What every sound card device shares, whatever pulls its blocks (SDL's audio thread, or a
// simulated card on the test's thread): the card's thread renders a block when the card asks
// for one and notes when that was; the main thread follows the card's clock from those notes.
//
// The frame step. FrameTime(now) gives the frame that begins now the step that puts its
// commands scheduleAhead() frames after the card's estimated position now: the game's time
// runs on the card's clock, so a frame's output frame (origin + llround(T × rate), T the sum of
// the steps) stays the same distance ahead of the card for hours, under frame jitter, long
// frames and a card whose rate is off the system clock. A jump of the card's position
// (startup, a resume) is taken up gradually, the step at most kSlew off the system clock's.
// Frames whose steps come from elsewhere still play in phase with each other; only their
// distance ahead of the card drifts.
//
// Late batches. If the main thread publishes a frame after the card has mixed its output
// frame (a frame that took longer than the schedule allows), its starts still land in phase
// (AudioMixer), only without their first frames.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "Engine/Audio/CardClock.h"
#include "Engine/Audio/IAudioDevice.h"
#include "Engine/Audio/SpscRing.h"

namespace Engine {

class AudioMixer;

class CardAudioDevice : public IAudioDevice {
public:
    // The most the frame step may differ from the system clock's while the schedule catches up.
    static constexpr double kSlew = 0.02;

    // The steady clock's reading, in seconds: the time base of FrameTime and of the stamps.
    static double SteadySeconds(std::chrono::steady_clock::time_point t);

    ~CardAudioDevice() override;

    bool Start() override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    double FrameTime(double systemSeconds) override;
    using IAudioDevice::OnFrameEnd;
    void OnFrameEnd(double frameSeconds, double skippedSeconds) override;
    double latency() const override { return latency_; }

    // How far ahead of the card's position a frame's commands are scheduled, in output frames.
    int scheduleAhead() const { return scheduleAhead_; }
    int blockFrames() const { return blockFrames_; }
    double outputLatency() const { return outputLatency_; }
    const CardClock& cardClock() const { return clock_; }
    bool isOpen() const { return open_; }

protected:
    // `systemClock` reads the clock that the card's stamps and FrameTime use.
    CardAudioDevice(std::shared_ptr<AudioMixer> mixer, int blockFrames, double outputLatencySeconds,
                    std::function<double()> systemClock);

    // The card's thread: renders the block the card asks for, noting when it asked.
    void Pull_audio_thread(float* interleavedStereo, int frames, double systemSeconds);

    // The output itself. OpenOutput may change the block and the latency (SetOutputShape) to
    // what the card gave; PauseOutput returns once no block is being rendered.
    virtual bool OpenOutput() = 0;
    virtual void CloseOutput() = 0;
    virtual void PauseOutput(bool paused) = 0;
    void SetOutputShape(int blockFrames, double outputLatencySeconds);

    AudioMixer& mixer() const { return *mixer_; }
    bool paused() const { return paused_; }

private:
    struct BlockStamp {
        int64_t frame = 0;
        double systemSeconds = 0.0;
    };

    void TakeStamps();
    // The card's render position at `systemSeconds`, as well as it is known.
    double CardFrameAt(double systemSeconds) const;
    // The frame the game's clock is at on this device, with its fraction.
    double Timeline() const;
    void Anchor(double cardFrame);

    std::shared_ptr<AudioMixer> mixer_;
    std::function<double()> systemClock_;
    int blockFrames_;
    double outputLatency_;
    int scheduleAhead_ = 0;
    double rate_;

    SpscRing<BlockStamp> stamps_;
    CardClock clock_;
    bool open_ = false;
    bool paused_ = false;
    // Before the card's first block, where it would be had it started when it was opened.
    double openedAt_ = 0.0;
    // While paused and until the card's first block after it: the card stands where it stopped.
    bool holding_ = false;
    double heldFrame_ = 0.0;

    bool anchored_ = false;
    int64_t origin_ = 0;          // output frame at T = 0
    double secondsCovered_ = 0.0; // T
    double skippedSeconds_ = 0.0;
    int64_t skippedFrames_ = 0;
    bool restart_ = true;         // the next frame step is 0
    double lastFrameAt_ = 0.0;    // system time of the last FrameTime
    double latency_ = 0.0;
};

}  // namespace Engine
