// How a partly filled image shows its fill amount.
#pragma once

namespace Engine::Render {

enum class FillMethod {
    Horizontal,  // from the left or the right edge
    Vertical,    // from the bottom or the top edge
    Radial360,   // a sweep around the centre, starting at the middle of one edge
};

// Where the fill starts. Horizontal takes Left or Right, Vertical takes Bottom or Top, Radial360
// takes any of the four.
enum class FillOrigin { Left, Right, Bottom, Top };

}  // namespace Engine::Render
