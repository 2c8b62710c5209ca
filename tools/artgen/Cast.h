// The cast of the game's two themes: for every sound of the stage's tray, in tray order, the
// character that plays it, with what sets it apart from the other eleven of its theme: its
// group's body (drum, speaker box, pear, capsule), its colour, what it wears on its head, its
// eyes, what it holds and the sign on its belly. The sound identifiers and groups are those of
// the generated loops; the content tests hold the two lists together.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/artgen/Colour.h"

namespace Tools::ArtGen {

enum class Group { Beats, BassFx, Melody, Voice };
// The group's name as the sound manifest writes it.
std::string_view GroupKey(Group group);

// Theme 1 is drawn bright and sunny with dark outlines; theme 2 at night, in neon outlines
// that glow.
enum class Look { Sunny, Neon };

enum class Headwear {
    None, Headband, CymbalHat, Flower, Afro, BoltAntennae, HeadphonesCap, Beret, NoteAntenna, BucketHat,
    Curl, Cap, Bun, Headphones, Mohawk, CatEars, RocketFin, RadarDish, CloudHair, StairCrown, StarAntenna,
    Hood, Beanie, SirenLight,
};
enum class Eyes { Round, Shades, ShutterShades, Visor, Stars, Calm, Glasses };
enum class Prop { None, Sticks, Tambourine, Shaker, Record, Guitar, Mic };
enum class Emblem { None, PianoKeys, Bolt, Wave, Stairs, Star, BowTie, Heart, Moon, Note };

struct Character {
    std::string id;    // the sound's identifier
    std::string name;  // the sound's name, for reading this table
    Group group;
    int place;         // 0, 1, 2: the character's place within its group, which picks its dance
    Colour body;
    Colour accent;     // headwear and trimmings
    Colour glow;       // the neon outline; unused in sunny pictures
    Headwear headwear;
    Eyes eyes;
    Prop prop;
    Emblem emblem;
};

struct Theme {
    std::string id;      // "1", "2": chapter order, as in the theme catalogue
    std::string folder;  // "Theme1", "Theme2"
    Look look;
    std::vector<Character> cast;  // twelve, in tray order
};

const std::vector<Theme>& Themes();

}  // namespace Tools::ArtGen
