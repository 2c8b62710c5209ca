// The pictures of the application frame's template screens (lobby, win, lose, shop, rating and
// settings): backgrounds, panels, ribbons, buttons in the sizes the screens draw them at, the
// switches and the icons. Each picture has the proportions of the element that shows it, so
// its round corners stay round.
#pragma once

#include "tools/artgen/Output.h"

namespace Tools::ArtGen {

// Adds every picture under "Frame/".
void AddFrameArt(Files& files);

}  // namespace Tools::ArtGen
