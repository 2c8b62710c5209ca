#include "App/Host/Scenario.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace Host {
namespace {

struct Shape {
    size_t minArgs;
    size_t maxArgs;
    const char* usage;
};

// The built-in verbs and how many arguments each takes.
const std::map<std::string, Shape>& BuiltIns() {
    static const std::map<std::string, Shape> verbs{
        {"wait", {1, 1, "wait SECONDS"}},
        {"frames", {1, 1, "frames N"}},
        {"tap", {1, 1, "tap PATH"}},
        {"press", {1, 1, "press PATH"}},
        {"release", {0, 0, "release"}},
        {"drag", {2, 3, "drag PATH PATH [SECONDS]"}},
        {"swipe", {3, 4, "swipe PATH DX DY [SECONDS]"}},
        {"pointer", {3, 3, "pointer down|move|up X Y"}},
        {"background", {0, 0, "background"}},
        {"foreground", {0, 0, "foreground"}},
        {"internet", {1, 1, "internet on|off"}},
        {"screenshot", {1, 1, "screenshot NAME"}},
        {"scene", {1, 1, "scene NAME"}},
    };
    return verbs;
}

[[noreturn]] void Fail(const std::string& file, int line, const std::string& message) {
    throw ScenarioError(file + ":" + std::to_string(line) + ": " + message);
}

void CheckSeconds(const std::string& word, const std::string& file, int line, const char* what) {
    auto n = ParseNumber(word);
    if (!n || *n < 0) Fail(file, line, std::string(what) + " must be a number of seconds of 0 or more, not '" + word + "'");
}

void CheckBuiltIn(const ScenarioStep& step, const std::string& file) {
    const auto& w = step.words;
    const std::string& verb = w[0];
    const Shape& shape = BuiltIns().at(verb);
    size_t args = w.size() - 1;
    if (args < shape.minArgs || args > shape.maxArgs) Fail(file, step.line, "expected '" + std::string(shape.usage) + "'");
    if (verb == "wait") CheckSeconds(w[1], file, step.line, "wait");
    if (verb == "frames") {
        auto n = ParseInteger(w[1]);
        if (!n || *n < 0) Fail(file, step.line, "frames must be a whole number of 0 or more, not '" + w[1] + "'");
    }
    if (verb == "drag" && args == 3) CheckSeconds(w[3], file, step.line, "drag time");
    if (verb == "swipe") {
        for (size_t i : {2u, 3u})
            if (!ParseNumber(w[i])) Fail(file, step.line, "swipe distances must be numbers, not '" + w[i] + "'");
        if (args == 4) CheckSeconds(w[4], file, step.line, "swipe time");
    }
    if (verb == "pointer") {
        if (w[1] != "down" && w[1] != "move" && w[1] != "up")
            Fail(file, step.line, "pointer takes down, move or up, not '" + w[1] + "'");
        for (size_t i : {2u, 3u})
            if (!ParseNumber(w[i])) Fail(file, step.line, "pointer coordinates must be numbers, not '" + w[i] + "'");
    }
    if (verb == "internet" && w[1] != "on" && w[1] != "off") Fail(file, step.line, "internet takes on or off, not '" + w[1] + "'");
    if (verb == "screenshot") {
        const std::string& name = w[1];
        bool ok = !name.empty() && name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-.") ==
                                       std::string::npos && name.find("..") == std::string::npos && name.front() != '.';
        if (!ok) Fail(file, step.line, "screenshot names use letters, digits, '_', '-' and '.', not '" + name + "'");
    }
}

void CheckExpect(const ScenarioStep& step, const std::string& file) {
    const auto& w = step.words;
    const std::string& what = w.size() > 1 ? w[1] : std::string();
    if (what == "active" || what == "inactive") {
        if (w.size() != 3) Fail(file, step.line, "expected 'expect " + what + " PATH'");
    } else if (what == "text") {
        if (w.size() != 4) Fail(file, step.line, "expected 'expect text PATH \"TEXT\"'");
    } else if (what == "log") {
        if (w.size() != 3) Fail(file, step.line, "expected 'expect log \"TEXT\"'");
    } else {
        Fail(file, step.line, "unknown check 'expect " + what + "'; expect takes active, inactive, text or log");
    }
}

}  // namespace

std::optional<double> ParseNumber(const std::string& word) {
    if (word.empty()) return std::nullopt;
    double value = 0;
    const char* begin = word.data();
    const char* end = word.data() + word.size();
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

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string cur;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                cur += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                cur += c;
            }
            continue;
        }
        if (c == '#') break;
        if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(std::move(cur));
            cur.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '"') quoted = true;
        else cur += c;
    }
    if (quoted) throw ScenarioError("a quoted text is not closed");
    if (inWord) words.push_back(std::move(cur));
    return words;
}

Scenario ParseScenario(const std::string& text, const std::string& file, const Engine::ScenarioCommands& extensions) {
    Scenario scenario{file, {}};
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        ScenarioStep step;
        step.line = line;
        try {
            step.words = SplitWords(raw);
        } catch (const ScenarioError& e) {
            Fail(file, line, e.what());
        }
        if (step.words.empty()) continue;
        auto hash = raw.find('#');
        step.text = raw.substr(0, raw.find_last_not_of(" \t\r", hash == std::string::npos ? std::string::npos : hash - 1) + 1);
        step.text.erase(0, step.text.find_first_not_of(" \t"));
        const std::string& verb = step.words[0];
        // A module's two-word verb ("expect sdk", "ad close") wins over a one-word one.
        const Engine::ScenarioCommand* ext = nullptr;
        if (step.words.size() >= 2) {
            ext = extensions.Find(verb + " " + step.words[1]);
            if (ext) step.extensionWords = 2;
        }
        if (!ext && !BuiltIns().count(verb) && verb != "expect") {
            ext = extensions.Find(verb);
            if (ext) step.extensionWords = 1;
        }
        if (ext) {
            step.extension = ext;
            if (ext->check) {
                std::vector<std::string> args(step.words.begin() + static_cast<std::ptrdiff_t>(step.extensionWords), step.words.end());
                if (auto err = ext->check(args)) Fail(file, line, *err + " (usage: " + ext->usage + ")");
            }
        } else if (verb == "expect") {
            CheckExpect(step, file);
        } else if (BuiltIns().count(verb)) {
            CheckBuiltIn(step, file);
        } else {
            Fail(file, line, "unknown step '" + verb + "'");
        }
        scenario.steps.push_back(std::move(step));
    }
    return scenario;
}

Scenario LoadScenario(const std::string& path, const Engine::ScenarioCommands& extensions) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScenarioError(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return ParseScenario(text.str(), path, extensions);
}

}  // namespace Host
