// The paths docs/objects.md promises, section by section: the first column of its "| Path"
// tables, a range "`A0` … `A6`" giving each of its ends, a letter placeholder
// (`CharacterSlotN/Image`, `Tray/GroupG`) taken as 0, and "`…/B`" after "`P/A`" read as "P/B".
#pragma once

#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace Testing {

// Section title ("Start-up", "The mixing stage", ...) to its paths, in page order; a section
// runs from its "## " heading to the next, its "### " parts included.
inline std::map<std::string, std::vector<std::string>> DocumentedPathsBySection() {
    std::ifstream in(std::string(MIXSTAGE_SOURCE_DIR) + "/docs/objects.md");
    std::string line, section;
    std::map<std::string, std::vector<std::string>> paths;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) {
            section = line.substr(3);
            continue;
        }
        if (line.rfind("| Path", 0) == 0) {
            inTable = true;
            continue;
        }
        if (line.rfind("|", 0) != 0) {
            inTable = false;
            continue;
        }
        if (!inTable || line.rfind("|---", 0) == 0) continue;
        const std::string cell = line.substr(1, line.find('|', 1) - 1);
        static const std::regex quoted("`([^`]+)`");
        for (std::sregex_iterator it(cell.begin(), cell.end(), quoted), end; it != end; ++it) {
            std::string path = (*it)[1];
            for (const char* placeholder : {"SlotN", "GroupG"}) {
                const std::string p = placeholder;
                if (auto at = path.find(p); at != std::string::npos) path.replace(at + p.size() - 1, 1, "0");
            }
            const std::string sibling = "\u2026/";
            if (path.rfind(sibling, 0) == 0 && !paths[section].empty()) {
                const std::string& before = paths[section].back();
                path = before.substr(0, before.rfind('/') + 1) + path.substr(sibling.size());
            }
            paths[section].push_back(path);
        }
    }
    return paths;
}

// The sections of the start-up scene, and of the menu scene's stage, lobby and guards.
inline constexpr const char* kStartupSection = "Start-up";
inline constexpr const char* kStageSection = "The mixing stage";
inline constexpr const char* kLobbySection = "The lobby and the side screens";
inline constexpr const char* kGuardsSection = "The guards: countdown, loading wait, lost connection";

}  // namespace Testing
