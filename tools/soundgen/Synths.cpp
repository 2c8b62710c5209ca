/*
 * Renders single notes and effects into sample buffers that the themes then place in their loops.
 * The pitched voices size a buffer from the gate plus a tail, then run oscillators through a swept
 * Svf or phase modulation and an envelope, sample by sample. Guitar strokes sum delay-line strings
 * instead, and scratches re-read a finished recording. Nothing is kept between calls: oscillators
 * and filters are locals, and randomness comes from the caller's Rng, so the order of calls that
 * share one affects the result. The public functions end with FadeOut so that a cut tail does not
 * click.
 */
#include "tools/soundgen/Synths.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/Oscillator.h"
#include "tools/soundgen/PortableMath.h"
#include "tools/soundgen/Svf.h"
#include "tools/soundgen/Timing.h"

namespace Tools::SoundGen::Synths {
namespace {

double Time(int frame) { return static_cast<double>(frame) / kSampleRate; }

// Pitch of a note that slides in from `fromHz`.
double Glide(double hz, double fromHz, double t, double seconds) {
    // Zero or less means no slide, and it must return early because the power below needs a
    // positive ratio.
    if (fromHz <= 0.0) {
        return hz;
    }
    // The exponent falls from 1 to 0, so the pitch starts at fromHz and closes in on hz by musical
    // interval rather than by hertz. From 220 to 440 with a constant of 0.03, it has reached about
    // 341 Hz after 0.03 seconds.
    return hz * Math::Pow(fromHz / hz, Math::Exp(-t / seconds));
}

// Returns a factor to multiply the frequency by, not an offset. A depth of 0.22 semitones swings
// it by about 1.3 percent either way. The depth fades in after the delay, so short notes stay
// almost straight.
double Vibrato(double t, double delay, double semitones, double rateHz) {
    const double depth = semitones * Attack(t - delay, 0.3);
    return Math::Pow(2.0, depth * Math::Sin(kTwoPi * rateHz * t) / 12.0);
}

}  // namespace

// A popped note decays faster to a lower sustain and opens the filter further. At full velocity
// the cutoff starts at 230 + 3600 = 3830 Hz, against 2130 Hz for a plain note. Velocity scales the
// sweep as well as the level, so soft notes are also darker.
std::vector<float> FunkBass(double hz, double gate, double velocity, bool pop) {
    const Adsr amp{0.002, pop ? 0.09 : 0.2, pop ? 0.35 : 0.62, 0.022};
    const int length = Frames(amp.Length(gate));
    std::vector<float> out(length);
    Oscillator saw(0.5);
    Oscillator square(0.5);
    Oscillator sub;
    Svf filter;
    const double sweep = (pop ? 3600.0 : 1900.0) * velocity;
    const double sweepTime = pop ? 0.05 : 0.085;
    for (int n = 0; n < length; ++n) {
        const double t = Time(n);
        // Set computes a tangent, so the cutoff is refreshed every fourth sample to save time.
        // Sample 0 is included, which replaces the constructor's default before any sound passes.
        // Set leaves the filter's state alone, so the steps do not click.
        if (n % 4 == 0) {
            filter.Set(230.0 + sweep * Math::Exp(-t / sweepTime), 1.7);
        }
        const double raw = 0.5 * saw.Saw(hz) + 0.45 * square.Pulse(hz, 0.42);
        // The sine skips the filter, so the fundamental keeps its weight after the sweep has
        // closed.
        const double body = filter.Low(raw) + 0.45 * sub.Sine(hz);
        // Dividing by Tanh(1.6) makes a body of 1 come out as 1 despite the saturation. Velocity
        // is applied outside the Tanh, so quiet notes are driven by the same amount.
        out[n] = static_cast<float>(velocity * amp.At(t, gate) * Math::Tanh(1.6 * body) / Math::Tanh(1.6));
    }
    FadeOut(out);
    return out;
}

std::vector<float> NightBass(double hz, double gate, double velocity) {
    const Adsr amp{0.003, 0.14, 0.55, 0.035};
    const int length = Frames(amp.Length(gate));
    std::vector<float> out(length);
    Oscillator sawLow(0.5);
    Oscillator sawHigh(0.37);
    Oscillator sub;
    Svf filter;
    const double detuneDown6 = Cents(-6.0);
    const double detuneUp6 = Cents(6.0);
    for (int n = 0; n < length; ++n) {
        const double t = Time(n);
        if (n % 4 == 0) {
            filter.Set(210.0 + 1250.0 * velocity * Math::Exp(-t / 0.1), 1.35);
        }
        // The saws lie 12 cents apart and beat slowly against each other, roughly 0.4 times a
        // second on a 55 Hz note. The sub stays at the exact pitch and holds the note steady.
        const double raw = 0.5 * (sawLow.Saw(hz * detuneDown6) + sawHigh.Saw(hz * detuneUp6));
        const double body = filter.Low(raw) + 0.5 * sub.Sine(hz);
        out[n] = static_cast<float>(velocity * amp.At(t, gate) * Math::Tanh(1.3 * body));
    }
    FadeOut(out);
    return out;
}

std::vector<float> ElectricPiano(double hz, double gate, double velocity) {
    // Higher notes ring for less time, as on a real instrument: 1.7 seconds at 220 Hz but about
    // 1.05 at 880 Hz.
    const double ring = 1.7 * Math::Pow(220.0 / hz, 0.35);
    // The 0.6 second tail is ten time constants of the damping applied after the gate, so the note
    // has died away before the buffer ends.
    const int length = Frames(gate + 0.6);
    std::vector<float> out(length);
    Oscillator modulator;
    Oscillator carrier;
    Oscillator tineModulator;
    Oscillator tine;
    // The modulator is kept under 14 kHz for notes up to 2000 Hz, since sidebands from a higher
    // one would fold back as false tones. At 880 Hz it runs at 12320 Hz; from 1000 Hz the ratio
    // drops to 7. Both ratios are whole numbers, so the bell stays in tune.
    const double tineRatio = hz * 14.0 < 14000.0 ? 14.0 : 7.0;
    for (int n = 0; n < length; ++n) {
        const double t = Time(n);
        // The modulation depth sets the brightness. At full velocity it starts at 2.18 and settles
        // towards 0.18, so a hard note barks and then mellows.
        const double bodyIndex = (0.7 + 1.3 * velocity) * Math::Exp(-t / 0.45) + 0.18;
        const double tineIndex = 1.8 * velocity * Math::Exp(-t / 0.015);
        const double body = carrier.SinePm(hz, bodyIndex * modulator.Sine(hz));
        const double bell = tine.SinePm(hz, tineIndex * tineModulator.Sine(hz * tineRatio));
        double env = Attack(t, 0.0015) * Math::Exp(-t / ring);
        if (t > gate) {
            env *= Math::Exp(-(t - gate) / 0.06);
        }
        out[n] = static_cast<float>(velocity * env * (0.75 * body + 0.3 * bell * Math::Exp(-t / 0.25)));
    }
    FadeOut(out);
    return out;
}

std::vector<float> BrightLead(const LeadNote& note) {
    const Adsr amp{0.006, 0.3, 0.78, 0.05};
    const int length = Frames(amp.Length(note.gate));
    std::vector<float> out(length);
    Oscillator pulse;
    Oscillator sawUp(0.31);
    Oscillator sawDown(0.67);
    Svf filter;
    const double detuneDown7 = Cents(-7.0);
    const double detuneUp7 = Cents(7.0);
    for (int n = 0; n < length; ++n) {
        const double t = Time(n);
        // The slide and the vibrato are both factors on the pitch, so they combine in any order.
        // Both saws take their detune from this value and follow the bends with it.
        const double hz = Glide(note.hz, note.fromHz, t, 0.03) * Vibrato(t, 0.2, 0.22, 5.6);
        if (n % 4 == 0) {
            filter.Set(2100.0 + 3600.0 * note.velocity * Math::Exp(-t / 0.12), 1.0);
        }
        const double raw = 0.55 * pulse.Pulse(hz, 0.32) + 0.3 * sawUp.Saw(hz * detuneUp7) +
                           0.3 * sawDown.Saw(hz * detuneDown7);
        out[n] = static_cast<float>(note.velocity * amp.At(t, note.gate) * filter.Low(raw));
    }
    FadeOut(out);
    return out;
}

std::vector<float> DarkLead(const LeadNote& note) {
    const Adsr amp{0.03, 0.6, 0.75, 0.16};
    const int length = Frames(amp.Length(note.gate));
    std::vector<float> out(length);
    Oscillator sawUp(0.5);
    Oscillator sawDown(0.45);
    Oscillator sub(0.2);
    Svf filter;
    const double detuneDown9 = Cents(-9.0);
    const double detuneUp9 = Cents(9.0);
    for (int n = 0; n < length; ++n) {
        const double t = Time(n);
        const double hz = Glide(note.hz, note.fromHz, t, 0.06) * Vibrato(t, 0.3, 0.28, 4.9);
        if (n % 4 == 0) {
            filter.Set(850.0 + 1500.0 * note.velocity * Math::Exp(-t / 0.35), 1.4);
        }
        // The pulse runs an octave below the note and takes its pitch from the same hz, so it
        // slides and wavers with the saws.
        const double raw = 0.45 * sawUp.Saw(hz * detuneUp9) + 0.45 * sawDown.Saw(hz * detuneDown9) +
                           0.2 * sub.Pulse(hz * 0.5, 0.5);
        out[n] = static_cast<float>(note.velocity * amp.At(t, note.gate) * filter.Low(raw));
    }
    FadeOut(out);
    return out;
}

StereoSound Pad(double hz, double gate, int64_t startFrame, Rng& rng, int loopFrames) {
    const Adsr amp{0.35, 1.0, 0.85, 0.4};
    const int length = Frames(amp.Length(gate));
    constexpr std::array<double, 3> kLeftCents{-11.0, 3.0, 14.0};
    constexpr std::array<double, 3> kRightCents{-14.0, -3.0, 11.0};
    StereoSound out{std::vector<float>(length), std::vector<float>(length)};
    // Random starting phases keep the six saws from lining up into a buzz at the onset. Braced
    // lists are evaluated in order, so the left channel takes the first three draws and the right
    // the next three; reordering them changes the rendered pad.
    std::array<Oscillator, 3> left{Oscillator(rng.Uniform()), Oscillator(rng.Uniform()), Oscillator(rng.Uniform())};
    std::array<Oscillator, 3> right{Oscillator(rng.Uniform()), Oscillator(rng.Uniform()), Oscillator(rng.Uniform())};
    std::array<double, 3> leftHz{};
    std::array<double, 3> rightHz{};
    for (size_t i = 0; i < leftHz.size(); ++i) {
        leftHz[i] = hz * Cents(kLeftCents[i]);
        rightHz[i] = hz * Cents(kRightCents[i]);
    }
    Svf filterLeft;
    Svf filterRight;
    for (int n = 0; n < length; ++n) {
        const double t = Time(n);
        // The filter swell follows the position in the loop, not the age of the note, so
        // successive chords share one slow movement that meets itself at the seam. Once a note has
        // opened up, the cutoff is 650 Hz at the seam and 1400 Hz halfway. loopFrames must not be
        // zero.
        const double loopPhase = static_cast<double>((startFrame + n) % loopFrames) / loopFrames;
        const double cutoff = (650.0 + 750.0 * (0.5 - 0.5 * Math::Cos(kTwoPi * loopPhase))) * (0.6 + 0.4 * Attack(t, 0.6));
        if (n % 16 == 0) {
            filterLeft.Set(cutoff, 0.9);
            filterRight.Set(cutoff * 1.04, 0.9);
        }
        double sumLeft = 0.0;
        double sumRight = 0.0;
        for (size_t i = 0; i < left.size(); ++i) {
            sumLeft += left[i].Saw(leftHz[i]);
            sumRight += right[i].Saw(rightHz[i]);
        }
        const double env = amp.At(t, gate) / 3.0;
        out.left[n] = static_cast<float>(env * filterLeft.Low(sumLeft));
        out.right[n] = static_cast<float>(env * filterRight.Low(sumRight));
    }
    FadeOut(out.left);
    FadeOut(out.right);
    return out;
}

std::vector<float> Pluck(double hz, double gate, double velocity) {
    const int length = Frames(gate + 0.5);
    std::vector<float> out(length);
    Oscillator saw(0.5);
    Oscillator square(0.5);
    Svf filter;
    const double detuneUp4 = Cents(4.0);
    for (int n = 0; n < length; ++n) {
        const double t = Time(n);
        if (n % 4 == 0) {
            filter.Set(260.0 + 4300.0 * velocity * Math::Exp(-t / 0.065), 2.6);
        }
        const double raw = 0.6 * saw.Saw(hz) + 0.35 * square.Pulse(hz * detuneUp4, 0.5);
        double env = Attack(t, 0.003) * Math::Exp(-t / 0.2);
        if (t > gate) {
            env *= Math::Exp(-(t - gate) / 0.04);
        }
        out[n] = static_cast<float>(velocity * env * filter.Low(raw));
    }
    FadeOut(out);
    return out;
}

namespace {

// One plucked string: a noise burst circulating in a tuned, lossy delay line.
std::vector<float> PluckedString(double hz, int length, bool muted, double velocity, Rng& rng) {
    const double period = static_cast<double>(kSampleRate) / hz;
    // One trip round the string must last one period. The averaging below delays by half a sample,
    // the line by whole samples, and the allpass by the rest. At 48 kHz and 440 Hz the period is
    // 109.09: 108 in the line, 0.5 and about 0.59. The pitch must be low enough to leave at least
    // one cell.
    const int delay = static_cast<int>(std::floor(period - 0.5));
    const double fraction = period - 0.5 - delay;
    const double allpass = (1.0 - fraction) / (1.0 + fraction);
    std::vector<double> line(delay);
    Svf pick(1800.0 + 3500.0 * velocity, 0.6);
    double mean = 0.0;
    for (double& value : line) {
        value = pick.Low(rng.Bipolar());
        mean += value / delay;
    }
    for (double& value : line) {
        value -= mean;  // a burst with an offset would thump
    }
    // This is the loss per trip, and a string makes hz trips a second, so high strings fade
    // sooner. At 440 Hz an open string keeps about 7 percent after a second, before the averaging
    // takes its share; a muted one is down to 6 percent after 22 trips.
    const double loss = muted ? 0.88 : 0.994;
    std::vector<float> out(length);
    int index = 0;
    double previous = 0.0;
    double apIn = 0.0;
    double apOut = 0.0;
    for (int n = 0; n < length; ++n) {
        const double current = line[index];
        const double averaged = 0.5 * (current + previous);
        previous = current;
        const double tuned = allpass * averaged + apIn - allpass * apOut;
        apIn = averaged;
        apOut = tuned;
        // Writing back to the cell just read makes the sample return after exactly one length of
        // the line. The output uses the value from before this filtering.
        line[index] = tuned * loss;
        out[n] = static_cast<float>(current * Attack(Time(n), 0.0008));
        if (++index == delay) {
            index = 0;
        }
    }
    return out;
}

}  // namespace

std::vector<float> GuitarStroke(const std::vector<double>& chordHz, double gate, double velocity, bool muted,
                                bool downStroke, Rng& rng) {
    const double ringSeconds = muted ? 0.09 : gate + 0.25;
    const int spread = Frames(muted ? 0.004 : 0.007);
    const int stringCount = static_cast<int>(chordHz.size());
    // The extra room covers the delayed strings. The last one starts at spread * (stringCount -
    // 1), so length - offset below stays positive and the sum cannot run past the end of strum.
    const int length = Frames(ringSeconds) + spread * stringCount;
    std::vector<double> strum(length, 0.0);
    for (int s = 0; s < stringCount; ++s) {
        // A down stroke sounds the strings in list order and an up stroke in reverse. The strings
        // are still generated in list order, so direction does not change which random burst each
        // one gets.
        const int order = downStroke ? s : stringCount - 1 - s;
        const int offset = order * spread;
        const std::vector<float> string = PluckedString(chordHz[s], length - offset, muted, velocity, rng);
        for (size_t i = 0; i < string.size(); ++i) {
            strum[offset + i] += string[i];
        }
    }
    std::vector<float> out(length);
    Svf wah;
    Svf scratch(2500.0, 0.8);
    Svf body(160.0, 0.7);
    for (int n = 0; n < length; ++n) {
        const double t = Time(n);
        // This curve peaks at about 0.62 after 35 ms, and the factor 1.6 below brings that close
        // to 1. The wah therefore sweeps from 480 Hz to about 2000 Hz and back.
        const double open = (1.0 - Math::Exp(-t / 0.018)) * Math::Exp(-t / 0.11);
        if (n % 8 == 0) {
            wah.Set(480.0 * Math::Pow(4.2, open * 1.6), 2.2);
        }
        // Both the band and the low output are needed, so Process is called once. Calling Band and
        // Low separately would advance the filter twice per sample.
        const Svf::Output shaped = wah.Process(strum[n]);
        double env = Attack(t, 0.001);
        if (muted) {
            env *= Math::Exp(-t / 0.03);
        } else if (t > gate) {
            env *= Math::Exp(-(t - gate) / 0.035);
        }
        // Muted strokes add a short burst of pick noise after the wah, so the sweep does not
        // colour it. They also draw from rng on every sample, which open strokes do not.
        const double chk = muted ? scratch.Band(rng.Bipolar()) * Attack(t, 0.001) * Math::Exp(-t / 0.01) * 0.35 : 0.0;
        out[n] = static_cast<float>(velocity * env * body.High(1.3 * shaped.band + 0.25 * shaped.low + chk));
    }
    FadeOut(out);
    return out;
}

std::vector<float> Zap(double hz, double velocity) {
    const int length = Frames(0.9);
    std::vector<float> out(length);
    Oscillator tone;
    Oscillator edge(0.25);
    for (int n = 0; n < length; ++n) {
        const double t = Time(n);
        // The pitch starts at four times hz, two octaves up, and drops fast: a 440 Hz zap begins
        // at 1760 Hz and is near 926 Hz after 35 ms.
        const double pitch = hz * (1.0 + 3.0 * Math::Exp(-t / 0.035));
        const double env = Attack(t, 0.001) * Math::Exp(-t / 0.11);
        out[n] = static_cast<float>(velocity * env * (tone.Sine(pitch) + 0.12 * edge.Pulse(pitch, 0.5)));
    }
    FadeOut(out);
    return out;
}

std::vector<float> Ping(double hz, double velocity) {
    const int length = Frames(3.0);
    std::vector<float> out(length);
    Oscillator tone;
    Oscillator glass(0.1);
    for (int n = 0; n < length; ++n) {
        const double t = Time(n);
        const double env = Attack(t, 0.002) * Math::Exp(-t / 0.4);
        // The ratio 2.76 is not a whole number, which gives the glassy, bell-like edge. The
        // overtone is also multiplied by env, so it dies faster than its own constant suggests.
        const double overtone = 0.22 * glass.Sine(hz * 2.76) * Math::Exp(-t / 0.09);
        out[n] = static_cast<float>(velocity * env * (tone.Sine(hz) + overtone));
    }
    FadeOut(out);
    return out;
}

std::vector<float> Riser(double seconds, double fromHz, Rng& rng) {
    const int length = Frames(seconds);
    std::vector<float> out(length);
    Svf sweep;
    Svf toneFilter;
    Oscillator toneUp;
    Oscillator toneDown(0.5);
    const double detuneDown8 = Cents(-8.0);
    const double detuneUp8 = Cents(8.0);
    for (int n = 0; n < length; ++n) {
        const double x = static_cast<double>(n) / length;
        if (n % 8 == 0) {
            // Squaring x holds the rise back for the end. Halfway through, the noise cutoff is
            // only about 575 Hz on its way to 7000, the tone has climbed half an octave of its
            // two, and the level is a quarter.
            sweep.Set(250.0 * Math::Pow(28.0, x * x), 1.2 + 2.5 * x);
            toneFilter.Set(400.0 + 5000.0 * x * x, 0.9);
        }
        const double hz = fromHz * Math::Pow(4.0, x * x);
        const double noise = sweep.Band(rng.Bipolar()) * 1.4;
        const double tone = toneFilter.Low(0.5 * (toneUp.Saw(hz * detuneUp8) + toneDown.Saw(hz * detuneDown8)));
        out[n] = static_cast<float>(x * x * (noise + 0.35 * tone) * Attack(Time(n), 0.05));
    }
    // The riser is loudest at its last sample, so it needs this brief fade to stop without a click
    // while still ending abruptly.
    FadeOut(out, 0.006);
    return out;
}

std::vector<float> Impact(Rng& rng) {
    const int length = Frames(4.0);
    std::vector<float> out(length);
    Oscillator boom;
    Svf crack(1400.0, 0.7);
    for (int n = 0; n < length; ++n) {
        const double t = Time(n);
        const double hz = 36.0 + 60.0 * Math::Exp(-t / 0.07);
        const double body = Math::Tanh(1.5 * boom.Sine(hz)) * Math::Exp(-t / 0.4);
        const double noise = crack.Low(rng.Bipolar()) * Math::Exp(-t / 0.12) * 0.7;
        out[n] = static_cast<float>(Attack(t, 0.001) * (body + noise));
    }
    FadeOut(out);
    return out;
}

std::vector<float> ReverseCymbal(double seconds, Rng& rng) {
    const int length = Frames(seconds);
    std::vector<float> out(length);
    Svf shimmer(7500.0, 0.8);
    Svf lowCut(3500.0, 0.7);
    for (int n = 0; n < length; ++n) {
        // The envelope is measured back from the end, which makes it a decay played in reverse. A
        // two second cymbal starts near 1 percent and swells to nearly full level at the last
        // sample.
        const double remaining = Time(length - n);
        const double env = Math::Exp(-remaining / 0.45) * Attack(Time(n), 0.02);
        out[n] = static_cast<float>(env * lowCut.High(shimmer.Band(rng.Bipolar())) * 2.0);
    }
    FadeOut(out, 0.003);
    return out;
}

std::vector<float> Scratch(const std::vector<float>& record, const ScratchMove& move) {
    const int length = Frames(move.seconds);
    std::vector<float> out(length);
    Svf rumble(160.0, 0.7);
    Svf rumbleAgain(160.0, 0.7);
    Svf hiss(6500.0, 0.7);
    // Interpolation reads index + 1, so the last usable index is size - 2. The record needs at
    // least two samples, since std::clamp requires its upper bound not to be below the lower.
    const int last = static_cast<int>(record.size()) - 2;
    for (int n = 0; n < length; ++n) {
        const double x = static_cast<double>(n) / length;
        const double stroke = Math::Sin(kPi * x);
        // The squared sine goes from 0 to 1 and back, so the record is pushed forward for the
        // first half and pulled back, playing in reverse, for the second. The speed is zero at
        // both ends and at the turn.
        const double position = (move.recordStart + move.travelSeconds * stroke * stroke) * kSampleRate;
        const int index = std::clamp(static_cast<int>(position), 0, last);
        // A position beyond the record would give a large fraction; the clamp holds the final
        // sample instead of extrapolating.
        const double fraction = std::clamp(position - index, 0.0, 1.0);
        const double sample = record[index] * (1.0 - fraction) + record[index + 1] * fraction;
        double fader = Attack(Time(n), 0.002) * Attack(Time(length - n), 0.002);
        if (move.cuts > 0) {
            // Each cut is an open slot followed by a silent one. Four cuts make eight slots, so
            // sound passes for x from 0 to 0.125, stops until 0.25, and so on. The edge below is
            // the time in seconds to the nearest slot boundary, which ramps the open slots at both
            // ends.
            const double slot = x * move.cuts * 2.0;
            const double within = slot - std::floor(slot);
            const double edge = std::min(within, 1.0 - within) * move.seconds / (move.cuts * 2.0);
            fader *= static_cast<int>(slot) % 2 == 0 ? Attack(edge, 0.0015) : 0.0;
        }
        // Near the turn the read position almost stands still and the output hangs at one value.
        // The two high-passes in series remove that offset and the slow rumble around it.
        out[n] = static_cast<float>(fader * hiss.Low(rumbleAgain.High(rumble.High(sample))));
    }
    FadeOut(out);
    return out;
}

}  // namespace Tools::SoundGen::Synths
