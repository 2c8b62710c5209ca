/*
 * Supplies stateless helpers that work from their arguments and the engine's clock, screen, random
 * source or scene. Both list parsers run through SplitAndParse, which takes the parser for one
 * piece as an argument, and both walkable-point queries end in NavMeshSurface::SamplePosition with
 * the same mask. Two calls leave something behind: DelayFunction a coroutine on its owner,
 * AddTriggersEvents a component on the control's object.
 */
#include "MainGame/Services/Utils/ToolUtils.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Selectable.h"
#include "MainGame/Services/Utils/AndroidBuildVersion.h"
#include "MainGame/Services/Utils/GameLogger.h"
#include "MainGame/Services/Utils/NavMeshSurface.h"

namespace MainGame::Services::Utils {
namespace {

// Both parameters are taken by value so that they live in the coroutine's own frame; references
// would dangle once DelayFunction has returned.
Engine::Routine DelayThenCall(std::function<void()> functionWantDelay, std::optional<float> timeDelay) {
    if (timeDelay) co_await Engine::WaitForSeconds(*timeDelay);
    else co_await Engine::WaitForNextFrame();
    if (functionWantDelay) functionWantDelay();
}

// The sign is written by hand because {:02} counts it in the width: -5 would come out as "-5"
// instead of "-05".
std::string TwoDigits(int64_t value) {
    return value < 0 ? fmt::format("-{:02}", -value) : fmt::format("{:02}", value);
}

std::string_view Trim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

std::optional<int> ParseInt(std::string_view piece) {
    piece = Trim(piece);
    // from_chars takes a leading minus but no plus, so one plus is removed first. "+-5" keeps its
    // plus and is refused instead of being read as -5.
    if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-') piece.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The end check refuses trailing text such as "12a"; the error check covers values that do not
    // fit an int.
    if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view piece) {
    piece = Trim(piece);
    // Only the piece is lowered, so the word passed in must already be lower case.
    auto equalsIgnoringCase = [piece](std::string_view word) {
        if (piece.size() != word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(piece[i])) != word[i]) return false;
        return true;
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    return std::nullopt;
}

template <class T, class Parse>
std::vector<T> SplitAndParse(std::string_view s, char seperator, Parse parse, const char* operation, const char* expected) {
    std::vector<T> out;
    size_t begin = 0;
    // With <= a trailing separator yields one last empty piece, and begin then passes the size and
    // ends the loop. "3,,x,7" split at ',' gives {3, 7} and one error line for x, so an index in
    // the result need not match the position in the text.
    while (begin <= s.size()) {
        size_t end = s.find(seperator, begin);
        if (end == std::string_view::npos) end = s.size();
        const std::string_view piece = s.substr(begin, end - begin);
        if (!piece.empty()) {
            // The condition tests whether a value was parsed, not the value itself, so a parsed
            // False is kept. A piece of spaces alone is not empty and ends in the error line.
            if (auto value = parse(piece)) out.push_back(*value);
            else GameLogger::LogError(fmt::format("{}: \"{}\" in \"{}\" is not {}; it is left out", operation, piece, s, expected));
        }
        begin = end + 1;
    }
    return out;
}

Engine::Vec3 RandomInsideUnitSphere() {
    // Rejection keeps the points uniform over the ball; about half the draws land inside.
    for (;;) {
        const Engine::Vec3 p{Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

}  // namespace

int64_t ToolUtils::GetCurrentUnixTimestampSeconds() {
    const std::chrono::duration<double> now(Engine::Runtime::Current().clock().UnixTimeSeconds());
    // unixTime's offset is zero, so the subtraction leaves the clock's value unchanged.
    return std::chrono::duration_cast<std::chrono::seconds>(now - unixTime.time_since_epoch()).count();
}

bool ToolUtils::IsInternetAvailable() {
    return Engine::Application::internetReachability() != Engine::NetworkReachability::NotReachable;
}

Engine::Coroutine ToolUtils::DelayFunction(Engine::Behaviour& owner, std::function<void()> functionWantDelay,
                                           std::optional<float> timeDelay) {
    return owner.StartCoroutine(DelayThenCall(std::move(functionWantDelay), timeDelay));
}

std::string ToolUtils::ConvertIntToTimeString(int timer, std::string_view seperator, bool isShowHour, bool isShowMinute,
                                              bool isShowSec) {
    const int64_t t = timer;
    std::string text;
    if (isShowHour) {
        text += TwoDigits(t / 3600);
        if (isShowMinute) text += seperator;
    }
    if (isShowMinute) {
        // The hours are taken out first, so hiding them drops them instead of adding them to the
        // minutes: 3725 leaves 125 seconds, hence 2 minutes, and reads "02 : 05" without hours.
        text += TwoDigits(t % 3600 / 60);
        if (isShowSec) text += seperator;
    }
    if (isShowSec) text += TwoDigits(t % 60);
    return text;
}

Engine::Vec3 ToolUtils::GetVectorByRotateVectorWithAngle(Engine::Vec3 vector, float angle, Engine::Vec3 axis) {
    // Squaring in double keeps large float components from overflowing. The check below also
    // returns the vector unchanged for an axis holding NaN or infinity, which could not be scaled
    // to unit length.
    const double length = std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
    if (length == 0 || !std::isfinite(length)) return vector;
    // Rodrigues: v cos θ + (k × v) sin θ + k (k · v)(1 − cos θ), with k the unit axis.
    const double kx = axis.x / length, ky = axis.y / length, kz = axis.z / length;
    const double theta = angle * 3.14159265358979323846 / 180.0;
    const double c = std::cos(theta), s = std::sin(theta);
    const double vx = vector.x, vy = vector.y, vz = vector.z;
    const double dot = kx * vx + ky * vy + kz * vz;
    // The cross product k × v. Turning (1,0,0) by 90 degrees about (0,0,2) gives k = (0,0,1) and a
    // cross product of (0,1,0), which is the result up to rounding.
    const double cx = ky * vz - kz * vy, cy = kz * vx - kx * vz, cz = kx * vy - ky * vx;
    return {static_cast<float>(vx * c + cx * s + kx * dot * (1 - c)),
            static_cast<float>(vy * c + cy * s + ky * dot * (1 - c)),
            static_cast<float>(vz * c + cz * s + kz * dot * (1 - c))};
}

// The radius applies twice, to the random target and to the search around it, so with radius 5 the
// result can lie up to 10 from the origin position. A zero vector may also be a real hit;
// GetClosestPointValidOnNavmesh keeps the two cases apart.
Engine::Vec3 ToolUtils::RandomNavmeshLocation(Engine::Vec3 originPosition, float radius) {
    const Engine::Vec3 target = RandomInsideUnitSphere() * radius + originPosition;
    return NavMeshSurface::SamplePosition(target, radius, kWalkableAreaMask).value_or(Engine::Vec3{});
}

std::optional<Engine::Vec3> ToolUtils::GetClosestPointValidOnNavmesh(Engine::Vec3 position, float radius) {
    return NavMeshSurface::SamplePosition(position, radius, kWalkableAreaMask);
}

// nearbyint follows the current rounding mode, by default ties to even: 428 dpi gives 160.5 and so
// 160, where std::round would give 161.
float ToolUtils::GetBannerHeight() { return std::nearbyint(Engine::Screen::dpi() * 60.0f / 160.0f); }

EventTrigger& ToolUtils::AddTriggersEvents(Engine::Selectable& theSelectable, EventTriggerType eventTriggerType,
                                           std::function<void(Engine::PointerEventData&)> onTriggerAction) {
    // A new component is added on every call, without looking for an earlier one, so repeated
    // calls for one control each get their own trigger. Without an action its list starts empty,
    // for the caller to fill through the returned reference.
    auto& trigger = theSelectable.gameObject().AddComponent<EventTrigger>();
    if (onTriggerAction) trigger.triggers.push_back({eventTriggerType, std::move(onTriggerAction)});
    return trigger;
}

int ToolUtils::GetSDKVersionInt() { return ReadBuildVersionSdkInt(); }

std::vector<int> ToolUtils::SplitStringToArrayInt(std::string_view s, char seperator) {
    return SplitAndParse<int>(s, seperator, ParseInt, "SplitStringToArrayInt", "an integer");
}

std::vector<bool> ToolUtils::SplitStringToArrayBool(std::string_view s, char seperator) {
    return SplitAndParse<bool>(s, seperator, ParseBool, "SplitStringToArrayBool", "True or False");
}

void ToolUtils::SaveEditorAssetData(std::string_view /*folderPath*/) {}

}  // namespace MainGame::Services::Utils
