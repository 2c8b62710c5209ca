// The shape of the stand-ins' scenario verbs: a verb ("ad") made of sub-steps ("fill",
// "close", ...), each with its argument count, a check that runs when the scenario is read,
// and what it does to the device. Also the small readers of step arguments they share.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/ScenarioCommands.h"

namespace Platform {

class Device;

namespace Scenario {

using Args = std::vector<std::string>;
using Result = std::optional<std::string>;  // an error text, or none

struct SubStep {
    std::string usage;  // "ad fill FORMAT RATE"
    size_t minArgs = 0;
    size_t maxArgs = 0;
    std::function<Result(const Args&)> check;  // the arguments after the sub-step's name; none: any
    std::function<Result(Device&, const Args&)> run;
};

// Registers `verb` (one word, or two as in "sdk mediation") whose first argument names one of
// `steps`. The commands act on `device`, which must outlive their use.
void RegisterVerb(Engine::ScenarioCommands& commands, Device& device, const std::string& verb,
                  std::map<std::string, SubStep> steps);

std::optional<double> Number(const std::string& text);
std::optional<bool> YesNo(const std::string& text);
std::string List(std::span<const std::string_view> names);
bool In(std::span<const std::string_view> names, const std::string& value);
Result NeedNumber(const std::string& text, double low, double high, const char* what);
Result NeedYesNo(const std::string& text);
Result NeedOneOf(const std::string& text, std::span<const std::string_view> names, const char* what);

}  // namespace Scenario
}  // namespace Platform
