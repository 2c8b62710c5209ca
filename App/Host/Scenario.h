// Scenario files: one step a line, read before anything runs. The language is documented in
// docs/scenario.md and kept stable.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/ScenarioCommands.h"

namespace Host {

class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScenarioStep {
    int line = 0;
    std::string text;               // the line as written, without its comment
    std::vector<std::string> words; // the verb and its arguments, quotes removed
    const Engine::ScenarioCommand* extension = nullptr;  // a verb a module registered
    size_t extensionWords = 0;                           // how many words name that verb
};

struct Scenario {
    std::string file;
    std::vector<ScenarioStep> steps;
};

// Splits a line into words: blanks separate them, double quotes group them (\" and \\ inside
// quotes), '#' outside quotes starts a comment. Throws ScenarioError on an unclosed quote.
std::vector<std::string> SplitWords(const std::string& line);

// Reads a whole scenario; throws ScenarioError naming "file:line" and what was wrong.
Scenario ParseScenario(const std::string& text, const std::string& file, const Engine::ScenarioCommands& extensions);
Scenario LoadScenario(const std::string& path, const Engine::ScenarioCommands& extensions);

// Numbers as the scenario language writes them; none when the word is not one.
std::optional<double> ParseNumber(const std::string& word);
std::optional<long long> ParseInteger(const std::string& word);

}  // namespace Host
