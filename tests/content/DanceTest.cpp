// The characters' dances and idle breathing, read through the engine's controller loader:
// dances move on the beat of the loops (96 beats per minute: a beat every 0.625 s) with the
// accent where their group's sound has it; every controller loops without a jump and sets all
// of the character's pose, so nothing of the previous controller is left behind; the empty
// characters of a row breathe out of step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ContentWorld.h"
#include "Engine/Anim/AnimatorController.h"
#include "Game/Scriptable/ThemeDataSO.h"
#include "content/Preview/ArtPaths.h"

namespace Testing {
namespace {

using Engine::AnimatedProperty;
using Engine::AnimationCurve;
using Engine::AnimatorController;
using Engine::AnimatorState;

constexpr double kBeat = 0.625;
constexpr double kBar = 4 * kBeat;
constexpr double kTolerance = 0.001;  // 1 ms

bool OnGrid(double time, double step) { return std::abs(time - step * std::round(time / step)) < kTolerance; }

const AnimationCurve* CurveOf(const AnimatorState& state, AnimatedProperty property) {
    for (const AnimationCurve& c : state.curves)
        if (c.path.empty() && c.property == property) return &c;
    return nullptr;
}

// Times of the keys holding the curve's extreme value (its lowest, or its highest) of one
// component: 0 for x (and rotation), 1 for y.
std::vector<double> ExtremeTimes(const AnimationCurve& curve, int component, bool lowest) {
    auto valueOf = [component](const Engine::Keyframe& k) { return component == 0 ? k.value.x : k.value.y; };
    float extreme = valueOf(curve.keys.front());
    for (const auto& k : curve.keys) extreme = lowest ? std::min(extreme, valueOf(k)) : std::max(extreme, valueOf(k));
    std::vector<double> times;
    for (const auto& k : curve.keys)
        if (std::abs(valueOf(k) - extreme) < 1e-6f) times.push_back(k.time);
    return times;
}

// Every curve of a looping state ends where it began, at the state's length, and the state
// sets the whole pose of the character's own object.
void ExpectWholePoseThatLoops(const AnimatorState& state) {
    std::set<AnimatedProperty> properties;
    for (const AnimationCurve& c : state.curves) {
        SCOPED_TRACE(std::string(Engine::ToString(c.property)));
        EXPECT_EQ(c.path, "") << "dances move the character image itself";
        properties.insert(c.property);
        ASSERT_FALSE(c.keys.empty());
        EXPECT_EQ(c.keys.front().time, 0.0);
        if (c.property == AnimatedProperty::Sprite) {
            EXPECT_NE(c.keys.front().sprite, nullptr);
            continue;
        }
        EXPECT_NEAR(c.keys.back().time, state.length, 1e-9);
        const Engine::Vec3 start = c.SampleVector(0), end = c.SampleVector(state.length);
        EXPECT_NEAR(start.x, end.x, 1e-6);
        EXPECT_NEAR(start.y, end.y, 1e-6);
        EXPECT_NEAR(start.z, end.z, 1e-6);
    }
    EXPECT_EQ(properties.size(), 4u) << "sprite, position, rotation and scale";
    EXPECT_TRUE(state.loop);
}

struct Dance {
    std::string id;
    std::string group;
    std::shared_ptr<AnimatorController> controller;
};

// Every sound's dance, with its group from the loops' manifest.
std::vector<Dance> LoadDances(ContentWorld& world) {
    std::map<std::string, std::string> groups;
    const nlohmann::json manifest = SoundManifestJson();
    for (const auto& theme : manifest.at("themes"))
        for (const auto& sound : theme.at("sounds")) groups[sound.at("id").get<std::string>()] = sound.at("group").get<std::string>();
    std::vector<Dance> dances;
    const auto catalogue = Engine::Resources::Load<Game::Scriptable::ThemeDataSO>(Content::ArtPaths::kThemeCatalogue);
    EXPECT_NE(catalogue, nullptr) << ::testing::PrintToString(world.Errors());
    if (!catalogue) return dances;
    for (const auto& theme : catalogue->listThemeData)
        for (const auto& sound : theme.musicData->listMusicData) dances.push_back({sound.id, groups[sound.id], sound.animatorController});
    return dances;
}

TEST(ContentDances, EveryKeyFallsOnTheBeatGrid) {
    ContentWorld world;
    const auto dances = LoadDances(world);
    ASSERT_EQ(dances.size(), 24u);
    for (const Dance& d : dances) {
        SCOPED_TRACE(d.id);
        ASSERT_NE(d.controller, nullptr);
        for (const AnimatorState& state : d.controller->states()) {
            ExpectWholePoseThatLoops(state);
            // Moves turn, and pictures change, on the beats and the off-beats between them
            // (eighth notes), nowhere else.
            for (const AnimationCurve& c : state.curves)
                for (const auto& k : c.keys) EXPECT_TRUE(OnGrid(k.time, kBeat / 2)) << Engine::ToString(c.property) << " key at " << k.time;
        }
    }
}

// Where each group's accent falls, as its sound has it.
TEST(ContentDances, EachGroupAccentsItsOwnPartOfTheBeat) {
    struct Rule {
        std::string group;
        const char* accent;
        std::function<void(const AnimatorState&)> check;
    };
    auto squash = [](const AnimatorState& s) { return CurveOf(s, AnimatedProperty::Scale); };
    const Rule rules[] = {
        {"beats", "squashed on every beat, deepest on a beat",
         [&](const AnimatorState& s) {
             const AnimationCurve* c = squash(s);
             ASSERT_NE(c, nullptr);
             for (int b = 0; b < 8; ++b) EXPECT_LT(c->SampleVector(b * kBeat).y, 1.0f) << "beat " << b;
             for (double t : ExtremeTimes(*c, 1, true)) EXPECT_TRUE(OnGrid(t, kBeat)) << "deepest squash at " << t;
         }},
        {"bass_fx", "squashed on every off-beat, deepest on an off-beat, standing tall on the beats",
         [&](const AnimatorState& s) {
             const AnimationCurve* c = squash(s);
             ASSERT_NE(c, nullptr);
             for (int b = 0; b < 8; ++b) {
                 EXPECT_LT(c->SampleVector((b + 0.5) * kBeat).y, 1.0f) << "off-beat " << b;
                 EXPECT_GE(c->SampleVector(b * kBeat).y, 1.0f) << "beat " << b;
             }
             for (double t : ExtremeTimes(*c, 1, true)) EXPECT_FALSE(OnGrid(t, kBeat)) << "deepest squash on the beat at " << t;
         }},
        {"melody", "nods down on every beat, lowest on a beat",
         [&](const AnimatorState& s) {
             const AnimationCurve* c = CurveOf(s, AnimatedProperty::Position);
             ASSERT_NE(c, nullptr);
             for (int b = 0; b < 8; ++b) EXPECT_LT(c->SampleVector(b * kBeat).y, c->SampleVector((b + 0.5) * kBeat).y) << "beat " << b;
             for (double t : ExtremeTimes(*c, 1, true)) EXPECT_TRUE(OnGrid(t, kBeat)) << "lowest at " << t;
         }},
        {"voice", "sways across each bar, turning at the bar lines",
         [&](const AnimatorState& s) {
             const AnimationCurve* c = CurveOf(s, AnimatedProperty::Rotation);
             ASSERT_NE(c, nullptr);
             const auto left = ExtremeTimes(*c, 0, true), right = ExtremeTimes(*c, 0, false);
             EXPECT_GE(c->SampleVector(right.front()).x - c->SampleVector(left.front()).x, 6.0f) << "a sway you can see";
             for (double t : left) EXPECT_TRUE(OnGrid(t, kBar)) << "leftmost at " << t;
             for (double t : right) EXPECT_TRUE(OnGrid(t, kBar)) << "rightmost at " << t;
         }},
    };
    ContentWorld world;
    const auto dances = LoadDances(world);
    ASSERT_EQ(dances.size(), 24u);
    std::map<std::string, int> checked;
    for (const Dance& d : dances) {
        SCOPED_TRACE(d.id + " (" + d.group + ")");
        const Rule* rule = nullptr;
        for (const Rule& r : rules)
            if (r.group == d.group) rule = &r;
        ASSERT_NE(rule, nullptr) << "a group without a rule";
        SCOPED_TRACE(rule->accent);
        const int anim = d.controller->FindState("Anim");
        ASSERT_GE(anim, 0);
        rule->check(d.controller->states()[static_cast<size_t>(anim)]);
        ++checked[d.group];
    }
    for (const Rule& r : rules) EXPECT_EQ(checked[r.group], 6) << r.group << ": three in each theme";
}

// The seven slots of a chapter each have an idle controller that shows the chapter's empty
// character and breathes gently, and no two slots rise and fall together.
TEST(ContentDances, IdleSlotsBreatheGentlyAndOutOfStep) {
    ContentWorld world;
    for (int chapter = 1; chapter <= Content::ArtPaths::kChapters; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        std::vector<std::vector<float>> breaths;
        for (int slot = 0; slot < Content::ArtPaths::kStageSlots; ++slot) {
            SCOPED_TRACE("slot " + std::to_string(slot));
            const auto idle = Engine::Resources::Load<AnimatorController>(Content::ArtPaths::IdleController(chapter, slot));
            ASSERT_NE(idle, nullptr) << ::testing::PrintToString(world.Errors());
            const AnimatorState& state = idle->defaultState();
            ExpectWholePoseThatLoops(state);
            const AnimationCurve* sprite = CurveOf(state, AnimatedProperty::Sprite);
            ASSERT_NE(sprite, nullptr);
            ASSERT_NE(sprite->keys.front().sprite, nullptr);
            EXPECT_EQ(sprite->keys.front().sprite->name, Content::ArtPaths::EmptyCharacter(chapter));
            const AnimationCurve* scale = CurveOf(state, AnimatedProperty::Scale);
            ASSERT_NE(scale, nullptr);
            // Ten seconds of the loop as it plays from the moment the stage shows.
            std::vector<float> samples;
            for (double t = 0; t < 10; t += 0.05) {
                const float y = scale->SampleVector(std::fmod(t, state.length)).y;
                EXPECT_NEAR(y, 1.0f, 0.05f) << "gentle";
                samples.push_back(y);
            }
            const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
            EXPECT_GT(*high - *low, 0.01f) << "it breathes";
            breaths.push_back(std::move(samples));
        }
        for (size_t a = 0; a < breaths.size(); ++a)
            for (size_t b = a + 1; b < breaths.size(); ++b) {
                float apart = 0;
                for (size_t i = 0; i < breaths[a].size(); ++i) apart = std::max(apart, std::abs(breaths[a][i] - breaths[b][i]));
                EXPECT_GT(apart, 0.005f) << "slots " << a << " and " << b << " breathe in step";
            }
    }
}

}  // namespace
}  // namespace Testing
