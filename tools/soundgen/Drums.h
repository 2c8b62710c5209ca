// Synthesised drums and hand percussion. Each call renders one hit, from silence to silence;
// the themes place the hits on their grid.
#pragma once

#include <vector>

#include "tools/soundgen/Rng.h"

namespace Tools::SoundGen::Drums {

struct KickSound {
    double startHz = 170.0;
    double endHz = 52.0;
    double pitchDecay = 0.04;  // time constant of the pitch fall
    double decay = 0.30;       // time constant of the body
    double click = 0.25;       // level of the beater click
    double drive = 1.8;        // soft saturation of the body
};

struct SnareSound {
    double toneHz = 190.0;
    double toneDecay = 0.06;
    double noiseDecay = 0.13;
    double noiseHz = 5000.0;  // centre of the rattle
    double tone = 0.6;
};

enum class CongaStroke { Open, Slap, Muted };

std::vector<float> Kick(const KickSound& sound, double velocity, Rng& rng);
std::vector<float> Snare(const SnareSound& sound, double velocity, Rng& rng);
// Four quick bursts and a short room tail, like a few hands together.
std::vector<float> Clap(double velocity, double tailSeconds, Rng& rng);
// Metallic hat from six detuned squares; `decay` sets closed (~0.04 s) or open (~0.2 s).
std::vector<float> HiHat(double decay, double velocity, Rng& rng);
std::vector<float> Shaker(double velocity, Rng& rng);
std::vector<float> Tambourine(double velocity, Rng& rng);
std::vector<float> Conga(double hz, CongaStroke stroke, double velocity, Rng& rng);
std::vector<float> Rim(double velocity, Rng& rng);
std::vector<float> Tom(double hz, double velocity, Rng& rng);

}  // namespace Tools::SoundGen::Drums
