/*
 * Writes each input frame into two ring buffers and reads a delayed copy back from each. Process
 * must run once per frame and in order, since the buffers and their shared write position carry
 * over between calls, while the sweep follows the frame number passed in. The depth must not
 * exceed the delay, or a read would run ahead of the write.
 */
#include "tools/soundgen/Chorus.h"

#include <cmath>

#include "tools/soundgen/PortableMath.h"

namespace Tools::SoundGen {

Chorus::Chorus(const Settings& settings) : settings_(settings) {
    const int frames = static_cast<int>((settings.delaySeconds + settings.depthSeconds) * kSampleRate) + 4;
    left_.assign(frames, 0.0f);
    right_.assign(frames, 0.0f);
}

double Chorus::Read(const std::vector<float>& line, double delayFrames) const {
    const int size = static_cast<int>(line.size());
    double position = position_ - delayFrames;
    while (position < 0.0) {
        position += size;
    }
    // In a line of 8 at position_ 2, a delay of 2.25 gives -0.25, wrapped to 7.75: a quarter of
    // frame 7 and three quarters of frame 0.
    const int index = static_cast<int>(position);
    const double fraction = position - index;
    const int next = index + 1 == size ? 0 : index + 1;
    return line[index] * (1.0 - fraction) + line[next] * fraction;
}

StereoFrame Chorus::Process(StereoFrame input, int frame) {
    left_[position_] = static_cast<float>(input.left);
    right_[position_] = static_cast<float>(input.right);
    const double phase = kTwoPi * settings_.cyclesPerLoop * frame / kLoopFrames;
    const double centre = settings_.delaySeconds * kSampleRate;
    const double depth = settings_.depthSeconds * kSampleRate;
    const StereoFrame out{Read(left_, centre + depth * Math::Sin(phase)),
                          Read(right_, centre - depth * Math::Sin(phase))};
    if (++position_ == static_cast<int>(left_.size())) {
        position_ = 0;
    }
    return out;
}

}  // namespace Tools::SoundGen
