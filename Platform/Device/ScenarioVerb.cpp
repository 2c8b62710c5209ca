/*
 * Turns a table of sub-steps into one scenario command and reads the arguments such steps take.
 * RegisterVerb shares the table between the command's check and run closures, and both go through
 * CheckSub, which finds the sub-step and validates its arguments before run hands them on. The
 * Need functions wrap the plain readers into error texts; throughout, an empty Result means
 * nothing went wrong.
 */
#include "Platform/Device/ScenarioVerb.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include <fmt/format.h>

namespace Platform::Scenario {
namespace {

// The first argument picks the sub-step and only the rest is counted: with `fill`, `banner`,
// `0.5`, two are held against minArgs and maxArgs. The count is tested before step.check, so a
// check can index its first minArgs arguments without testing the size. `*found` is set only on
// success.
Result CheckSub(const std::map<std::string, SubStep>& steps, const std::string& verb, const Args& args, const SubStep** found) {
    std::string known;
    for (const auto& [name, step] : steps) known += (known.empty() ? "" : ", ") + name;
    if (args.empty()) return fmt::format("\"{}\" needs one of: {}", verb, known);
    auto it = steps.find(args[0]);
    if (it == steps.end()) return fmt::format("\"{} {}\" is not a step; \"{}\" takes: {}", verb, args[0], verb, known);
    const SubStep& step = it->second;
    Args rest(args.begin() + 1, args.end());
    if (rest.size() < step.minArgs || rest.size() > step.maxArgs) return fmt::format("usage: {}", step.usage);
    if (step.check)
        if (auto e = step.check(rest)) return fmt::format("{} (usage: {})", *e, step.usage);
    *found = &step;
    return std::nullopt;
}

}  // namespace

void RegisterVerb(Engine::ScenarioCommands& commands, Device& device, const std::string& verb,
                  std::map<std::string, SubStep> steps) {
    // Both closures hold this map, so it lives as long as either of them, and the pointer CheckSub
    // hands back stays valid through the run.
    auto shared = std::make_shared<const std::map<std::string, SubStep>>(std::move(steps));
    std::string usage;
    for (const auto& [name, step] : *shared) usage += (usage.empty() ? "" : " | ") + step.usage;
    Engine::ScenarioCommand command;
    command.usage = usage;
    command.check = [shared, verb](const Args& args) -> Result {
        const SubStep* step = nullptr;
        return CheckSub(*shared, verb, args, &step);
    };
    // The runner checked the arguments when it read the scenario; checking again costs nothing
    // and keeps a command that is run directly from acting on bad arguments.
    command.run = [shared, verb, &device](const Args& args) -> Result {
        const SubStep* step = nullptr;
        if (auto e = CheckSub(*shared, verb, args, &step)) return e;
        // Unlike check, run is called without testing that it is set, so a sub-step has to provide
        // it.
        return step->run(device, Args(args.begin() + 1, args.end()));
    };
    commands.Register(verb, std::move(command));
}

std::optional<double> Number(const std::string& text) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text has to parse: `0.5s` stops at the s and is refused, and so are `inf` and
    // `nan`, which from_chars itself accepts.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<bool> YesNo(const std::string& text) {
    if (text == "yes") return true;
    if (text == "no") return false;
    return std::nullopt;
}

std::string List(std::span<const std::string_view> names) {
    std::string s;
    for (auto n : names) s += (s.empty() ? "" : ", ") + std::string(n);
    return s;
}

bool In(std::span<const std::string_view> names, const std::string& value) {
    return std::find(names.begin(), names.end(), value) != names.end();
}

Result NeedNumber(const std::string& text, double low, double high, const char* what) {
    auto v = Number(text);
    if (!v || *v < low || *v > high) return fmt::format("{} must be a number from {} to {}, not \"{}\"", what, low, high, text);
    return std::nullopt;
}

Result NeedYesNo(const std::string& text) {
    // Tests whether there is an answer, not which one, so `no` passes.
    if (!YesNo(text)) return fmt::format("expected yes or no, not \"{}\"", text);
    return std::nullopt;
}

Result NeedOneOf(const std::string& text, std::span<const std::string_view> names, const char* what) {
    if (!In(names, text)) return fmt::format("{} must be one of {}, not \"{}\"", what, List(names), text);
    return std::nullopt;
}

}  // namespace Platform::Scenario
