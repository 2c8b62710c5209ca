/*
 * Turns scenario text into a list of checked steps, and holds the number readers of the scenario
 * language. LoadScenario reads the file and hands it to ParseScenario, which splits each line into
 * words and has the registry read them at once, so the first bad line throws and no partial
 * scenario comes back.
 */
#include "App/Host/Scenario.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace Host {

std::optional<double> ParseNumber(const std::string& word) {
    if (word.empty()) return std::nullopt;
    double value = 0;
    const char* begin = word.data();
    const char* end = word.data() + word.size();
    // from_chars takes a minus but no plus, so a leading plus is stepped over first.
    if (*begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<long long> ParseInteger(const std::string& word) {
    long long value = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || ec != std::errc() || ptr != word.data() + word.size()) return std::nullopt;
    return value;
}

Scenario ParseScenario(const std::string& text, const std::string& file, const Engine::ScenarioCommands& steps) {
    Scenario scenario{file, {}};
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        // Blank lines count too, so that an error names the line an editor shows.
        ++line;
        ScenarioStep step;
        step.line = line;
        size_t stepEnd = raw.size();
        try {
            step.words = SplitWords(raw, &stepEnd);
            if (step.words.empty()) continue;
            step.call = steps.Read(step.words);
        } catch (const ScenarioError& e) {
            throw ScenarioError(file + ":" + std::to_string(line) + ": " + e.what());
        }
        // Words were found, so the step holds something other than blanks.
        step.text = raw.substr(0, stepEnd);
        // The \r is what getline leaves of a CRLF line end. "  wait 2  " becomes "wait 2".
        step.text.erase(step.text.find_last_not_of(" \t\r") + 1);
        step.text.erase(0, step.text.find_first_not_of(" \t"));
        scenario.steps.push_back(std::move(step));
    }
    return scenario;
}

Scenario LoadScenario(const std::string& path, const Engine::ScenarioCommands& steps) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScenarioError(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return ParseScenario(text.str(), path, steps);
}

}  // namespace Host
