// Setting a damaged store file aside: it is renamed next to itself with a UTC time stamp, so the
// player's bytes are kept for inspection while a fresh store takes its place.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>

namespace Engine {

// `file` with ".damaged-YYYYMMDDTHHMMSSZ" (UTC) appended to its name.
std::filesystem::path DamagedFileName(const std::filesystem::path& file,
                                      std::chrono::system_clock::time_point when);

// Renames `file` to its damaged name (with "-2", "-3", ... added when that name is taken, so an
// earlier set-aside file is never overwritten) and carries its SQLite side files ("-journal",
// "-wal", "-shm") along: left behind, a stale journal would be replayed into the fresh store.
// Returns the new name, or nothing with `error` set when `file` could not be renamed.
std::optional<std::filesystem::path> SetAsideDamagedFile(const std::filesystem::path& file,
                                                         std::chrono::system_clock::time_point when,
                                                         std::error_code& error);

}  // namespace Engine
