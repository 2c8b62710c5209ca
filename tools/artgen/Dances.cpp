#include "tools/artgen/Dances.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "tools/artgen/Character.h"

namespace Tools::ArtGen {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kHalfBeats = kBeatsPerLoop * 2;

// Where the character is at one half beat of its dance.
struct Pose {
    double x = 0, y = 0;  // canvas units, y up
    double rotation = 0;  // degrees, anticlockwise
    double sx = 1, sy = 1;
    int picture = 0;
};

// Four decimals, divided back by a power of ten so that the JSON shows them as written.
double Round(double v) {
    const double r = std::round(v * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r;  // never "-0"
}

// A triangle wave of `periodBeats` through the loop: -1 at beat 0, +1 half a period later.
double Triangle(double beat, double periodBeats) {
    const double phase = std::fmod(beat, periodBeats) / periodBeats;  // 0..1
    return phase < 0.5 ? -1 + 4 * phase : 3 - 4 * phase;
}

// One half beat (0..15) of a character's dance. `hop` and `sway` scale the moves: the night
// theme grooves lower and sways wider than the sunny one.
Pose DanceAt(const Character& c, int half, double hop, double sway) {
    const int beat = half / 2;
    const bool on = half % 2 == 0;
    const bool even = beat % 2 == 0;
    const double time = half / 2.0;  // in beats
    Pose p;
    switch (c.group) {
    case Group::Beats:
        switch (c.place) {
        case 0:  // kick on the odd beats of the bar (1 and 3), clap or snare on 2 and 4
            if (on) {
                p.sx = even ? 1.14 : 1.08;
                p.sy = even ? 0.84 : 0.9;
                p.picture = even ? 1 : 2;
            } else {
                p.y = 18 * hop;
                p.sx = 0.95;
                p.sy = 1.06;
            }
            break;
        case 1:  // hats tick every half beat, the beat a little harder
            if (on) {
                p.sx = 1.07;
                p.sy = 0.91;
                p.rotation = (even ? -3 : 3) * sway;
                p.picture = 1;
            } else {
                p.y = 6 * hop;
                p.sx = 1.02;
                p.sy = 0.97;
                p.picture = 2;
            }
            break;
        default:  // hand drums shuffle from side to side
            if (on) {
                p.x = (even ? -12 : 12) * sway;
                p.rotation = (even ? -5 : 5) * sway;
                p.sx = 1.1;
                p.sy = 0.88;
                p.picture = even ? 1 : 2;
            } else {
                p.y = 14 * hop;
                p.sx = 0.96;
                p.sy = 1.05;
            }
            break;
        }
        break;
    case Group::BassFx:
        switch (c.place) {
        case 0:  // bass digs into the off-beat, leaning into each one in turn
            if (on) {
                p.y = 10 * hop;
                p.sx = 0.97;
                p.sy = 1.04;
            } else {
                p.sx = 1.1;
                p.sy = 0.88;
                p.rotation = (even ? -6 : 6) * sway;
                p.picture = beat < 4 ? 1 : 2;
            }
            break;
        case 1:  // effects jump up on the beat and land on the off-beat
            if (on) {
                p.y = 24 * hop;
                p.sx = 0.92;
                p.sy = 1.1;
                p.picture = 1;
            } else {
                p.sx = 1.12;
                p.sy = 0.86;
                p.picture = 2;
            }
            break;
        default:  // a wiggle to each side on the off-beats
            if (on) {
                p.y = 6 * hop;
                p.sx = 0.98;
                p.sy = 1.03;
            } else {
                p.x = (even ? -12 : 12) * sway;
                p.rotation = (even ? -8 : 8) * sway;
                p.sx = 1.08;
                p.sy = 0.9;
                p.picture = even ? 1 : 2;
            }
            break;
        }
        break;
    case Group::Melody: {
        // A nod down on every beat.
        p.y = (on ? -8 : 4) * hop;
        p.sx = on ? 1.04 : 0.99;
        p.sy = on ? 0.95 : 1.02;
        switch (c.place) {
        case 0:  // sways across two beats, the hands taking turns
            p.rotation = on ? (even ? -4 : 4) * sway : 0;
            p.picture = even ? 1 : 2;
            break;
        case 1:  // a wide sway over each half bar
            p.rotation = 8 * sway * Triangle(time, 4);
            p.picture = beat % 4 < 2 ? 1 : 2;
            break;
        default:  // strums down on the beat and up on the off-beat
            p.rotation = (on ? -3 : 3) * sway;
            p.picture = on ? 1 : 2;
            break;
        }
        break;
    }
    case Group::Voice: {
        // One sway per bar: leaning left on the first beat of bar one, right on that of bar
        // two; breathing out in the middle of each bar.
        const double lean = Triangle(time, 8);
        p.rotation = 6 * sway * lean;
        p.x = 10 * sway * lean;
        const double breath = (Triangle(time, 4) + 1) / 2;
        p.sx = 1 - 0.03 * breath;
        p.sy = 1 + 0.05 * breath;
        static const int kChoir[kBeatsPerLoop] = {1, 1, 2, 2, 1, 1, 2, 0};
        static const int kChant[kBeatsPerLoop] = {0, 2, 0, 1, 0, 2, 0, 1};
        static const int kSinger[kBeatsPerLoop] = {1, 1, 2, 2, 1, 1, 2, 2};
        switch (c.place) {
        case 0: p.picture = kChoir[beat]; break;
        case 1:  // the chant jumps with a fist in the air on the last beat of each bar
            p.picture = kChant[beat];
            if (beat % 4 == 3 && on) p.y = 16 * hop;
            break;
        default: p.picture = kSinger[beat]; break;
        }
        break;
    }
    }
    return p;
}

using Json = nlohmann::ordered_json;

Json Key(double time, Json value) { return Json{{"time", Round(time)}, {"value", std::move(value)}}; }

Json Curve(const char* property, Json keys) { return Json{{"path", ""}, {"property", property}, {"keys", std::move(keys)}}; }

// The four curves of a looping state sampled at `times`, the last of which is the state's
// length and repeats the first pose, so the loop closes without a jump.
Json Curves(const std::vector<double>& times, const std::vector<Pose>& poses, const std::vector<std::string>& pictures) {
    Json position = Json::array(), rotation = Json::array(), scale = Json::array(), sprite = Json::array();
    int shown = -1;
    for (size_t i = 0; i < times.size(); ++i) {
        const Pose& p = poses[i];
        position.push_back(Key(times[i], Json::array({Round(p.x), Round(p.y)})));
        rotation.push_back(Key(times[i], Round(p.rotation)));
        scale.push_back(Key(times[i], Json::array({Round(p.sx), Round(p.sy)})));
        // Pictures step from key to key: a key only where the picture changes.
        if (i + 1 < times.size() && p.picture != shown) {
            sprite.push_back(Key(times[i], pictures[static_cast<size_t>(p.picture)]));
            shown = p.picture;
        }
    }
    return Json::array({Curve("sprite", std::move(sprite)), Curve("position", std::move(position)), Curve("rotation", std::move(rotation)),
                        Curve("scale", std::move(scale))});
}

}  // namespace

Json DanceController(const Theme& theme, const Character& character, const std::string& picturePrefix) {
    const double hop = theme.look == Look::Sunny ? 1.0 : 0.75;
    const double sway = theme.look == Look::Sunny ? 1.0 : 1.25;
    std::vector<double> times;
    std::vector<Pose> poses;
    for (int half = 0; half <= kHalfBeats; ++half) {
        times.push_back(half * kBeatSeconds / 2);
        poses.push_back(DanceAt(character, half % kHalfBeats, hop, sway));
    }
    std::vector<std::string> pictures;
    for (int pose = 0; pose < kPoses; ++pose) pictures.push_back(picturePrefix + std::to_string(pose));
    return Json{{"name", character.id},
                {"states", Json::array({Json{{"name", "Anim"}, {"length", kLoopSeconds}, {"loop", true}, {"curves", Curves(times, poses, pictures)}}})}};
}

Json IdleController(const Theme& theme, int slot, const std::string& emptyPicture) {
    // Seven different breaths, each started at its own point of the breath, so that no two
    // slots rise and fall together however long the row waits.
    static const double kLengths[kStageSlots] = {2.6, 3.35, 4.1, 3.1, 3.85, 2.85, 3.6};
    const double length = kLengths[slot % kStageSlots];
    const double phase = 2 * kPi * slot / kStageSlots;
    const double depth = theme.look == Look::Sunny ? 1.0 : 0.8;
    constexpr int kSteps = 8;
    std::vector<double> times;
    std::vector<Pose> poses;
    for (int k = 0; k <= kSteps; ++k) {
        const double breath = (1 - std::cos(2 * kPi * (k % kSteps) / kSteps + phase)) / 2;  // 0 out .. 1 in
        Pose p;
        p.sx = 1 - 0.012 * depth * breath;
        p.sy = 1 + 0.03 * depth * breath;
        p.y = 2 * depth * breath;
        times.push_back(length * k / kSteps);
        poses.push_back(p);
    }
    return Json{{"name", "Idle" + theme.id + "_" + std::to_string(slot)},
                {"states", Json::array({Json{{"name", "Idle"}, {"length", length}, {"loop", true}, {"curves", Curves(times, poses, {emptyPicture})}}})}};
}

}  // namespace Tools::ArtGen
