/*
 * Turns an asset's project path into the path its load needs, and words the error for a load that
 * found nothing.
 */
#include "MainGame/Library/ScreenManager/Tools/ObjectResourcesLoader.h"

#include <regex>

namespace ScreenMgr::Detail {

std::string ResourcesPathOf(std::string_view objectPath) {
    // Greedy: below the last "Resources" folder, up to the last ".".
    static const std::regex pattern(R"(.+/Resources/(.+)\.)", std::regex::ECMAScript | std::regex::icase);
    std::match_results<std::string_view::const_iterator> match;
    // "Assets/Resources/UI/Shop.big.ext" gives "UI/Shop.big"; a path with no "." below the folder
    // gives empty.
    if (!std::regex_search(objectPath.begin(), objectPath.end(), match, pattern)) return {};
    return match[1].str();
}

std::string FailedToLoadMessage(const std::optional<std::string>& fileName) {
    return "Failed To Load Asset " + fileName.value_or("") + ", Make Sure Asset Is Located At <color=green>Assets/Resources</color>";
}

}  // namespace ScreenMgr::Detail
