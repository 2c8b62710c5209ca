// Level measurement and balancing of loops: peak, RMS and a K-weighted loudness, and the
// worst case of several loops played together at full volume, which must not clip.
#pragma once

#include <vector>

#include "tools/soundgen/Loop.h"

namespace Tools::SoundGen {

struct LevelReport {
    double peakDb = -200.0;  // dBFS, largest sample of either channel
    double rmsDb = -200.0;   // dBFS, both channels
    double loudness = -200.0;  // LUFS-like: K-weighted mean square, ungated
};

LevelReport Measure(const Loop& loop);

// Lowers the few samples above `threshold` (linear) with a gain that dips just before each
// peak and recovers over `releaseSeconds`, so hard drum transients lose a few dB without
// audible pumping.
void LimitPeaks(Loop& loop, double threshold, double releaseSeconds = 0.06);

// Scales the loop to `targetLoudness`, then further down if its peak would pass
// `peakCeilingDb`. A loop whose transients would hold it back by more than a dB gets up to
// 4 dB of peak limiting first. Returns the gain applied after limiting.
double Balance(Loop& loop, double targetLoudness, double peakCeilingDb);

// The largest magnitude that the sum of any `count` of the loops reaches, all started
// together at full volume: per frame and channel, the sum of the `count` largest positive
// samples, and of the `count` most negative ones.
double WorstCaseSum(const std::vector<const Loop*>& loops, int count);

}  // namespace Tools::SoundGen
