/*
 * Models a card in simulated time: advancing the clock steps through the block requests that fall
 * due, setting the clock to each request's moment before pulling its audio. Request times and the
 * heard position both derive from playStart_, so a pause only has to shift that one value.
 */
#include "Engine/Audio/SimulatedAudioDevice.h"

#include <stdexcept>
#include <string>

#include "Engine/Audio/AudioMixer.h"

namespace Engine {

SimulatedAudioDevice::SimulatedAudioDevice(std::shared_ptr<AudioMixer> mixer, SimulatedCard card, SimulatedCardSink sink,
                                           double systemStartSeconds)
    : CardAudioDevice(mixer, card.blockFrames, card.latencySeconds, [this] { return now_; }),
      card_(card),
      sink_(std::move(sink)),
      cardRate_(mixer->sampleRate() * (1.0 + card.clockPpm * 1e-6)),
      now_(systemStartSeconds),
      random_(card.seed),
      block_(static_cast<size_t>(2 * card.blockFrames)) {
    if (card.blockFrames < 16 || card.blockFrames > 65536)
        throw std::invalid_argument("SimulatedAudioDevice: block of " + std::to_string(card.blockFrames) + " frames");
    // Under half a block, neighbouring requests cannot swap order: for 512 frames at 48000 Hz the
    // limit is about 5.3 ms. The negated test also rejects NaN.
    if (!(card.callbackJitterSeconds >= 0.0) || card.callbackJitterSeconds * cardRate_ >= card.blockFrames / 2.0)
        throw std::invalid_argument("SimulatedAudioDevice: callback jitter must stay under half a block");
}

bool SimulatedAudioDevice::OpenOutput() {
    running_ = true;
    held_ = true;  // opened paused; PauseOutput(false) starts it
    heldAt_ = now_;
    playStart_ = now_ + card_.startDelaySeconds;
    nextBlock_ = 0;
    nextRequest_ = RequestTime(0);
    return true;
}

void SimulatedAudioDevice::PauseOutput(bool paused) {
    // A repeated pause would overwrite heldAt_, and a repeated resume would shift playStart_
    // twice.
    if (paused == held_) return;
    held_ = paused;
    if (paused) {
        heldAt_ = now_;
    } else {
        // The card picks up where it stopped: everything from here on is later by the pause.
        playStart_ += now_ - heldAt_;
        nextRequest_ = RequestTime(nextBlock_);
    }
}

double SimulatedAudioDevice::RequestTime(int64_t block) const {
    // Computed from the block number rather than by adding intervals, so neither rounding nor
    // jitter accumulates.
    return playStart_ + static_cast<double>(block) * card_.blockFrames / cardRate_;
}

void SimulatedAudioDevice::AdvanceTo(double systemSeconds) {
    if (systemSeconds < now_) return;
    const int frames = card_.blockFrames;
    while (running_ && !held_ && nextRequest_ <= systemSeconds) {
        // A request recomputed without jitter on resume may lie slightly before now_; the clock
        // must not step back for it.
        now_ = std::max(now_, nextRequest_);
        Pull_audio_thread(block_.data(), frames, now_);
        if (sink_) sink_(static_cast<int64_t>(nextBlock_) * frames, block_);
        ++nextBlock_;
        std::uniform_real_distribution<double> jitter(-card_.callbackJitterSeconds, card_.callbackJitterSeconds);
        nextRequest_ = RequestTime(nextBlock_) + (card_.callbackJitterSeconds > 0.0 ? jitter(random_) : 0.0);
    }
    now_ = systemSeconds;
}

double SimulatedAudioDevice::heardFrame(double systemSeconds) const {
    // With 0.0213 s latency at 48000 Hz, one second after playStart_ gives frame 46977.6.
    return (systemSeconds - playStart_ - card_.latencySeconds) * cardRate_;
}

}  // namespace Engine
