// The characters' animation controllers, as the engine's controller JSON.
//
// A dance is one state "Anim" exactly as long as the loops (two bars of four beats at 96 beats
// per minute: 5 s), with every key on the half-beat grid, so that a dance started at its
// sound's phase moves with the sound: drums hit on the beats, bass and effects on the
// off-beats, melodies nod on the beats and sway across them, voices sway across the bars. The
// idle controllers breathe, each slot at its own pace, so that a row of empty characters
// never moves in step.
//
// Every controller animates the same four things of the character image (its own object):
// its sprite, position, rotation and scale, so that whatever a previous controller left
// behind is overwritten when the next one is set.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "tools/artgen/Cast.h"

namespace Tools::ArtGen {

constexpr double kBeatSeconds = 0.625;
constexpr int kBeatsPerLoop = 8;
constexpr double kLoopSeconds = kBeatSeconds * kBeatsPerLoop;
constexpr int kStageSlots = 7;

// The dance of a character; its pictures are "<picturePrefix><pose>" as resource paths.
nlohmann::ordered_json DanceController(const Theme& theme, const Character& character, const std::string& picturePrefix);
// The idle breathing of the empty character in slot `slot` (0-based) of a chapter.
nlohmann::ordered_json IdleController(const Theme& theme, int slot, const std::string& emptyPicture);

}  // namespace Tools::ArtGen
