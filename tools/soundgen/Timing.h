// The one tempo and grid every generated loop shares: 96 beats per minute, two bars of four
// beats, 48 kHz. A loop is exactly 240 000 frames, so any two loops stay in step on the
// game's loop clock.
#pragma once

#include <cmath>
#include <cstdint>

#include "tools/soundgen/PortableMath.h"

namespace Tools::SoundGen {

constexpr int kSampleRate = 48000;
constexpr int kBeatsPerMinute = 96;
constexpr int kBeatsPerLoop = 8;
constexpr int kStepsPerBeat = 4;  // the grid is sixteenth notes
constexpr int kBeatFrames = kSampleRate * 60 / kBeatsPerMinute;
constexpr int kStepFrames = kBeatFrames / kStepsPerBeat;
constexpr int kStepsPerLoop = kBeatsPerLoop * kStepsPerBeat;
constexpr int kLoopFrames = kBeatFrames * kBeatsPerLoop;
static_assert(kBeatFrames * kBeatsPerMinute == kSampleRate * 60, "a beat must be a whole number of frames");
static_assert(kStepFrames * kStepsPerBeat == kBeatFrames, "a sixteenth must be a whole number of frames");
static_assert(kLoopFrames == 240000, "loops are 5.000 s at 48 kHz");

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kStepSeconds = static_cast<double>(kStepFrames) / kSampleRate;
constexpr double kBeatSeconds = static_cast<double>(kBeatFrames) / kSampleRate;

inline double MidiToHz(double note) { return 440.0 * Math::Pow(2.0, (note - 69.0) / 12.0); }
inline double DbToGain(double db) { return Math::Pow(10.0, db / 20.0); }
inline double GainToDb(double gain) { return gain > 0.0 ? 20.0 * Math::Log10(gain) : -200.0; }
inline double Cents(double cents) { return Math::Pow(2.0, cents / 1200.0); }

// Where a sixteenth lands. A theme swings its off sixteenths by the same amount in every part,
// so that its loops interlock whichever of them play together.
struct Groove {
    int swingFrames = 0;

    int64_t FrameOf(double step) const {
        const double whole = std::floor(step);
        const bool offbeat = static_cast<int64_t>(whole) % 2 != 0;
        return static_cast<int64_t>(std::llround(step * kStepFrames)) + (offbeat ? swingFrames : 0);
    }
};

}  // namespace Tools::SoundGen
