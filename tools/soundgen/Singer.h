// Formant voice synthesis: a glottal source with vibrato, jitter and breath through five
// cascaded vocal-tract resonances. Sings or shouts one syllable ("ah", "oh", "ee", "hey",
// "doo", ...) on a pitch.
#pragma once

#include <vector>

#include "tools/soundgen/Rng.h"

namespace Tools::SoundGen {

enum class Vowel { A, E, I, O, U };
enum class VoiceType { Bass, Tenor, Alto, Soprano };
// The consonant before the vowel: none, a breathy "h", or a voiced "d".
enum class Onset { None, H, D };

struct Syllable {
    double hz = 220.0;
    double glideFromHz = 0.0;     // > 0: scoops up or down into the pitch
    double fallSemitones = 0.0;   // spoken fall over the held part (shouts)
    double gate = 0.5;            // seconds held
    double attack = 0.04;
    double release = 0.08;        // time constant after the gate
    Vowel vowel = Vowel::A;
    Vowel endVowel = Vowel::A;    // a diphthong glides here...
    double glideStart = 1.0;      // ...starting at this fraction of the gate
    Onset onset = Onset::None;
    double vibratoDepth = 0.25;   // semitones
    double vibratoHz = 5.4;
    double breath = 0.06;
    double brightness = 0.5;      // 0 soft .. 1 shouted
};

class Singer {
public:
    Singer(VoiceType type, Rng rng) : type_(type), rng_(rng) {}

    // Renders the syllable from silence to silence, normalised to a peak of 1.
    std::vector<float> Sing(const Syllable& syllable);

    // Seconds of consonant before the vowel; start the syllable this much early so that its
    // vowel lands on the beat.
    static double LeadIn(const Syllable& syllable) { return syllable.onset == Onset::H ? 0.07 : 0.0; }

private:
    VoiceType type_;
    Rng rng_;
};

}  // namespace Tools::SoundGen
