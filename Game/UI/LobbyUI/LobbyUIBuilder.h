// Builds the lobby screen from code, for content and tests: the layout of the 1080 × 1920
// portrait canvas with every object named after the class or field it carries, and every
// binding (the play buttons, the arrows, the tutorial and settings buttons, the carousel's
// panel-centred event). The art and the catalogue come in a LobbyArt.
//
//   Game::UI::MasterUIBuilder hosts;
//   hosts.AddScreen(LobbyUIBuilder::MakeTemplate(art));   // the first screen of the host
//
// The layout, from the top: the game's name and what to do here; the carousel of the chapter
// panels (Carousel/Content/Chapter1, Chapter2), each with its title on the panel's ribbon and
// its play button on the panel's floor (chapter 2's says a short video comes first), between
// the previous and next arrows; the tutorial and settings buttons; room for the banner. Behind
// it all the chapter's tiled background drifts (BgParallel), the tile of the centred chapter.
// docs/objects.md lists the paths.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Sprite.h"
#include "Game/Scriptable/ThemeDataSO.h"

namespace Game::UI::LobbyUI {

struct LobbyArt {
    // The theme catalogue: chapter N is entry N - 1.
    std::shared_ptr<Scriptable::ThemeDataSO> themes;
    // Per chapter, in chapter order: its panel, its background tile and its name. The lobby
    // offers as many chapters as there are panels.
    std::vector<std::shared_ptr<Engine::Sprite>> panels;
    std::vector<std::shared_ptr<Engine::Sprite>> tiles;
    std::vector<std::string> names;
};

class LobbyUIBuilder {
public:
    // The sizes pictures are drawn at, in canvas units: a chapter panel; one background tile.
    static constexpr Engine::Vec2 kPanel{760, 1000};
    static constexpr Engine::Vec2 kTile{512, 512};
    // The background's drift, in tiles per second.
    static constexpr float kDriftX = 0.025f;
    static constexpr float kDriftY = -0.04f;

    // The lobby as a template named "LobbyUI" (a non-modal screen of the host).
    static Engine::Template MakeTemplate(LobbyArt art);
};

}  // namespace Game::UI::LobbyUI
