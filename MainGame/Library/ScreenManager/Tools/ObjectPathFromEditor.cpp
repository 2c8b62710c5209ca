#include "MainGame/Library/ScreenManager/Tools/ObjectPathFromEditor.h"

#include <regex>

namespace ScreenMgr::Detail {

std::optional<std::string> FileNameOf(std::string_view path, bool withExtension) {
    if (path.empty()) return std::string();
    // Both quantifiers are greedy: the name starts after the last "/" and, cut, ends before
    // the last ".". Compiled once; the patterns never change.
    static const std::regex withExt(R"(.+/(.+))");
    static const std::regex withoutExt(R"(.+/(.+)\.)");
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_search(path.begin(), path.end(), match, withExtension ? withExt : withoutExt)) return std::nullopt;
    return match[1].str();
}

}  // namespace ScreenMgr::Detail
