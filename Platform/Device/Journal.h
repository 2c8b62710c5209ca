// The record of every call the system made on a stand-in SDK and of every callback a stand-in
// delivered, in order. Tests and the scenario's `expect sdk` read it; each entry also goes to
// the trace as a line of kind "sdk".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/TimeState.h"

namespace Platform {

struct JournalEntry {
    int64_t frame = 0;      // the frame step in which it happened
    std::string sdk;        // "mediation", "consent", ...
    std::string name;       // the call or the callback
    bool callback = false;  // false: a call of the system; true: delivered by the stand-in
    bool absent = false;    // on the null variant of an SDK the device profile marks absent
    nlohmann::json args;    // the arguments, an object

    // "mediation.ShowInterstitial {"placement":"QuitGame"}"
    std::string Text() const;
};

class Journal {
public:
    explicit Journal(const Engine::TimeState& time) : time_(time) {}
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    void Call(std::string_view sdk, std::string_view name, nlohmann::json args = nlohmann::json::object(),
              bool absent = false);
    void Callback(std::string_view sdk, std::string_view name, nlohmann::json args = nlohmann::json::object(),
                  bool absent = false);

    const std::vector<JournalEntry>& entries() const { return entries_; }

    // Whether an entry matches `call`, written "sdk.Name" or just "Name", and, when `argsText`
    // is given, whose arguments written as compact JSON contain that text.
    bool Contains(std::string_view call, std::string_view argsText = {}) const;
    size_t Count(std::string_view call, std::string_view argsText = {}) const;
    std::vector<JournalEntry> Find(std::string_view call, std::string_view argsText = {}) const;
    // Every entry as Text(), for failure messages.
    std::vector<std::string> Lines() const;
    void Clear() { entries_.clear(); }

private:
    void Add(std::string_view sdk, std::string_view name, nlohmann::json args, bool callback, bool absent);
    static bool Matches(const JournalEntry& e, std::string_view call, std::string_view argsText);

    const Engine::TimeState& time_;
    std::vector<JournalEntry> entries_;
};

}  // namespace Platform
