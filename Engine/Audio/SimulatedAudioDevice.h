// A modelled sound card for tests: everything a real card device does (CardAudioDevice), with
// the card's callbacks run on the calling thread whenever the simulated system clock is moved
// past them. The model: the card plays output frame n at playStart + n / cardRate + latency of
// the system clock, cardRate being the mixer's rate off by clockPpm; it asks for block k (of
// blockFrames) at playStart + k·blockFrames / cardRate, each request up to callbackJitter
// early or late. heardFrame() tells what a listener hears at any moment, exactly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "Engine/Audio/CardAudioDevice.h"

namespace Engine {

class AudioMixer;

struct SimulatedCard {
    int blockFrames = 512;
    double clockPpm = 0.0;             // the card's rate against the system clock
    double callbackJitterSeconds = 0.0;
    double latencySeconds = 0.0213;    // from a block's request to hearing its first frame
    double startDelaySeconds = 0.0;    // from opening the card to its first request
    uint32_t seed = 1;
};

// Receives every block the card renders (interleaved stereo) with the output frame it begins at.
using SimulatedCardSink = std::function<void(int64_t firstFrame, std::span<const float> interleavedStereo)>;

class SimulatedAudioDevice final : public CardAudioDevice {
public:
    SimulatedAudioDevice(std::shared_ptr<AudioMixer> mixer, SimulatedCard card, SimulatedCardSink sink = {},
                         double systemStartSeconds = 1000.0);

    AudioDeviceKind kind() const override { return AudioDeviceKind::Simulated; }

    // The simulated system clock, in seconds.
    double now() const { return now_; }
    // Moves the system clock on to `systemSeconds` (never back), running every block request
    // that falls due on the way, in order.
    void AdvanceTo(double systemSeconds);
    void Advance(double seconds) { AdvanceTo(now_ + seconds); }

    // The output frame a listener hears at `systemSeconds` (with its fraction; negative before
    // the first frame is heard).
    double heardFrame(double systemSeconds) const;
    double cardRate() const { return cardRate_; }

protected:
    bool OpenOutput() override;
    void CloseOutput() override { running_ = false; }
    void PauseOutput(bool paused) override;

private:
    double RequestTime(int64_t block) const;

    SimulatedCard card_;
    SimulatedCardSink sink_;
    double cardRate_;
    double now_;
    bool running_ = false;
    bool held_ = false;
    double heldAt_ = 0.0;
    double playStart_ = 0.0;
    int64_t nextBlock_ = 0;
    double nextRequest_ = 0.0;
    std::mt19937 random_;
    std::vector<float> block_;
};

}  // namespace Engine
