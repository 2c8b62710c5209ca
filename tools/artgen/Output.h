// Everything the generator makes, as resource-relative paths and file texts, and the JSON
// layout it writes them in.
#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace Tools::ArtGen {

// Relative path under Resources/ (with its extension) to the file's text.
using Files = std::map<std::string, std::string>;

// The catalogues, the pictures and the controllers of both themes.
Files MakeContent();

// JSON with two-space indents, but with any array or object that fits on one line of 100
// characters kept on one: keyframes read one to a line.
std::string CompactJson(const nlohmann::ordered_json& json);

}  // namespace Tools::ArtGen
