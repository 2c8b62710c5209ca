/*
 * Measures a loop's peak, RMS and weighted loudness, and uses those figures to bring the loop to a
 * target level. Balance drives the rest: it measures, limits if the peak stands too far above the
 * ceiling, measures again and then scales the loop in place. The filters and the limiter treat the
 * loop as circular, so their results at its first frame already depend on its last ones.
 * WorstCaseSum stands apart and only reads its loops.
 */
#include "tools/soundgen/Levels.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/PortableMath.h"

namespace Tools::SoundGen {
namespace {

// One biquad section in direct form I.
struct Biquad {
    // Coefficients are normalised so that a0 is 1. Brace initialisation fills these five and
    // leaves the history below at zero.
    double b0, b1, b2, a1, a2;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

    double Process(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value must be shifted before the newer one overwrites it.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The standard loudness weighting at 48 kHz: a high shelf for the head, then a high-pass
// that ignores the deepest bass.
double KWeightedMeanSquare(const std::vector<float>& channel) {
    // Both filters live outside the pass loop: the first pass only settles their history on the
    // loop's end, and the second one is counted.
    Biquad shelf{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585};
    Biquad highPass{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
    double sum = 0.0;
    for (int pass = 0; pass < 2; ++pass) {
        sum = 0.0;
        for (const float sample : channel) {
            const double weighted = highPass.Process(shelf.Process(sample));
            sum += weighted * weighted;
        }
    }
    // The channel must not be empty, here and in MeanSquare, as the sum is divided by its size.
    return sum / static_cast<double>(channel.size());
}

double Peak(const std::vector<float>& channel) {
    double peak = 0.0;
    for (const float sample : channel) {
        peak = std::max(peak, static_cast<double>(std::fabs(sample)));
    }
    return peak;
}

double MeanSquare(const std::vector<float>& channel) {
    double sum = 0.0;
    for (const float sample : channel) {
        sum += static_cast<double>(sample) * sample;
    }
    return sum / static_cast<double>(channel.size());
}

}  // namespace

LevelReport Measure(const Loop& loop) {
    LevelReport report;
    report.peakDb = GainToDb(std::max(Peak(loop.Left()), Peak(loop.Right())));
    // RMS averages the two channels, while loudness below adds them, so the same signal in both
    // channels reads about 3 dB louder than in one.
    const double meanSquare = 0.5 * (MeanSquare(loop.Left()) + MeanSquare(loop.Right()));
    // Silence has no logarithm, so it gets the floor of -200, which Balance tests for.
    report.rmsDb = meanSquare > 0.0 ? 10.0 * Math::Log10(meanSquare) : -200.0;
    const double weighted = KWeightedMeanSquare(loop.Left()) + KWeightedMeanSquare(loop.Right());
    report.loudness = weighted > 0.0 ? -0.691 + 10.0 * Math::Log10(weighted) : -200.0;
    return report;
}

void LimitPeaks(Loop& loop, double threshold, double releaseSeconds) {
    constexpr int kLookahead = 72;  // 1.5 ms
    const int frames = loop.Frames();
    // The gain each frame needs on its own: with a threshold of 0.5, a peak of 0.8 needs 0.625.
    // The louder channel decides for both, which keeps the stereo image still.
    std::vector<double> gain(frames);
    for (int i = 0; i < frames; ++i) {
        const double peak = std::max(std::fabs(loop.Left()[i]), std::fabs(loop.Right()[i]));
        gain[i] = peak > threshold ? threshold / peak : 1.0;
    }
    // Hold each dip from kLookahead frames before its peak...
    std::vector<double> held(frames);
    for (int i = 0; i < frames; ++i) {
        double lowest = 1.0;
        for (int k = 0; k < kLookahead; ++k) {
            lowest = std::min(lowest, gain[(i + k) % frames]);
        }
        held[i] = lowest;
    }
    // ...let it recover slowly (twice round, so that the loop's start hears its end)...
    const double recover = 1.0 - Math::Exp(-1.0 / (releaseSeconds * kSampleRate));
    double current = 1.0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < frames; ++i) {
            // Drops at once to a lower held gain, but climbs back by only a fixed fraction of the
            // remaining distance per frame.
            current = std::min(held[i], current + (1.0 - current) * recover);
            gain[i] = current;
        }
    }
    // ...and smooth it over the look-ahead: every frame of the average is at most the gain
    // its peak needs, so no sample ends above the threshold.
    double sum = 0.0;
    // Starts with the loop's last 72 gains, so the average is already full at frame 0. The loop
    // must therefore have at least 72 frames.
    for (int k = 0; k < kLookahead; ++k) {
        sum += gain[frames - 1 - k];
    }
    loop.Modulate([&](int frame) {
        sum += gain[frame] - gain[(frame - kLookahead + frames) % frames];
        const double g = sum / kLookahead;
        return StereoFrame{g, g};
    });
}

double Balance(Loop& loop, double targetLoudness, double peakCeilingDb) {
    LevelReport level = Measure(loop);
    if (level.loudness <= -199.0) {
        return 1.0;
    }
    double gainDb = targetLoudness - level.loudness;
    const double excessDb = level.peakDb + gainDb - peakCeilingDb;
    if (excessDb > 1.0) {
        // With a target of -20, loudness -26, peak -8 and ceiling -6, the gain would be 6 dB and
        // the excess 4 dB, so the threshold is -12 dB.
        LimitPeaks(loop, DbToGain(level.peakDb - std::min(excessDb, 4.0)));
        // Limiting changes both peak and loudness, so the old report no longer holds.
        level = Measure(loop);
        gainDb = targetLoudness - level.loudness;
    }
    // The ceiling wins over the target: a loop may end quieter than asked.
    gainDb = std::min(gainDb, peakCeilingDb - level.peakDb);
    const double gain = DbToGain(gainDb);
    loop.Scale(gain);
    return gain;
}

double WorstCaseSum(const std::vector<const Loop*>& loops, int count) {
    const int taken = std::min<int>(count, static_cast<int>(loops.size()));
    if (loops.empty()) {
        return 0.0;
    }
    std::vector<float> values(loops.size());
    double worst = 0.0;
    for (int channel = 0; channel < 2; ++channel) {
        // The first loop's length is used for all, so none may be shorter.
        for (int i = 0; i < loops.front()->Frames(); ++i) {
            for (size_t k = 0; k < loops.size(); ++k) {
                values[k] = channel == 0 ? loops[k]->Left()[i] : loops[k]->Right()[i];
            }
            std::sort(values.begin(), values.end());
            double lowest = 0.0;
            double highest = 0.0;
            for (int k = 0; k < taken; ++k) {
                // Clamping at zero leaves out samples of the wrong sign. For -0.5, 0.2 and 0.6
                // with two taken, lowest is -0.5 and highest 0.8.
                lowest += std::min(0.0f, values[k]);
                highest += std::max(0.0f, values[values.size() - 1 - k]);
            }
            worst = std::max({worst, -lowest, highest});
        }
    }
    return worst;
}

}  // namespace Tools::SoundGen
