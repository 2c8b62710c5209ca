// The interface's one-shots. Soft and short, pitched in C major so that they sit with each
// other, each with a little room around it; every one starts and ends at silence.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/Interface.h"
#include "tools/soundgen/Oscillator.h"
#include "tools/soundgen/PortableMath.h"
#include "tools/soundgen/Reverb.h"
#include "tools/soundgen/Rng.h"
#include "tools/soundgen/Svf.h"
#include "tools/soundgen/Timing.h"

namespace Tools::SoundGen {
namespace {

double Time(int frame) { return static_cast<double>(frame) / kSampleRate; }

// Adds `sound` into `mix` at `seconds`, growing it as needed.
void Place(std::vector<float>& mix, const std::vector<float>& sound, double seconds, double gain) {
    const size_t start = static_cast<size_t>(Frames(seconds));
    if (mix.size() < start + sound.size()) {
        mix.resize(start + sound.size(), 0.0f);
    }
    for (size_t i = 0; i < sound.size(); ++i) {
        mix[start + i] += static_cast<float>(gain * sound[i]);
    }
}

// A bell-like note: a sine with a few quieter partials that die sooner, so that it starts
// bright and rings out round.
std::vector<float> Bell(double hz, double decay, double brightness) {
    const int length = Frames(decay * 7.0);
    std::vector<float> out(length);
    Oscillator fundamental;
    Oscillator second(0.25);
    Oscillator third(0.5);
    for (int n = 0; n < length; ++n) {
        const double t = Time(n);
        const double body = fundamental.Sine(hz) * Math::Exp(-t / decay);
        const double shine = brightness * (0.3 * second.Sine(hz * 2.0) * Math::Exp(-t / (decay * 0.35)) +
                                           0.12 * third.Sine(hz * 3.01) * Math::Exp(-t / (decay * 0.2)));
        out[n] = static_cast<float>(Attack(t, 0.002) * (body + shine));
    }
    FadeOut(out);
    return out;
}

// A sine that glides from `fromHz` to `toHz` (exponentially, over `glide` seconds), shaped
// by a quick rise and an exponential fall.
std::vector<float> Glide(double fromHz, double toHz, double glide, double decay, double octave) {
    const int length = Frames(decay * 7.0 + glide);
    std::vector<float> out(length);
    Oscillator tone;
    Oscillator upper(0.2);
    for (int n = 0; n < length; ++n) {
        const double t = Time(n);
        const double x = t < glide ? t / glide : 1.0;
        const double hz = fromHz * Math::Pow(toHz / fromHz, x * (2.0 - x));
        const double env = Attack(t, 0.006) * (t < glide ? 1.0 : Math::Exp(-(t - glide) / decay));
        out[n] = static_cast<float>(env * (tone.Sine(hz) + octave * upper.Sine(hz * 2.0)));
    }
    FadeOut(out);
    return out;
}

// A mellow held note (a filtered narrow pulse, like a soft reed), with a gentle fall at its end.
std::vector<float> Reed(double hz, double gate, double bendCents) {
    const Adsr amp{0.02, 0.25, 0.7, 0.09};
    const int length = Frames(amp.Length(gate));
    std::vector<float> out(length);
    Oscillator pulse;
    Oscillator sine(0.3);
    Svf filter(1400.0, 0.8);
    for (int n = 0; n < length; ++n) {
        const double t = Time(n);
        const double bend = Cents(bendCents * (t / (gate + 0.1)));
        const double raw = 0.35 * pulse.Pulse(hz * bend, 0.3) + 0.8 * sine.Sine(hz * bend);
        out[n] = static_cast<float>(amp.At(t, gate) * filter.Low(raw));
    }
    FadeOut(out);
    return out;
}

// The dry mono sound in a small room, spread to stereo by the room alone, scaled to `peakDb`
// and ending at silence once the room has died away.
Synths::StereoSound InRoom(const std::vector<float>& dry, double roomLevel, double decaySeconds, double peakDb) {
    Reverb::Settings room;
    room.decaySeconds = decaySeconds;
    room.size = 0.55;
    room.damping = 0.5;
    room.predelaySeconds = 0.008;
    room.lowCutHz = 250.0;
    Reverb reverb(room);
    const int tail = roomLevel > 0.0 ? Frames(decaySeconds * 0.9) : 0;
    const int length = static_cast<int>(dry.size()) + tail;
    Synths::StereoSound out{std::vector<float>(length), std::vector<float>(length)};
    for (int n = 0; n < length; ++n) {
        const double x = n < static_cast<int>(dry.size()) ? dry[n] : 0.0;
        StereoFrame wet{};
        if (roomLevel > 0.0) {
            wet = reverb.Process(StereoFrame{x, x}, n);
        }
        out.left[n] = static_cast<float>(x + roomLevel * wet.left);
        out.right[n] = static_cast<float>(x + roomLevel * wet.right);
    }
    FadeOut(out.left, 0.03);
    FadeOut(out.right, 0.03);
    double largest = 0.0;
    for (const std::vector<float>* side : {&out.left, &out.right}) {
        for (const float s : *side) {
            largest = std::fabs(s) > largest ? std::fabs(s) : largest;
        }
    }
    if (largest > 0.0) {
        const double gain = DbToGain(peakDb) / largest;
        for (std::vector<float>* side : {&out.left, &out.right}) {
            for (float& s : *side) {
                s = static_cast<float>(s * gain);
            }
        }
    }
    return out;
}

// A soft "tock": a short tone falling in pitch with a breath of noise at its front, dark
// enough not to tire the ear after a hundred taps.
std::vector<float> Click() {
    Rng rng = Rng::Named("ui_click");
    const int length = Frames(0.06);
    std::vector<float> out(length);
    Oscillator tone;
    Oscillator upper(0.5);
    Svf noiseFilter(3200.0, 0.7);
    Svf soften(5000.0, 0.6);
    for (int n = 0; n < length; ++n) {
        const double t = Time(n);
        const double hz = 1150.0 + 700.0 * Math::Exp(-t / 0.004);
        const double body = tone.Sine(hz) * Math::Exp(-t / 0.011);
        const double knock = 0.25 * upper.Sine(hz * 2.3) * Math::Exp(-t / 0.004);
        const double breath = 0.18 * noiseFilter.Low(rng.Bipolar()) * Math::Exp(-t / 0.0015);
        out[n] = static_cast<float>(Attack(t, 0.0007) * soften.Low(body + knock + breath));
    }
    FadeOut(out);
    return out;
}

std::vector<float> CountDownTick() {
    const int length = Frames(0.22);
    std::vector<float> out(length);
    Oscillator tone;
    Oscillator wood(0.3);
    const double hz = MidiToHz(84.0);  // C6
    for (int n = 0; n < length; ++n) {
        const double t = Time(n);
        const double body = tone.Sine(hz) * Math::Exp(-t / 0.045);
        const double knock = 0.35 * wood.Sine(hz * 3.93) * Math::Exp(-t / 0.01);
        out[n] = static_cast<float>(Attack(t, 0.001) * (body + knock));
    }
    FadeOut(out);
    return out;
}

std::vector<float> LevelUp() {
    std::vector<float> mix;
    const double notes[] = {72.0, 76.0, 79.0, 84.0};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        Place(mix, Bell(MidiToHz(notes[i]), i == 3 ? 0.28 : 0.14, 0.8), 0.075 * i, i == 3 ? 0.9 : 0.7);
    }
    Place(mix, Bell(MidiToHz(100.0), 0.12, 0.2), 0.3, 0.18);  // a glint of E7 on top
    return mix;
}

std::vector<float> Win() {
    std::vector<float> mix;
    // G4 C5 E5 in quick steps, then the full chord held, with a bell's glint over it.
    const double steps[] = {67.0, 72.0, 76.0};
    for (int i = 0; i < 3; ++i) {
        Place(mix, Reed(MidiToHz(steps[i]), 0.08, 0.0), 0.1 * i, 0.55);
    }
    for (const double note : {72.0, 76.0, 79.0, 84.0}) {
        Place(mix, Reed(MidiToHz(note), 0.55, 0.0), 0.3, 0.32);
    }
    Place(mix, Bell(MidiToHz(96.0), 0.25, 0.5), 0.3, 0.3);
    Place(mix, Bell(MidiToHz(91.0), 0.2, 0.5), 0.42, 0.22);
    return mix;
}

std::vector<float> Lose() {
    std::vector<float> mix;
    // G4, E-flat 4, then D4 sagging a little: sorry, not harsh.
    Place(mix, Reed(MidiToHz(67.0), 0.18, 0.0), 0.0, 0.6);
    Place(mix, Reed(MidiToHz(63.0), 0.18, 0.0), 0.26, 0.6);
    Place(mix, Reed(MidiToHz(62.0), 0.5, -40.0), 0.52, 0.6);
    return mix;
}

std::vector<float> Coin() {
    std::vector<float> mix;
    Place(mix, Bell(MidiToHz(95.0), 0.05, 0.3), 0.0, 0.6);   // B6
    Place(mix, Bell(MidiToHz(100.0), 0.12, 0.3), 0.07, 0.7);  // E7
    return mix;
}

std::vector<float> Blip() { return Glide(MidiToHz(76.0), MidiToHz(76.0), 0.01, 0.04, 0.15); }

}  // namespace

