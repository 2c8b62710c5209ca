// Small tools the whole frame leans on: the Unix-seconds clock of every stored time stamp, the
// reachability test, the delayed call of screens and ads, and a few conversions.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Routine.h"
#include "Engine/UI/PointerEventData.h"
#include "MainGame/Services/Utils/EventTrigger.h"

namespace Engine {
class Selectable;
}

namespace MainGame::Services::Utils {

class ToolUtils {
public:
    ToolUtils() = delete;

    // 1970-01-01 00:00:00 UTC.
    static constexpr std::chrono::sys_seconds unixTime{};

    // Whole seconds from unixTime to now on the engine's clock, the fraction dropped.
    static int64_t GetCurrentUnixTimestampSeconds();
    // Carrier data and local networks both count; no connection is attempted.
    static bool IsInternetAvailable();
    // Starts a routine on `owner` that waits `timeDelay` seconds of scaled time (or, without
    // one, until the next frame) and then calls the function. The call never happens once the
    // owner's object has been deactivated or destroyed.
    static Engine::Coroutine DelayFunction(Engine::Behaviour& owner, std::function<void()> functionWantDelay,
                                           std::optional<float> timeDelay = std::nullopt);

    // "01 : 02 : 05" for 3725 with the defaults; each part has at least two digits, and a
    // separator follows the hours only when minutes are shown, the minutes only when seconds are.
    static std::string ConvertIntToTimeString(int timer, std::string_view seperator = " : ", bool isShowHour = true,
                                              bool isShowMinute = true, bool isShowSec = true);
    // `vector` rotated by `angle` degrees about `axis` (any length; a zero axis leaves it as is).
    static Engine::Vec3 GetVectorByRotateVectorWithAngle(Engine::Vec3 vector, float angle, Engine::Vec3 axis);
    // The walkable point nearest to a random point within `radius` of the origin, when one lies
    // within `radius` of it; the zero vector otherwise.
    static Engine::Vec3 RandomNavmeshLocation(Engine::Vec3 originPosition, float radius);
    static std::optional<Engine::Vec3> GetClosestPointValidOnNavmesh(Engine::Vec3 position, float radius);
    // dpi × 60 / 160, rounded to the nearest integer, ties to even.
    static float GetBannerHeight();
    // Adds an event trigger to the control's object; with an action, an entry of that type calls it.
    static EventTrigger& AddTriggersEvents(Engine::Selectable& theSelectable, EventTriggerType eventTriggerType,
                                           std::function<void(Engine::PointerEventData&)> onTriggerAction = {});
    // The device OS's API level, from the platform's Android bridge; 0 when it cannot be read.
    static int GetSDKVersionInt();
    // Splits at the separator, drops empty pieces and parses the rest; a piece that does not
    // parse is left out with an error line naming it.
    static std::vector<int> SplitStringToArrayInt(std::string_view s, char seperator);
    // The same for "True"/"False" in any case.
    static std::vector<bool> SplitStringToArrayBool(std::string_view s, char seperator);
    // An editor tool: nothing to do at run time.
    static void SaveEditorAssetData(std::string_view folderPath);

private:
    static constexpr int kWalkableAreaMask = 1;
};

}  // namespace MainGame::Services::Utils
