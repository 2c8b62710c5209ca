// The characters' pictures: one pose of a character in a 300 × 360 box, feet on the bottom
// edge's middle (where the stage's character image has its pivot, so that squashes and sways
// stay on the floor). Pose 0 is the character's own picture; poses 1 and 2 are the frames its
// dance swaps in on the beat. All poses share the body's place, so a swap never jumps.
#pragma once

#include <string>

#include "tools/artgen/Cast.h"
#include "tools/artgen/Svg.h"

namespace Tools::ArtGen {

constexpr double kCharacterWidth = 300;
constexpr double kCharacterHeight = 360;
constexpr int kPoses = 3;

// Draws into `svg` in the character box's units (move and scale it with Svg::Begin).
void DrawCharacter(Svg& svg, Look look, const Character& character, int pose);
// The look of a character slot that holds no sound yet: a dozing see-through stand-in with a
// plus on its belly, asking for a sound.
void DrawEmptyCharacter(Svg& svg, Look look);

std::string CharacterPicture(Look look, const Character& character, int pose);
std::string EmptyCharacterPicture(Look look);

}  // namespace Tools::ArtGen