std::vector<InterfaceSound> InterfaceSounds() {
    std::vector<InterfaceSound> sounds;
    auto add = [&sounds](std::string id, std::string name, const std::vector<float>& dry, double room, double decay,
                         double peakDb) {
        sounds.push_back({std::move(id), std::move(name), InRoom(dry, room, decay, peakDb)});
    };
    add("click", "Soft click", Click(), 0.06, 0.25, -14.0);
    add("popup_open", "Popup opens", Glide(MidiToHz(72.0), MidiToHz(79.0), 0.07, 0.06, 0.2), 0.12, 0.4, -15.0);
    add("popup_close", "Popup closes", Glide(MidiToHz(79.0), MidiToHz(72.0), 0.07, 0.05, 0.2), 0.12, 0.4, -16.0);
    add("count_down", "Count-down tick", CountDownTick(), 0.1, 0.35, -14.0);
    add("level_up", "Level up", LevelUp(), 0.25, 0.9, -12.0);
    add("win", "Win", Win(), 0.25, 1.0, -11.0);
    add("lose", "Lose", Lose(), 0.22, 0.9, -13.0);
    add("gold_count", "Coin", Coin(), 0.15, 0.5, -15.0);
    add("blip", "Neutral blip", Blip(), 0.1, 0.35, -16.0);
    return sounds;
}

}  // namespace Tools::SoundGen
