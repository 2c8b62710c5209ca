/*
 * Two switches without a default map each group to its manifest name and its loudness target.
 */
#include "tools/soundgen/Themes.h"

namespace Tools::SoundGen {

std::string_view GroupKey(Group group) {
    switch (group) {
    case Group::Beats: return "beats";
    case Group::BassFx: return "bass_fx";
    case Group::Melody: return "melody";
    case Group::Voice: return "voice";
    }
    // Reached only for a value outside the four enumerators.
    return "?";
}

double GroupLoudness(Group group) {
    switch (group) {
    case Group::Beats: return -25.0;
    case Group::BassFx: return -26.0;
    case Group::Melody: return -27.0;
    case Group::Voice: return -27.0;
    }
    return -27.0;
}

}  // namespace Tools::SoundGen
