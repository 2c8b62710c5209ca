// One generated loop: two channels of a fixed number of frames (kLoopFrames, the stage's grid,
// unless told) that repeat forever. Sounds added past the end wrap around to the start and
// effects run as if the loop had always been playing, so the last frame joins the first
// without a click.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/soundgen/Timing.h"

namespace Tools::SoundGen {

struct StereoFrame {
    double left = 0.0;
    double right = 0.0;
};

class Loop {
public:
    explicit Loop(int frames = kLoopFrames);

    int Frames() const { return frames_; }

    // Adds a mono sound at frame `start` (any integer; taken modulo the loop length), panned
    // with constant power from -1 (left) to 1 (right).
    void Add(int64_t start, const std::vector<float>& mono, double gain, double pan = 0.0);
    void AddStereo(int64_t start, const std::vector<float>& left, const std::vector<float>& right,
                   double gain);
    void Mix(const Loop& other, double gain);
    void Scale(double gain);
    // Subtracts each channel's mean, which is headroom lost and a thump at every start.
    void RemoveOffset();

    // Feeds the loop through a stateful effect and adds its output times `level`. An effect
    // has Process(StereoFrame input, int frame) -> StereoFrame and MemoryFrames(), how long
    // its input stays audible in it. The effect first hears that much of the loop's end, so
    // that echoes and reverb tails from the end come back at the start.
    template <class Effect>
    void Send(Effect& effect, double level) {
        const std::vector<StereoFrame> wet = Run(effect);
        for (int i = 0; i < frames_; ++i) {
            left_[i] += static_cast<float>(level * wet[i].left);
            right_[i] += static_cast<float>(level * wet[i].right);
        }
    }

    // Multiplies by gainAt(frame), called once per frame in order (pumping, tremolo, limiting).
    template <class GainAt>
    void Modulate(GainAt gainAt) {
        for (int i = 0; i < frames_; ++i) {
            const StereoFrame g = gainAt(i);
            left_[i] = static_cast<float>(left_[i] * g.left);
            right_[i] = static_cast<float>(right_[i] * g.right);
        }
    }

    const std::vector<float>& Left() const { return left_; }
    const std::vector<float>& Right() const { return right_; }

private:
    template <class Effect>
    std::vector<StereoFrame> Run(Effect& effect) {
        const int64_t runIn = effect.MemoryFrames();
        int frame = static_cast<int>((frames_ - runIn % frames_) % frames_);
        for (int64_t i = 0; i < runIn; ++i) {
            effect.Process(StereoFrame{left_[frame], right_[frame]}, frame);
            if (++frame == frames_) {
                frame = 0;
            }
        }
        std::vector<StereoFrame> out(frames_);
        for (int i = 0; i < frames_; ++i) {
            out[i] = effect.Process(StereoFrame{left_[i], right_[i]}, i);
        }
        return out;
    }

    int frames_;
    std::vector<float> left_;
    std::vector<float> right_;
};

}  // namespace Tools::SoundGen
