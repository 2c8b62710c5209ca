// Scenario files: one step a line, read whole before anything runs. The language is documented
// in docs/scenario.md and kept stable; its words and steps are read by the one registry of
// steps (Engine/Core/ScenarioCommands.h), which holds the runner's own verbs too.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/ScenarioCommands.h"

namespace Host {

using Engine::ScenarioError;
using Engine::SplitWords;

struct ScenarioStep {
    int line = 0;
    std::string text;                // the line as written, without its comment
    std::vector<std::string> words;  // the verb and its arguments, quotes removed
    Engine::ScenarioCall call;       // the registered step the words name, and its arguments
};

struct Scenario {
    std::string file;
    std::vector<ScenarioStep> steps;
};

// Reads a whole scenario; throws ScenarioError naming "file:line" and what was wrong.
Scenario ParseScenario(const std::string& text, const std::string& file, const Engine::ScenarioCommands& steps);
Scenario LoadScenario(const std::string& path, const Engine::ScenarioCommands& steps);

// Numbers as the scenario language writes them (decimal, optionally with an exponent); none
// when the word is not one or does not fit: no infinities, no NaN, no values out of range.
std::optional<double> ParseNumber(const std::string& word);
std::optional<long long> ParseInteger(const std::string& word);

}  // namespace Host
