// The folders a run writes to (--data-dir, --screenshots), made and proved usable before the
// run starts, so that a folder that cannot be used ends the program at once rather than
// losing what the run meant to keep.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Host {

// Makes the folder and its parents and writes (and removes) a file in it. None when the folder
// can be used, else why not, in a person's words.
std::optional<std::string> PrepareWritableFolder(const std::filesystem::path& folder);

}  // namespace Host
