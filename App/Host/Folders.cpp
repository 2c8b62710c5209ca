/*
 * Proves a folder usable by making it where needed and then writing one byte to a probe file,
 * since permission bits alone cannot show a full or read-only disk. Failures come back as short
 * phrases, which the caller puts into its own sentence.
 */
#include "App/Host/Folders.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Host {
namespace fs = std::filesystem;

std::optional<std::string> PrepareWritableFolder(const fs::path& folder) {
    std::error_code ec;
    auto status = fs::status(folder, ec);
    if (fs::exists(status) && !fs::is_directory(status)) return "a file is in the way";
    if (!fs::exists(status)) {
        // A file where a parent folder should be is the usual cause; say which.
        for (fs::path up = folder.parent_path(); !up.empty() && up != up.root_path(); up = up.parent_path()) {
            auto upStatus = fs::status(up, ec);
            if (!fs::exists(upStatus)) continue;
            if (!fs::is_directory(upStatus)) return "\"" + up.string() + "\" is a file, not a folder";
            break;
        }
        fs::create_directories(folder, ec);
        if (ec) return "it cannot be made (" + ec.message() + ")";
    }
    // The process id in the name keeps two runs that share a folder from meeting at one probe
    // file.
    fs::path probe = folder / (".mixstage-write-check-" + std::to_string(::getpid()));
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return std::string("files cannot be written in it (") + std::strerror(errno) + ")";
    bool written = ::write(fd, "x", 1) == 1;
    // Saved before close and unlink, which can overwrite errno.
    int writeError = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written) return std::string("files cannot be written in it (") + std::strerror(writeError) + ")";
    return std::nullopt;
}

}  // namespace Host
