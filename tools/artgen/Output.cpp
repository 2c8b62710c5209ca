/*
 * Makes all generated content in memory, as file texts keyed by relative path. MakeContent walks
 * the themes and their casts, takes pictures and controllers from the other modules, and gathers
 * the catalogue entries as it goes. Every JSON file passes through CompactJson, whose recursive
 * Write keeps short values on one line. Catalogue entries name resources without file extensions,
 * while the keys of the files carry them.
 */
#include "tools/artgen/Output.h"

#include "tools/artgen/Cast.h"
#include "tools/artgen/Character.h"
#include "tools/artgen/Dances.h"
#include "tools/artgen/FrameArt.h"
#include "tools/artgen/Scenery.h"

namespace Tools::ArtGen {
namespace {

using Json = nlohmann::ordered_json;
constexpr size_t kLineWidth = 100;

// Appends j without a final newline or comma; the caller has already written the indentation and
// any key. Scalars and empty containers stay on one line whatever their length. Others do so if
// their compact text plus the indent is at most 100 characters, before blanks are added; otherwise
// each child gets its own line, two spaces deeper.
void Write(const Json& j, int indent, std::string& out) {
    const std::string flat = j.dump();
    if (!j.is_structured() || j.empty() || flat.size() + static_cast<size_t>(indent) <= kLineWidth) {
        // One line, with a blank after each separator for reading.
        std::string spaced;
        bool inString = false;
        for (size_t i = 0; i < flat.size(); ++i) {
            const char ch = flat[i];
            spaced += ch;
            if (ch == '"' && (i == 0 || flat[i - 1] != '\\')) inString = !inString;
            // Only separators outside strings get a blank: {"a":"x:y"} becomes {"a": "x:y"}.
            if (!inString && (ch == ',' || ch == ':')) spaced += ' ';
        }
        out += spaced;
        return;
    }
    const std::string pad(static_cast<size_t>(indent + 2), ' ');
    const bool object = j.is_object();
    out += object ? "{\n" : "[\n";
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
        out += pad;
        // Dumping the key as JSON adds its quotes and escapes. Array iterators have no key, and
        // asking for one would throw.
        if (object) out += Json(it.key()).dump() + ": ";
        Write(*it, indent + 2, out);
        if (i + 1 < j.size()) out += ',';
        out += '\n';
    }
    out += std::string(static_cast<size_t>(indent), ' ') + (object ? "}" : "]");
}

// Ends in an underscore so that a pose number can follow directly, as in the icon's "0".
std::string CharacterPath(const Theme& t, const Character& c) { return "Characters/" + t.folder + "/" + c.id + "_"; }

}  // namespace

std::string CompactJson(const Json& json) {
    std::string out;
    Write(json, 0, out);
    return out + "\n";
}

Files MakeContent() {
    Files files;
    // Made an array explicitly, so that an empty list is written as [] and not as null.
    Json themes = Json::array();
    for (const Theme& theme : Themes()) {
        const std::string sounds = "Catalogue/" + theme.folder;
        themes.push_back(Json{{"id", theme.id}, {"musicData", sounds}});

        Json list = Json::array();
        for (const Character& c : theme.cast) {
            const std::string picture = CharacterPath(theme, c);
            const std::string dance = "Dances/" + theme.folder + "/" + c.id;
            list.push_back(Json{{"id", c.id},
                                {"audioClip", "Sounds/" + theme.folder + "/" + c.id},
                                {"iconCharacter", picture + "0"},
                                {"animatorController", dance}});
            for (int pose = 0; pose < kPoses; ++pose) files[picture + std::to_string(pose) + ".svg"] = CharacterPicture(theme.look, c, pose);
            files[dance + ".controller.json"] = CompactJson(DanceController(theme, c, picture));
        }
        files[sounds + ".json"] = CompactJson(Json{{"listMusicData", list}});

        const std::string empty = "Characters/" + theme.folder + "/empty";
        files[empty + ".svg"] = EmptyCharacterPicture(theme.look);
        // The seven slots of a theme get a controller each, but all of them show the same empty
        // picture.
        for (int slot = 0; slot < kStageSlots; ++slot)
            files["Idle/" + theme.folder + "/slot_" + std::to_string(slot) + ".controller.json"] = CompactJson(IdleController(theme, slot, empty));
        files["Stage/" + theme.folder + "/background.svg"] = StageBackground(theme);
        files["Lobby/" + theme.folder + "/tile.svg"] = LobbyTile(theme);
        files["Lobby/" + theme.folder + "/panel.svg"] = ChapterPanel(theme);
    }
    // Written after the loop, once every theme has added its entry.
    files["Catalogue/Themes.json"] = CompactJson(Json{{"listThemeData", themes}});
    for (int place = 0; place < kTrayPlaces; ++place) files["Icons/Tray/place_" + std::to_string(place) + ".svg"] = TrayIcon(place);
    files["Icons/mute.svg"] = MuteIcon();
    AddFrameArt(files);
    return files;
}

}  // namespace Tools::ArtGen
