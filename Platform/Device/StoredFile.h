// A small JSON file that a stand-in keeps in the device's data folder between runs (the
// consent status, the remote values), as a phone's SDKs keep theirs. It is written whole to a
// temporary file that then replaces the old one, so a crash leaves the old content or the new,
// never part of either. A file that cannot be read as the stand-in wrote it reads as none: it
// is set aside as NAME.damaged (the next write starts afresh) and one error line names it.
// Without a data folder nothing is read or written.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace Platform {

class StoredFile {
public:
    // `what` names the content in error lines: "the consent status".
    StoredFile(const std::filesystem::path& folder, std::string name, std::string what);

    bool enabled() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }

    // Hands the file's JSON to `load`, which throws (any std::exception) when the content is
    // not what it expects and must keep nothing until it has read all of it. False when there
    // is no file or it is damaged.
    bool Read(const std::function<void(const nlohmann::json&)>& load) const;
    // Replaces the file's content; false, with an error line naming the file, when it cannot.
    bool Write(const nlohmann::json& content) const;

private:
    std::filesystem::path path_;
    std::string what_;
};

}  // namespace Platform
