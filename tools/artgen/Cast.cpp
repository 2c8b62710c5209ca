/*
 * Holds the two fixed tables of characters that the drawing code turns into pictures, and hands
 * them out as one shared, read-only list. Themes() builds both tables on its first call and
 * returns the same vector from then on, so references into it stay good while the program runs.
 * The rows are plain data: Character.cpp settles what they look like, choosing the body by group,
 * the dance by prop, group and place, and the lines by look. GroupKey stands apart from the
 * tables.
 */
#include "tools/artgen/Cast.h"

namespace Tools::ArtGen {

std::string_view GroupKey(Group group) {
    // There is no default, so a compiler that warns about unhandled enumerators can point here
    // when a group is added. The return after the switch is reached only by a value that is none
    // of the four.
    switch (group) {
    case Group::Beats: return "beats";
    case Group::BassFx: return "bass_fx";
    case Group::Melody: return "melody";
    case Group::Voice: return "voice";
    }
    return "";
}

namespace {

// A row calls this three times, for body, accent and glow in that order; the three share a type,
// so swapping two still compiles.
constexpr Colour C(uint32_t rgb) { return Colour::Hex(rgb); }

// Groups keep one family of colours in both themes (beats warm reds and pinks, bass and effects
// blues and violets, melodies greens, voices golds), so a player learns them once; within a
// group the three differ in shade, headwear, eyes and what they hold.
Theme Sunny() {
    // Values go by position, in the order of Character's members. The glow is C(0) in these rows
    // because the drawing code takes a character's glow only in the neon look. The place matters
    // to empty-handed characters: t1_zaps, place 1, throws both arms up to 162 degrees in its
    // second frame, while t1_funk_bass, place 0, lifts one to 142 and keeps the other at 40.
    return {"1", "Theme1", Look::Sunny,
            {
                {"t1_kick_clap", "Kick & Clap", Group::Beats, 0, C(0xff4d4d), C(0xffffff), C(0), Headwear::Headband, Eyes::Round, Prop::Sticks, Emblem::None},
                {"t1_hats", "Hi-Hats", Group::Beats, 1, C(0xff9a1f), C(0xffd23f), C(0), Headwear::CymbalHat, Eyes::Shades, Prop::None, Emblem::None},
                {"t1_congas", "Congas", Group::Beats, 2, C(0xff6fae), C(0xfff06a), C(0), Headwear::Flower, Eyes::Round, Prop::Tambourine, Emblem::None},
                {"t1_funk_bass", "Funk Bass", Group::BassFx, 0, C(0x9b5de5), C(0x3a2547), C(0), Headwear::Afro, Eyes::Shades, Prop::None, Emblem::None},
                {"t1_zaps", "Disco Zaps", Group::BassFx, 1, C(0x3a86ff), C(0xffe14d), C(0), Headwear::BoltAntennae, Eyes::Stars, Prop::None, Emblem::None},
                {"t1_scratch", "Record Scratch", Group::BassFx, 2, C(0x4cc9f0), C(0xff4d6d), C(0), Headwear::HeadphonesCap, Eyes::Round, Prop::Record, Emblem::None},
                {"t1_keys", "Electric Piano", Group::Melody, 0, C(0x2ec866), C(0xe63946), C(0), Headwear::Beret, Eyes::Glasses, Prop::None, Emblem::PianoKeys},
                {"t1_lead", "Synth Lead", Group::Melody, 1, C(0x14c4b8), C(0xffd23f), C(0), Headwear::NoteAntenna, Eyes::Round, Prop::None, Emblem::Bolt},
                {"t1_guitar", "Funk Guitar", Group::Melody, 2, C(0xa3d92e), C(0xf4a261), C(0), Headwear::BucketHat, Eyes::Round, Prop::Guitar, Emblem::None},
                {"t1_ah_choir", "Ah Choir", Group::Voice, 0, C(0xffe45c), C(0xe63946), C(0), Headwear::Curl, Eyes::Calm, Prop::None, Emblem::BowTie},
                {"t1_hey_chant", "Hey! Chant", Group::Voice, 1, C(0xffa030), C(0x3a86ff), C(0), Headwear::Cap, Eyes::Round, Prop::None, Emblem::Star},
                {"t1_ee_oh", "Ee-Oh Singer", Group::Voice, 2, C(0xffa98f), C(0x7b3f2a), C(0), Headwear::Bun, Eyes::Round, Prop::Mic, Emblem::Heart},
            }};
}

Theme Neon() {
    // Here the third colour counts: it becomes the outline and the halo. Mohawk, RocketFin,
    // StarAntenna and Hood draw a halo in the glow colour without asking for the look, so they
    // belong in this table.
    return {"2", "Theme2", Look::Neon,
            {
                {"t2_kick_snare", "Kick & Snare", Group::Beats, 0, C(0xc62828), C(0x29e6ff), C(0xff5252), Headwear::Headphones, Eyes::Round, Prop::Sticks, Emblem::None},
                {"t2_hats", "Night Hats", Group::Beats, 1, C(0xd84315), C(0xffd54f), C(0xffab40), Headwear::CymbalHat, Eyes::ShutterShades, Prop::None, Emblem::None},
                {"t2_rim_toms", "Rim & Toms", Group::Beats, 2, C(0xc2185b), C(0xffea00), C(0xff80ab), Headwear::Mohawk, Eyes::Round, Prop::Shaker, Emblem::None},
                {"t2_bass", "Pulse Bass", Group::BassFx, 0, C(0x00838f), C(0x18ffff), C(0x18ffff), Headwear::CatEars, Eyes::Visor, Prop::None, Emblem::None},
                {"t2_riser", "Night Riser", Group::BassFx, 1, C(0x1f4fd0), C(0xff9100), C(0x82b1ff), Headwear::RocketFin, Eyes::Stars, Prop::None, Emblem::None},
                {"t2_sonar", "Sonar Pings", Group::BassFx, 2, C(0x6a1b9a), C(0x64ffda), C(0xea80fc), Headwear::RadarDish, Eyes::Round, Prop::None, Emblem::None},
                {"t2_pad", "Night Pad", Group::Melody, 0, C(0x558b2f), C(0xe0e7ff), C(0xb2ff59), Headwear::CloudHair, Eyes::Calm, Prop::None, Emblem::Wave},
                {"t2_arp", "Arpeggio", Group::Melody, 1, C(0x00a152), C(0xffea00), C(0x69f0ae), Headwear::StairCrown, Eyes::Glasses, Prop::None, Emblem::Stairs},
                {"t2_lead", "Night Lead", Group::Melody, 2, C(0x9e9d24), C(0xff4081), C(0xeeff41), Headwear::StarAntenna, Eyes::Shades, Prop::None, Emblem::Star},
                {"t2_oh_choir", "Oh Choir", Group::Voice, 0, C(0xc79100), C(0xb388ff), C(0xfff59d), Headwear::Hood, Eyes::Calm, Prop::None, Emblem::Moon},
                {"t2_doo_chant", "Doo Chant", Group::Voice, 1, C(0xc26a00), C(0x18ffff), C(0xffd180), Headwear::Beanie, Eyes::Shades, Prop::None, Emblem::Note},
                {"t2_ee_siren", "Ee Siren", Group::Voice, 2, C(0xb5a24a), C(0xff1744), C(0xffffb3), Headwear::SirenLight, Eyes::Round, Prop::Mic, Emblem::None},
            }};
}

}  // namespace

const std::vector<Theme>& Themes() {
    // A function-local static is set up once, even when several threads make the first call. Index
    // 0 is the sunny theme and index 1 the neon one.
    static const std::vector<Theme> themes{Sunny(), Neon()};
    return themes;
}

}  // namespace Tools::ArtGen
