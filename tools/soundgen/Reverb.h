// A stereo reverb: input diffusion into an eight-line feedback delay network with damping.
// It gives each loop its own room (a tight studio for the funk theme, a long hall at night),
// baked in, since every loop plays on its own channel.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/soundgen/Loop.h"
#include "tools/soundgen/Svf.h"

namespace Tools::SoundGen {

class Reverb {
public:
    struct Settings {
        double decaySeconds = 1.5;  // time for the tail to fall by 60 dB
        double size = 1.0;          // scales the delay lines
        double damping = 0.3;       // 0 bright .. 0.9 dark tail
        double predelaySeconds = 0.015;
        double lowCutHz = 180.0;    // keeps kick and bass out of the tail
        double width = 1.0;
    };

    explicit Reverb(const Settings& settings);

    // Returns the wet signal only.
    StereoFrame Process(StereoFrame input, int frame);
    // Long enough for the tail to fall by 90 dB.
    int64_t MemoryFrames() const;

private:
    static constexpr int kLines = 8;
    static constexpr int kDiffusers = 4;

    struct DelayLine {
        std::vector<float> buffer;
        int position = 0;
    };

    static float Tap(DelayLine& line) { return line.buffer[line.position]; }
    static void Push(DelayLine& line, double value);

    Settings settings_;
    Svf lowCut_;
    DelayLine predelay_;
    std::array<DelayLine, kDiffusers> diffusers_;
    std::array<DelayLine, kLines> lines_;
    std::array<double, kLines> feedbackGain_{};
    std::array<double, kLines> damped_{};
};

}  // namespace Tools::SoundGen
