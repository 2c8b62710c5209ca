/*
 * Mixes sounds into a circular stereo buffer and applies whole-loop gain and offset changes. Start
 * frames are first wrapped into range, and the write position then returns to zero at the end, so
 * a sound longer than the loop overlaps itself instead of being cut.
 */
#include "tools/soundgen/Loop.h"

#include <cmath>

#include "tools/soundgen/PortableMath.h"

namespace Tools::SoundGen {
namespace {

int WrapFrame(int64_t frame, int frames) {
    // The remainder keeps the sign of the frame in C++, so -1 in a loop of 100 frames gives -1 and
    // becomes 99.
    const int64_t wrapped = frame % frames;
    return static_cast<int>(wrapped < 0 ? wrapped + frames : wrapped);
}

}  // namespace

Loop::Loop(int frames) : frames_(frames), left_(frames, 0.0f), right_(frames, 0.0f) {}

void Loop::Add(int64_t start, const std::vector<float>& mono, double gain, double pan) {
    const double clamped = pan < -1.0 ? -1.0 : (pan > 1.0 ? 1.0 : pan);
    const double angle = (clamped + 1.0) * kPi / 4.0;
    // The factor of root two makes the centre neutral: pan 0 gives both sides a gain of 1, and
    // full right gives 0 and about 1.41.
    const double gainLeft = gain * Math::Cos(angle) * std::sqrt(2.0);
    const double gainRight = gain * Math::Sin(angle) * std::sqrt(2.0);
    int frame = WrapFrame(start, frames_);
    for (const float sample : mono) {
        left_[frame] += static_cast<float>(gainLeft * sample);
        right_[frame] += static_cast<float>(gainRight * sample);
        if (++frame == frames_) {
            frame = 0;
        }
    }
}

void Loop::AddStereo(int64_t start, const std::vector<float>& left, const std::vector<float>& right,
                     double gain) {
    int frame = WrapFrame(start, frames_);
    // The sides may differ in length; the shorter one simply stops adding.
    const size_t length = left.size() > right.size() ? left.size() : right.size();
    for (size_t i = 0; i < length; ++i) {
        if (i < left.size()) {
            left_[frame] += static_cast<float>(gain * left[i]);
        }
        if (i < right.size()) {
            right_[frame] += static_cast<float>(gain * right[i]);
        }
        if (++frame == frames_) {
            frame = 0;
        }
    }
}

void Loop::Mix(const Loop& other, double gain) {
    // The other loop must have at least as many frames as this one.
    for (int i = 0; i < frames_; ++i) {
        left_[i] += static_cast<float>(gain * other.left_[i]);
        right_[i] += static_cast<float>(gain * other.right_[i]);
    }
}

void Loop::Scale(double gain) {
    for (int i = 0; i < frames_; ++i) {
        left_[i] = static_cast<float>(left_[i] * gain);
        right_[i] = static_cast<float>(right_[i] * gain);
    }
}

void Loop::RemoveOffset() {
    for (std::vector<float>* channel : {&left_, &right_}) {
        double sum = 0.0;
        for (const float sample : *channel) {
            sum += sample;
        }
        const double mean = sum / frames_;
        for (float& sample : *channel) {
            sample = static_cast<float>(sample - mean);
        }
    }
}

}  // namespace Tools::SoundGen
