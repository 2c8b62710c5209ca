/*
 * Renders each hit into a mono buffer of its own, whose length is worked out first from the decay
 * times. A loop over the frames then mixes filtered noise, and for most sounds a pitched part,
 * under exponential falls, with a short attack against a step at the start and a closing FadeOut
 * that brings the last frame to exact zero. Oscillators and filters are local, so nothing rings
 * over from one hit to the next. Only the caller's generator is shared: every frame draws one
 * value from it, so the order of hits and their lengths decide the noise that later hits get.
 */
#include "tools/soundgen/Drums.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/Oscillator.h"
#include "tools/soundgen/PortableMath.h"
#include "tools/soundgen/Svf.h"

namespace Tools::SoundGen::Drums {
namespace {

constexpr double kHitAttack = 0.0008;  // long enough that no hit starts with a step

}  // namespace

std::vector<float> Kick(const KickSound& sound, double velocity, Rng& rng) {
    // Eight time constants bring the body down to about 0.0003 of its level, so the cut is hardly
    // there to fade; the default decay of 0.30 gives 2.4 seconds.
    const int length = Frames(sound.decay * 8.0);
    std::vector<float> out(length);
    Svf clickFilter(3500.0, 0.8);
    double phase = 0.0;
    const double drive = sound.drive;
    for (int n = 0; n < length; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        // Two falls on top of each other: with the defaults the pitch starts at 52 + 118 + 220 =
        // 390 Hz, loses the 220 within a few milliseconds and then sinks more slowly towards 52.
        const double hz = sound.endHz + (sound.startHz - sound.endHz) * Math::Exp(-t / sound.pitchDecay) +
                          220.0 * Math::Exp(-t / 0.004);
        // The phase is summed frame by frame, in cycles, because the pitch keeps moving; hz * t
        // would bend it wrongly.
        phase += hz / kSampleRate;
        const double hold = t < 0.015 ? 1.0 : Math::Exp(-(t - 0.015) / sound.decay);
        // The hold sits inside the Tanh, so the saturation eases as the body dies away. Dividing
        // by Tanh(drive) keeps the peak at 1 whatever the drive, which must not be zero.
        const double body = Math::Tanh(drive * Math::Sin(kTwoPi * phase) * hold) / Math::Tanh(drive);
        const double click = clickFilter.Band(rng.Bipolar()) * Math::Exp(-t / 0.004) * sound.click;
        out[n] = static_cast<float>(velocity * Attack(t, kHitAttack) * (body + click));
    }
    FadeOut(out);
    return out;
}

std::vector<float> Snare(const SnareSound& sound, double velocity, Rng& rng) {
    // The slower of the two decays sets the length, so neither part is cut short: 0.13 * 8 = 1.04
    // seconds by default.
    const double seconds = std::max(sound.noiseDecay, sound.toneDecay) * 8.0;
    const int length = Frames(seconds);
    std::vector<float> out(length);
    Svf rattle(sound.noiseHz, 0.7);
    Svf lowCut(1200.0, 0.7);
    Oscillator low;
    Oscillator high(0.25);
    for (int n = 0; n < length; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        // Both tones start 40 percent sharp and settle together, so their ratio of 1.78 holds: 190
        // Hz begins at 266.
        const double drop = 1.0 + 0.4 * Math::Exp(-t / 0.012);
        const double tone = (0.7 * low.Sine(sound.toneHz * drop) + 0.35 * high.Sine(sound.toneHz * 1.78 * drop)) *
                            Math::Exp(-t / sound.toneDecay) * sound.tone;
        // The high-pass comes after the rattle's band filter and thins the noise below 1200 Hz,
        // leaving that range to the tones.
        const double noise = lowCut.High(rattle.Band(rng.Bipolar())) * 1.6 * Math::Exp(-t / sound.noiseDecay);
        out[n] = static_cast<float>(velocity * Attack(t, kHitAttack) * (tone + noise));
    }
    FadeOut(out);
    return out;
}

std::vector<float> Clap(double velocity, double tailSeconds, Rng& rng) {
    // The 0.03 covers the start of the last burst at 0.029, so the tail still gets its full eight
    // time constants.
    const int length = Frames(0.03 + tailSeconds * 8.0);
    std::vector<float> out(length);
    Svf body(1150.0, 1.4);
    Svf air(2600.0, 0.9);
    constexpr std::array<double, 4> kBursts{0.0, 0.0095, 0.0185, 0.029};
    for (int n = 0; n < length; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        double env = 0.0;
        for (const double start : kBursts) {
            if (t >= start) {
                // Each burst has its own attack and dies fast enough to be heard apart: after the
                // first gap of 9.5 ms it is down to about 0.12.
                env += Math::Exp(-(t - start) / 0.0045) * Attack(t - start, 0.0006);
            }
        }
        if (t >= kBursts.back()) {
            env += 0.45 * Math::Exp(-(t - kBursts.back()) / tailSeconds);
        }
        // Drawn once and fed to both filters, so they colour the same noise; a second draw would
        // also shift the generator for later hits.
        const double noise = rng.Bipolar();
        const double shaped = 1.4 * body.Band(noise) + 0.6 * air.Band(noise);
        out[n] = static_cast<float>(velocity * env * shaped);
    }
    FadeOut(out);
    return out;
}

std::vector<float> HiHat(double decay, double velocity, Rng& rng) {
    const int length = Frames(decay * 7.0 + 0.01);
    std::vector<float> out(length);
    constexpr std::array<double, 6> kPartials{205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    std::array<Oscillator, 6> squares{Oscillator(0.1), Oscillator(0.27), Oscillator(0.43),
                                      Oscillator(0.61), Oscillator(0.77), Oscillator(0.93)};
    Svf metal(9500.0, 1.2);
    Svf lowCut(6500.0, 0.7);
    for (int n = 0; n < length; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        double ring = 0.0;
        for (size_t i = 0; i < kPartials.size(); ++i) {
            // The factor moves all six partials up and keeps their ratios, from about 333 to 1296
            // Hz. These lie far below the filters, so what is heard is mostly the squares' upper
            // harmonics.
            ring += squares[i].Pulse(kPartials[i] * 1.62, 0.5);
        }
        // The 6 is the number of partials and has to change with the array, or the balance against
        // the noise shifts.
        const double source = ring / 6.0 + 0.45 * rng.Bipolar();
        const double shaped = lowCut.High(metal.Band(source)) * 2.2;
        const double env = Math::Exp(-t / decay) * Attack(t, 0.0005);
        out[n] = static_cast<float>(velocity * env * shaped);
    }
    FadeOut(out);
    return out;
}

std::vector<float> Shaker(double velocity, Rng& rng) {
    const int length = Frames(0.35);
    std::vector<float> out(length);
    Svf grains(7000.0, 0.9);
    for (int n = 0; n < length; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        // The max holds the fall back until the 12 ms rise is over. Without it the exponent would
        // be positive early on: at 6 ms the factor would be about 1.19 instead of 1.
        const double env = Attack(t, 0.012) * Math::Exp(-std::max(0.0, t - 0.012) / 0.035);
        out[n] = static_cast<float>(velocity * env * grains.Band(rng.Bipolar()) * 1.5);
    }
    FadeOut(out);
    return out;
}

std::vector<float> Tambourine(double velocity, Rng& rng) {
    const int length = Frames(0.8);
    std::vector<float> out(length);
    Svf lowCut(6000.0, 0.7);
    constexpr std::array<double, 4> kJingles{5230.0, 6410.0, 7770.0, 9120.0};
    std::array<Oscillator, 4> jingles{Oscillator(0.0), Oscillator(0.3), Oscillator(0.5), Oscillator(0.8)};
    for (int n = 0; n < length; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        double ring = 0.0;
        for (size_t i = 0; i < kJingles.size(); ++i) {
            // Higher jingles ring longer, from 0.05 seconds for the first to 0.086 for the last,
            // so the 0.8 second buffer holds over nine time constants of the slowest.
            ring += jingles[i].Sine(kJingles[i]) * Math::Exp(-t / (0.05 + 0.012 * i));
        }
        const double noise = lowCut.High(rng.Bipolar()) * Math::Exp(-t / 0.045);
        const double env = Attack(t, 0.0015);
        out[n] = static_cast<float>(velocity * env * (0.7 * noise + 0.12 * ring));
    }
    FadeOut(out);
    return out;
}

std::vector<float> Conga(double hz, CongaStroke stroke, double velocity, Rng& rng) {
    // The stroke sets the ring here, the level of the noise below and the skin filter's pitch. An
    // open stroke rings long with little noise, a slap is short and mostly noise, a muted one is
    // shortest.
    const double decay = stroke == CongaStroke::Open ? 0.17 : (stroke == CongaStroke::Slap ? 0.07 : 0.035);
    const double slap = stroke == CongaStroke::Slap ? 0.9 : (stroke == CongaStroke::Muted ? 0.25 : 0.12);
    const int length = Frames(decay * 8.0 + 0.02);
    std::vector<float> out(length);
    Oscillator head;
    Oscillator overtone(0.3);
    Svf skin(stroke == CongaStroke::Slap ? 2400.0 : 1300.0, 1.1);
    for (int n = 0; n < length; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        // Starts 6 percent sharp, so a 200 Hz drum begins at 212; the overtone shares the bend and
        // stays in ratio.
        const double bend = 1.0 + 0.06 * Math::Exp(-t / 0.02);
        const double tone = head.Sine(hz * bend) * Math::Exp(-t / decay) +
                            0.3 * overtone.Sine(hz * 1.53 * bend) * Math::Exp(-t / (decay * 0.5));
        const double hit = skin.Band(rng.Bipolar()) * Math::Exp(-t / 0.012) * slap * 2.0;
        out[n] = static_cast<float>(velocity * Attack(t, kHitAttack) * (tone + hit));
    }
    FadeOut(out);
    return out;
}

std::vector<float> Rim(double velocity, Rng& rng) {
    // Nearly seven time constants of the slowest part, the 490 Hz shell at 0.018 seconds.
    const int length = Frames(0.12);
    std::vector<float> out(length);
    Oscillator shell;
    Oscillator ping(0.2);
    Svf crack(3200.0, 1.5);
    for (int n = 0; n < length; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        const double tone = 0.6 * ping.Sine(1720.0) * Math::Exp(-t / 0.009) + 0.5 * shell.Sine(490.0) * Math::Exp(-t / 0.018);
        const double hit = crack.Band(rng.Bipolar()) * Math::Exp(-t / 0.006) * 1.5;
        out[n] = static_cast<float>(velocity * Attack(t, 0.0005) * (tone + hit));
    }
    FadeOut(out);
    return out;
}

std::vector<float> Tom(double hz, double velocity, Rng& rng) {
    const int length = Frames(2.0);
    std::vector<float> out(length);
    Oscillator head;
    Svf skin(900.0, 0.9);
    for (int n = 0; n < length; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        const double bend = 1.0 + 0.45 * Math::Exp(-t / 0.05);
        // Here the decay is applied after the Tanh, unlike in Kick, so the saturation stays the
        // same while the level falls. The buffer's 2 seconds are about nine of these 0.22 second
        // time constants.
        const double tone = Math::Tanh(1.4 * head.Sine(hz * bend)) * Math::Exp(-t / 0.22);
        const double hit = skin.Band(rng.Bipolar()) * Math::Exp(-t / 0.01) * 0.8;
        out[n] = static_cast<float>(velocity * Attack(t, kHitAttack) * (tone + hit));
    }
    FadeOut(out);
    return out;
}

}  // namespace Tools::SoundGen::Drums
