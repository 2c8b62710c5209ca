// Pitched synthesiser voices: basses, electric piano, leads, pads, plucks, a plucked-string
// guitar and the effect sounds. Each call renders one note from silence to silence.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/soundgen/Rng.h"
#include "tools/soundgen/Timing.h"

namespace Tools::SoundGen::Synths {

struct StereoSound {
    std::vector<float> left;
    std::vector<float> right;
};

// One note of a lead line; `fromHz` > 0 glides in from the previous note's pitch.
struct LeadNote {
    double hz = 440.0;
    double fromHz = 0.0;
    double gate = 0.3;  // seconds held
    double velocity = 1.0;
};

// Round synth bass with a plucked filter; `pop` is the brighter, shorter octave note.
std::vector<float> FunkBass(double hz, double gate, double velocity, bool pop);
// Two detuned saws through a low filter, for the pulsing night bass.
std::vector<float> NightBass(double hz, double gate, double velocity);
// Two-operator FM electric piano: a warm body and a short bell-like tine.
std::vector<float> ElectricPiano(double hz, double gate, double velocity);
std::vector<float> BrightLead(const LeadNote& note);
std::vector<float> DarkLead(const LeadNote& note);
// Six detuned saws, three per side; the filter breathes once per loop (of `loopFrames`), so it
// needs to know where in the loop the note starts.
StereoSound Pad(double hz, double gate, int64_t startFrame, Rng& rng, int loopFrames = kLoopFrames);
// Short resonant pluck for arpeggios.
std::vector<float> Pluck(double hz, double gate, double velocity);
// A strummed chord on a plucked-string model (Karplus-Strong) through a wah that opens and
// closes on each stroke. Muted strokes are the percussive "chk" of funk guitar.
std::vector<float> GuitarStroke(const std::vector<double>& chordHz, double gate, double velocity, bool muted,
                                bool downStroke, Rng& rng);
// The falling "pew" of a disco tom synth, landing on `hz`.
std::vector<float> Zap(double hz, double velocity);
// A soft sine ping with a glassy overtone.
std::vector<float> Ping(double hz, double velocity);
// Band-swept noise and a rising tone that build up over `seconds`.
std::vector<float> Riser(double seconds, double fromHz, Rng& rng);
// A deep hit with a noisy crack, where a riser lands.
std::vector<float> Impact(Rng& rng);
// Cymbal swelling up to its end, as if played backwards.
std::vector<float> ReverseCymbal(double seconds, Rng& rng);

// One move of a scratched record: the record is pushed forward by `travelSeconds` of its
// sound and pulled back within `seconds`; `cuts` > 0 chops it with the crossfader.
struct ScratchMove {
    double seconds = 0.3;
    double travelSeconds = 0.15;
    double recordStart = 0.0;  // where on the record the move starts
    int cuts = 0;
};
std::vector<float> Scratch(const std::vector<float>& record, const ScratchMove& move);

}  // namespace Tools::SoundGen::Synths
