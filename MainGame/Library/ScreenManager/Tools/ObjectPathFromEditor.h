// A stored reference to an asset of kind T, as an author picked it: the asset's project path
// (folders split by "/", the extension included), its identifier in the project and the full
// name of its class. At run time it is plain data; the file name comes from the path.
//
//   ObjectPathFromEditor<BaseScreen> ref{"", "Assets/Resources/Screens/Shop.template", "ScreenMgr::Popup"};
//   ref.GetFileName(false);  // "Shop"
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/TypeInfo.h"

namespace ScreenMgr {

namespace Detail {
// The text after the last "/" that has text after it, cut before its last "." unless
// `withExtension`; none when there is no such "/" (or no "." to cut at), empty for an empty path.
std::optional<std::string> FileNameOf(std::string_view path, bool withExtension);
}  // namespace Detail

template <class T>
class ObjectPathFromEditor {
public:
    std::string objectGuid;
    std::string objectPath;
    std::string objectType;

    const std::string& GUID() const { return objectGuid; }
    const std::string& ObjectPath() const { return objectPath; }
    // The class that objectType names; none when no class of that name is registered.
    const Engine::TypeInfo* ObjectType() const { return objectType.empty() ? nullptr : Engine::TypeInfo::Find(objectType); }

    // "Assets/Resources/UI/Shop.big.ext" gives "Shop.big" (or "Shop.big.ext" with the extension).
    std::optional<std::string> GetFileName(bool withExtention) const { return Detail::FileNameOf(objectPath, withExtention); }
};

}  // namespace ScreenMgr
