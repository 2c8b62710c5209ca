/*
 * Turns a line of scenario text into a checked call on a registered command. SplitWords cuts the
 * line into words; Read matches the first one or two against the map that Register fills and runs
 * the command's check on the rest. The returned call points into that map, so the registry must
 * outlive it. Unreadable input throws ScenarioError, a bad registration std::logic_error.
 */
#include "Engine/Core/ScenarioCommands.h"

namespace Engine {

void ScenarioCommands::Register(std::string verb, ScenarioCommand command) {
    if (verb.empty()) throw std::logic_error("ScenarioCommands: a step needs a verb");
    auto [it, added] = commands_.try_emplace(std::move(verb), std::move(command));
    if (!added) throw std::logic_error("ScenarioCommands: the step '" + it->first + "' is registered twice");
}

const ScenarioCommand* ScenarioCommands::Find(const std::string& verb) const {
    auto it = commands_.find(verb);
    // Map nodes do not move, so the pointer stays valid when more verbs are registered.
    return it == commands_.end() ? nullptr : &it->second;
}

ScenarioCall ScenarioCommands::Read(const std::vector<std::string>& words) const {
    if (words.empty()) throw ScenarioError("an empty step");
    ScenarioCall call;
    size_t used = 0;
    if (words.size() >= 2) {
        std::string two = words[0] + " " + words[1];
        if ((call.command = Find(two))) {
            call.verb = std::move(two);
            used = 2;
        }
    }
    if (!call.command && (call.command = Find(words[0]))) {
        call.verb = words[0];
        used = 1;
    }
    if (!call.command) {
        // A first word that only starts two-word verbs ("expect", "sdk") says which it takes.
        std::string known;
        const std::string prefix = words[0] + " ";
        // Keys are sorted, so those sharing the prefix follow one another from lower_bound. The
        // prefix's trailing space keeps "expected x" out of the list for "expect".
        for (auto it = commands_.lower_bound(prefix); it != commands_.end() && it->first.rfind(prefix, 0) == 0; ++it)
            known += (known.empty() ? "" : ", ") + it->first.substr(prefix.size());
        std::string step = words.size() >= 2 && !known.empty() ? words[0] + " " + words[1] : words[0];
        if (known.empty()) throw ScenarioError("unknown step '" + step + "'");
        throw ScenarioError("unknown step '" + step + "'; '" + words[0] + "' takes " + known);
    }
    call.args.assign(words.begin() + static_cast<std::ptrdiff_t>(used), words.end());
    if (call.command->check)
        if (auto error = call.command->check(call.args)) throw ScenarioError(*error + " (usage: " + call.command->usage + ")");
    return call;
}

std::vector<std::string> SplitWords(const std::string& line, size_t* stepEnd) {
    if (stepEnd) *stepEnd = line.size();
    std::vector<std::string> words;
    std::string cur;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            // A backslash before any other character is kept as text: "a\n" stays four characters
            // with its a, backslash and n counted inside the quotes as three.
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                cur += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                cur += c;
            }
            continue;
        }
        if (c == '#') {
            if (stepEnd) *stepEnd = i;
            break;
        }
        if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(std::move(cur));
            cur.clear();
            inWord = false;
            continue;
        }
        // Set by an opening quote too, so "" yields an empty word, and ab"c d" joins into the
        // single word abc d.
        inWord = true;
        if (c == '"') quoted = true;
        else cur += c;
    }
    if (quoted) throw ScenarioError("a quoted text is not closed");
    if (inWord) words.push_back(std::move(cur));
    return words;
}

}  // namespace Engine
