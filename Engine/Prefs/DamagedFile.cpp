#include "Engine/Prefs/DamagedFile.h"

#include <array>
#include <ctime>
#include <string>

namespace Engine {
namespace {

constexpr std::array<const char*, 3> kSideFileSuffixes = {"-journal", "-wal", "-shm"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

}  // namespace

std::filesystem::path DamagedFileName(const std::filesystem::path& file,
                                      std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%dT%H%M%SZ", &utc);
    return WithSuffix(file, std::string(".damaged-") + stamp.data());
}

std::optional<std::filesystem::path> SetAsideDamagedFile(const std::filesystem::path& file,
                                                         std::chrono::system_clock::time_point when,
                                                         std::error_code& error) {
    namespace fs = std::filesystem;
    error.clear();
    const fs::path base = DamagedFileName(file, when);

    // A name is free only when neither it nor any of its side files exists, so a set-aside
    // file is never paired with another one's journal.
    auto taken = [](const fs::path& name) {
        std::error_code ignored;
        if (fs::exists(fs::symlink_status(name, ignored))) return true;
        for (const char* suffix : kSideFileSuffixes) {
            if (fs::exists(fs::symlink_status(WithSuffix(name, suffix), ignored))) return true;
        }
        return false;
    };
    fs::path target = base;
    for (int n = 2; taken(target); ++n) target = WithSuffix(base, "-" + std::to_string(n));

    fs::rename(file, target, error);
    if (error) return std::nullopt;

    for (const char* suffix : kSideFileSuffixes) {
        const fs::path side = WithSuffix(file, suffix);
        std::error_code sideError;
        if (!fs::exists(fs::symlink_status(side, sideError))) continue;
        fs::rename(side, WithSuffix(target, suffix), sideError);
        // A side file that cannot follow must not stay either: SQLite would apply it to the
        // fresh store.
        if (sideError) fs::remove(side, sideError);
    }
    return target;
}

}  // namespace Engine
