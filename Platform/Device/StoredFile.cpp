/*
 * Keeps one JSON document on disk between runs. Write dumps it to a synced `.tmp` file beside the
 * target and renames that over the target. Read parses the file and passes the JSON to the
 * caller's loader; an exception from either step moves the file aside and is logged.
 */
#include "Platform/Device/StoredFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "Engine/Log/Log.h"

namespace Platform {
namespace {

std::string ErrnoText(int error) { return error != 0 ? std::strerror(error) : "an unknown error"; }

// Writes `text` to `file` and syncs it to the disk; the errno of the first failure, or 0.
int WriteSynced(const std::filesystem::path& file, const std::string& text) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int error = 0;
    // write may take only part of the text: of 100 bytes a first call may take 60, and the next
    // then asks for the other 40. An EINTR failure changes neither `done` nor `error`, so the same
    // bytes are tried again.
    for (size_t done = 0; done < text.size() && error == 0;) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0) done += static_cast<size_t>(n);
        else if (n < 0 && errno != EINTR) error = errno;
        else if (n == 0) error = EIO;
    }
    // Without the sync a crash soon after the rename could leave an empty file in its place.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

}  // namespace

// With no folder the path stays empty, which is what enabled() tests; joining the name anyway
// would point into the working directory.
StoredFile::StoredFile(const std::filesystem::path& folder, std::string name, std::string what)
    : path_(folder.empty() ? std::filesystem::path() : folder / name), what_(std::move(what)) {}

bool StoredFile::Read(const std::function<void(const nlohmann::json&)>& load) const {
    if (!enabled()) return false;
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return false;
    std::string problem;
    try {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // An empty file gets past this test, but parse throws on it, so it counts as damaged too.
        if (!in) throw std::runtime_error("it cannot be read");
        load(nlohmann::json::parse(text.str()));
        return true;
    } catch (const std::exception& e) {
        problem = e.what();
    }
    std::filesystem::path aside = path_;
    aside += ".damaged";
    std::filesystem::rename(path_, aside, ec);
    Engine::Log::Error(fmt::format("Platform: {} is damaged ({}); {} starts afresh{}", path_.string(), problem, what_,
                                   ec ? fmt::format(" (it could not be set aside: {})", ec.message())
                                      : fmt::format(" and the file is set aside as {}", aside.string())));
    return false;
}

bool StoredFile::Write(const nlohmann::json& content) const {
    if (!enabled()) return true;
    std::error_code ec;
    // The result is not looked at here: if the folder is still missing, opening the temporary file
    // fails and that error is reported.
    std::filesystem::create_directories(path_.parent_path(), ec);
    std::filesystem::path temporary = path_;
    temporary += ".tmp";
    int error = WriteSynced(temporary, content.dump(2) + "\n");
    if (error == 0 && ::rename(temporary.c_str(), path_.c_str()) != 0) error = errno;
    if (error == 0) return true;
    // `error` already holds the cause, so this cleanup cannot change what is logged.
    std::filesystem::remove(temporary, ec);
    Engine::Log::Error(
        fmt::format("Platform: cannot write {} ({}); {} is not kept for the next run", path_.string(), ErrnoText(error), what_));
    return false;
}

}  // namespace Platform
