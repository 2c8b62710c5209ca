#include "Engine/Audio/CardAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Log/Log.h"

namespace Engine {
namespace {

// Stamps waiting for the main thread: several seconds of blocks, so that a long frame loses
// none of them.
constexpr size_t kStampCapacity = 2048;
// Room in the schedule for the frame's own work and for a callback that comes early, on top of
// the blocks the card renders ahead.
constexpr double kScheduleSlackSeconds = 0.010;

}  // namespace

double CardAudioDevice::SteadySeconds(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

CardAudioDevice::CardAudioDevice(std::shared_ptr<AudioMixer> mixer, int blockFrames, double outputLatencySeconds,
                                 std::function<double()> systemClock)
    : mixer_(std::move(mixer)),
      systemClock_(std::move(systemClock)),
      blockFrames_(blockFrames),
      outputLatency_(outputLatencySeconds),
      rate_(mixer_ ? mixer_->sampleRate() : 0),
      stamps_(kStampCapacity),
      clock_(rate_) {
    if (!mixer_) throw std::invalid_argument("CardAudioDevice: no mixer");
    if (!systemClock_) throw std::invalid_argument("CardAudioDevice: no system clock");
    SetOutputShape(blockFrames, outputLatencySeconds);
}

CardAudioDevice::~CardAudioDevice() = default;

void CardAudioDevice::SetOutputShape(int blockFrames, double outputLatencySeconds) {
    blockFrames_ = blockFrames;
    outputLatency_ = std::max(0.0, outputLatencySeconds);
    // The card renders a block ahead of its position, and the mix runs the limiter's look-ahead
    // ahead of the output: a frame's batch must be in before either reaches its frame.
    scheduleAhead_ = 2 * blockFrames_ + mixer_->lookAheadFrames() +
                     static_cast<int>(std::lround(kScheduleSlackSeconds * rate_));
    latency_ = scheduleAhead_ / rate_ + outputLatency_;
}

bool CardAudioDevice::Start() {
    if (open_) return true;
    if (!OpenOutput()) return false;
    open_ = true;
    openedAt_ = systemClock_();
    PauseOutput(paused_);
    return true;
}

void CardAudioDevice::Stop() {
    if (!open_) return;
    CloseOutput();
    open_ = false;
}

void CardAudioDevice::Pause() {
    if (paused_) return;
    paused_ = true;
    if (!open_) return;
    PauseOutput(true);
    // Nothing renders from here on; what the card did until now is all in the stamps.
    TakeStamps();
    holding_ = true;
    heldFrame_ = static_cast<double>(mixer_->framesRendered());
}

void CardAudioDevice::Resume() {
    if (!paused_) return;
    paused_ = false;
    restart_ = true;
    clock_.Relock();
    if (open_) PauseOutput(false);
}

void CardAudioDevice::Pull_audio_thread(float* out, int frames, double systemSeconds) {
    // Dropped when the main thread has not looked for seconds; the card's clock then
    // continues from the stamps it has.
    if (stamps_.Stage(BlockStamp{mixer_->framesRendered(), systemSeconds})) stamps_.Publish();
    mixer_->Render(out, frames);
}

void CardAudioDevice::TakeStamps() {
    stamps_.ConsumeAll([this](const BlockStamp& stamp) {
        holding_ = false;
        clock_.Stamp(stamp.frame, stamp.systemSeconds);
    });
}

double CardAudioDevice::CardFrameAt(double systemSeconds) const {
    if (holding_) return heldFrame_;
    if (clock_.locked()) return clock_.FrameAt(systemSeconds);
    return static_cast<double>(mixer_->framesRendered()) + std::max(0.0, systemSeconds - openedAt_) * rate_;
}

double CardAudioDevice::Timeline() const { return static_cast<double>(origin_) + secondsCovered_ * rate_; }

void CardAudioDevice::Anchor(double cardFrame) {
    anchored_ = true;
    origin_ = std::llround(cardFrame) + scheduleAhead_;
    secondsCovered_ = 0.0;
}

double CardAudioDevice::FrameTime(double systemSeconds) {
    TakeStamps();
    const double card = CardFrameAt(systemSeconds);
    if (!anchored_) Anchor(card);
    double step = 0.0;
    if (!restart_) {
        // In frames of the card; the card's own estimate of its rate converts system time.
        const double nominal = std::max(0.0, systemSeconds - lastFrameAt_) * (clock_.locked() ? clock_.rate() : rate_);
        const double wanted = card + scheduleAhead_ - Timeline();
        step = std::clamp(wanted, nominal * (1.0 - kSlew), nominal * (1.0 + kSlew));
    }
    restart_ = false;
    lastFrameAt_ = systemSeconds;
    latency_ = (Timeline() + step - card) / rate_ + outputLatency_;
    return step / rate_;
}

void CardAudioDevice::OnFrameEnd(double frameSeconds, double skippedSeconds) {
    if (!std::isfinite(frameSeconds) || frameSeconds < 0.0) {
        Log::Error("Audio: sound card given a frame of " + std::to_string(frameSeconds) + " s; taken as 0");
        frameSeconds = 0.0;
    }
    if (!anchored_) Anchor(CardFrameAt(systemClock_()));
    secondsCovered_ += frameSeconds;
    if (std::isfinite(skippedSeconds) && skippedSeconds != 0.0) {
        // From the running total, not per step: rounding each step would drift.
        skippedSeconds_ += skippedSeconds;
        const int64_t frames = std::llround(skippedSeconds_ * rate_);
        mixer_->Rebase(frames - skippedFrames_);
        skippedFrames_ = frames;
    }
    mixer_->EndFrame(origin_ + std::llround(secondsCovered_ * rate_));
}

}  // namespace Engine
