#include "Platform/Device/Journal.h"

#include "Engine/Core/Trace.h"

namespace Platform {

// Gives, for example, sdk.name {"id":1} (absent); empty args are left out.
std::string JournalEntry::Text() const {
    std::string text = sdk + "." + name;
    if (!args.empty()) text += " " + args.dump();
    if (absent) text += " (absent)";
    return text;
}

void Journal::Call(std::string_view sdk, std::string_view name, nlohmann::json args, bool absent) {
    Add(sdk, name, std::move(args), false, absent);
}

void Journal::Callback(std::string_view sdk, std::string_view name, nlohmann::json args, bool absent) {
    Add(sdk, name, std::move(args), true, absent);
}

void Journal::Add(std::string_view sdk, std::string_view name, nlohmann::json args, bool callback, bool absent) {
    // Entries thus hold an object when no args were given, which dumps as "{}".
    if (args.is_null()) args = nlohmann::json::object();
    nlohmann::json line = {{"sdk", sdk}, {callback ? "callback" : "call", name}, {"args", args}};
    if (absent) line["absent"] = true;
    Engine::Trace::Write("sdk", std::move(line));
    entries_.push_back({time_.frameCount, std::string(sdk), std::string(name), callback, absent, std::move(args)});
}

// Splits at the first dot: "a.b.c" means sdk "a" and name "b.c", while "b" matches that name in
// any SDK. Calls and callbacks are not told apart.
bool Journal::Matches(const JournalEntry& e, std::string_view call, std::string_view argsText) {
    bool nameMatches = false;
    if (auto dot = call.find('.'); dot != std::string_view::npos)
        nameMatches = call.substr(0, dot) == e.sdk && call.substr(dot + 1) == e.name;
    else
        nameMatches = call == e.name;
    if (!nameMatches) return false;
    // A plain substring search in the compact dump, which has no spaces after colons: "n":1 also
    // matches "n":10, and "n": 1 matches nothing.
    return argsText.empty() || e.args.dump().find(argsText) != std::string::npos;
}

bool Journal::Contains(std::string_view call, std::string_view argsText) const {
    for (const auto& e : entries_)
        if (Matches(e, call, argsText)) return true;
    return false;
}

size_t Journal::Count(std::string_view call, std::string_view argsText) const {
    size_t n = 0;
    for (const auto& e : entries_)
        if (Matches(e, call, argsText)) ++n;
    return n;
}

// Returns copies, oldest first, which stay valid as the journal grows.
std::vector<JournalEntry> Journal::Find(std::string_view call, std::string_view argsText) const {
    std::vector<JournalEntry> found;
    for (const auto& e : entries_)
        if (Matches(e, call, argsText)) found.push_back(e);
    return found;
}

std::vector<std::string> Journal::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(entries_.size());
    for (const auto& e : entries_) lines.push_back(e.Text());
    return lines;
}

}  // namespace Platform
