// Identifiers of the device (the push token; an advertising or install id, should a stand-in
// ever hand one out) belong to the player: the game receives them, but the journal, and so the
// trace, only says that one was there and how long it was, the way the SDK keys are kept out.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Platform {

inline constexpr std::string_view kRedacted = "<redacted>";

// Sets args[field] to "<redacted>" and args[field + "Length"] to the identifier's length.
inline void PutIdentifier(nlohmann::json& args, std::string_view field, std::string_view identifier) {
    args[std::string(field)] = kRedacted;
    args[std::string(field) + "Length"] = identifier.size();
}

}  // namespace Platform
