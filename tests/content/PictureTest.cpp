// The content's pictures as the game draws them (rasterised by the engine's picture loader):
// every one loads at the size its place expects, the twelve characters of a theme look
// different from each other, and the lobby's backgrounds tile without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ContentWorld.h"
#include "Engine/Core/Sprite.h"
#include "Engine/Render/ImageLoader.h"
#include "Engine/Render/Texture.h"
#include "Game/Scriptable/ThemeDataSO.h"
#include "content/Preview/ArtPaths.h"

namespace Testing {
namespace {

using Content::ArtPaths::kChapters;

struct Size {
    float width, height;
};

void ExpectSprite(const std::string& path, Size size) {
    SCOPED_TRACE(path);
    const auto sprite = Engine::Resources::Load<Engine::Sprite>(path);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width, size.width);
    EXPECT_EQ(sprite->height, size.height);
}

TEST(ContentPictures, EveryPictureLoadsAtTheSizeItsPlaceExpects) {
    ContentWorld world;
    const Size character{300, 360}, stage{1080, 1920}, tile{512, 512}, panel{760, 1000}, icon{160, 160};
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        ExpectSprite(Content::ArtPaths::StageBackground(chapter), stage);
        ExpectSprite(Content::ArtPaths::LobbyTile(chapter), tile);
        ExpectSprite(Content::ArtPaths::ChapterPanel(chapter), panel);
        ExpectSprite(Content::ArtPaths::EmptyCharacter(chapter), character);
    }
    for (int place = 0; place < Content::ArtPaths::kTrayPlaces; ++place) ExpectSprite(Content::ArtPaths::TrayIcon(place), icon);
    ExpectSprite(Content::ArtPaths::kMuteIcon, {128, 128});

    // Every frame a dance shows has the character's own box, so a swap never jumps.
    const auto catalogue = Engine::Resources::Load<Game::Scriptable::ThemeDataSO>(Content::ArtPaths::kThemeCatalogue);
    ASSERT_NE(catalogue, nullptr) << ::testing::PrintToString(world.Errors());
    for (const auto& theme : catalogue->listThemeData)
        for (const auto& sound : theme.musicData->listMusicData) {
            SCOPED_TRACE(sound.id);
            ExpectSprite(sound.iconCharacter->name, character);
            for (const auto& curve : sound.animatorController->defaultState().curves)
                for (const auto& key : curve.keys)
                    if (key.sprite) ExpectSprite(key.sprite->name, character);
        }
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

// --- rasterised pixels ---------------------------------------------------------------------

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    // Colour premultiplied by coverage, so transparent pixels of any colour are alike.
    double Channel(int x, int y, int c) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return c == 3 ? rgba[i + 3] : rgba[i + static_cast<size_t>(c)] * (rgba[i + 3] / 255.0);
    }
    // Distance in RGBA between two pixels, premultiplied; 0 to 510.
    double Difference(const Pixels& other, int x, int y, int ox, int oy) const {
        double d = 0;
        for (int c = 0; c < 4; ++c) d += std::pow(Channel(x, y, c) - other.Channel(ox, oy, c), 2);
        return std::sqrt(d);
    }
};

Pixels Rasterise(const std::filesystem::path& svg) {
    const auto texture = Engine::Render::ImageLoader::Load(svg.string());
    EXPECT_NE(texture, nullptr) << svg;
    if (!texture) return {};
    const auto buffer = texture->CopyPixels();
    return {buffer.width, buffer.height, buffer.rgba};
}

// The share of pixels that differ clearly (as a red from a pink) between two pictures of one
// size.
double ShareDifferent(const Pixels& a, const Pixels& b) {
    int differ = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.Difference(b, x, y, x, y) > 60) ++differ;
    return static_cast<double>(differ) / (a.width * a.height);
}

TEST(ContentPictures, TheTwelveCharactersOfAThemeLookDifferent) {
    ContentWorld world;
    const auto catalogue = Engine::Resources::Load<Game::Scriptable::ThemeDataSO>(Content::ArtPaths::kThemeCatalogue);
    ASSERT_NE(catalogue, nullptr) << ::testing::PrintToString(world.Errors());
    for (const auto& theme : catalogue->listThemeData) {
        const auto& sounds = theme.musicData->listMusicData;
        std::vector<Pixels> pictures;
        for (const auto& sound : sounds) pictures.push_back(Rasterise(sound.iconCharacter->file));
        for (size_t a = 0; a < pictures.size(); ++a)
            for (size_t b = a + 1; b < pictures.size(); ++b) {
                ASSERT_EQ(pictures[a].width, pictures[b].width);
                // Characters of one group share a body; they still differ in a good part of
                // the picture (colour, headwear, eyes, what they hold).
                EXPECT_GT(ShareDifferent(pictures[a], pictures[b]), 0.08) << sounds[a].id << " and " << sounds[b].id << " look alike";
            }
    }
}

// How much a picture jumps where it meets a copy of itself across (or down), against how much
// it changes between the columns (or rows) next to that edge: a seam is a jump that its
// neighbours do not have. Near 1 for a seamless tile.
double SeamRatio(const Pixels& p, bool across) {
    const int n = across ? p.width : p.height, m = across ? p.height : p.width;
    // The change from line i to line j (columns when across), summed along the edge.
    auto jump = [&](int i, int j) {
        double sum = 0;
        for (int k = 0; k < m; ++k) sum += across ? p.Difference(p, i, k, j, k) : p.Difference(p, k, i, k, j);
        return sum / m;
    };
    constexpr int kNeighbours = 8;
    double near = 0;
    for (int i = 0; i < kNeighbours; ++i) near += jump(i, i + 1) + jump(n - 2 - i, n - 1 - i);
    near /= 2 * kNeighbours;
    return jump(n - 1, 0) / std::max(near, 0.5);
}

TEST(ContentPictures, LobbyBackgroundsTileWithoutASeam) {
    ContentWorld world;
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        const Pixels tile = Rasterise(AuthoredResources() / (Content::ArtPaths::LobbyTile(chapter) + ".svg"));
        EXPECT_LT(SeamRatio(tile, true), 3.0);
        EXPECT_LT(SeamRatio(tile, false), 3.0);
    }
    // The measure tells a tile from a picture that does not tile: the stage's sky does not
    // meet its floor.
    const Pixels stage = Rasterise(AuthoredResources() / (Content::ArtPaths::StageBackground(1) + ".svg"));
    EXPECT_GT(SeamRatio(stage, false), 10.0);
}

}  // namespace
}  // namespace Testing
