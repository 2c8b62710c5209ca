// The sound and theme catalogues: their lookups by identifier, and loading them as data assets
// through the engine's resources, where a sound names its clip, picture and dance by path.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Anim/AnimatorController.h"
#include "Engine/Audio/WavWriter.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Sprite.h"
#include "Game/Scriptable/MusicDataSO.h"
#include "Game/Scriptable/ThemeDataSO.h"
#include "Support/TestWorld.h"

namespace Testing {
namespace {

namespace fs = std::filesystem;
using Game::Scriptable::MusicData;
using Game::Scriptable::MusicDataSO;
using Game::Scriptable::ThemeData;
using Game::Scriptable::ThemeDataSO;

// --- lookups -------------------------------------------------------------------------------

struct LookupCase {
    // Put into the trace, so a failure inside the loop names its case.
    const char* what;
    std::vector<std::string> ids;  // of the entries, in list order
    std::string query;
    // An index and not a pointer, because each test builds its own list from the identifiers.
    int expected;  // index of the entry found; -1 for none
};

// Both catalogues run through this one table, so they are held to the same rule: compare the whole
// identifier, case included, and answer the first match. For x, dup, y, dup the query dup must
// give 1, not 3.
const LookupCase kLookups[] = {
    {"the only match", {"a", "b", "c"}, "b", 1},
    {"the first of two entries that share the identifier", {"x", "dup", "y", "dup"}, "dup", 1},
    {"the first entry itself", {"dup", "dup"}, "dup", 0},
    {"an identifier that differs only in letter case", {"Kick", "kick_clap"}, "kick", -1},
    {"upper case asked of a lower-case entry", {"t1_hats"}, "T1_HATS", -1},
    {"an absent identifier", {"a", "b"}, "c", -1},
    {"a prefix of an identifier", {"t1_kick_clap"}, "t1_kick", -1},
    {"an identifier with a trailing blank", {"t1_hats"}, "t1_hats ", -1},
    {"an empty catalogue", {}, "a", -1},
    {"an empty identifier matches an entry without one", {"a", "", ""}, "", 1},
};

// Turns the pointer a lookup returns into a position by comparing addresses, not identifiers. That
// is what tells two entries with the same identifier apart, and it also shows that the lookup
// answers the list's own entry and not a copy.
template <class Entry>
int IndexOf(const std::vector<Entry>& list, const Entry* found) {
    if (!found) return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (&list[i] == found) return static_cast<int>(i);
    ADD_FAILURE() << "the lookup answered an entry that is not in the list";
    // No case expects -2, so a stray pointer cannot pass for the "none" of -1.
    return -2;
}

TEST(MusicDataSOTest, GetMusicDataAnswersTheFirstExactMatchOrNone) {
    for (const LookupCase& c : kLookups) {
        SCOPED_TRACE(c.what);
        MusicDataSO catalogue;
        // The list is filled completely before the lookup, since a later push_back could move the
        // entries and leave the returned pointer dangling.
        for (const std::string& id : c.ids) catalogue.listMusicData.push_back(MusicData{id, nullptr, nullptr, nullptr});
        EXPECT_EQ(IndexOf(catalogue.listMusicData, catalogue.GetMusicData(c.query)), c.expected);
    }
}

TEST(ThemeDataSOTest, GetThemeDataByIdAnswersTheFirstExactMatchOrNone) {
    for (const LookupCase& c : kLookups) {
        SCOPED_TRACE(c.what);
        ThemeDataSO catalogue;
        // The theme's sound catalogue stays null, as the lookup is checked by identifier alone.
        for (const std::string& id : c.ids) catalogue.listThemeData.push_back(ThemeData{id, nullptr});
        EXPECT_EQ(IndexOf(catalogue.listThemeData, catalogue.GetThemeDataById(c.query)), c.expected);
    }
}

// --- loading -------------------------------------------------------------------------------

// A resource folder of its own with one clip, one picture and one dance that catalogues can
// name. Pictures load through a stand-in loader: only their paths matter here.
struct CatalogueFiles : ::testing::Test {
    TestWorld world;
    // The running test's name is part of the path, so tests of this fixture do not share a folder.
    fs::path root = fs::temp_directory_path() /
                    ("mixstage-catalogue-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));

    CatalogueFiles() {
        // Clears what an earlier run may have left if it ended before the destructor. No error is
        // raised when the folder does not exist.
        fs::remove_all(root);
        fs::create_directories(root / "Sounds");
        world.runtime.resources().AddRoot(root);
        Engine::AnimatorController::RegisterLoader(world.runtime.resources());
        // The loader holds this fixture's pointer for its root. It names a sprite by its path
        // below the root without the extension, so root/Chars/drummer.svg becomes "Chars/drummer",
        // the same form the catalogues use.
        world.runtime.resources().RegisterLoader<Engine::Sprite>({".svg"}, [this](const fs::path& f) {
            auto s = std::make_shared<Engine::Sprite>();
            s->name = fs::relative(f, root).replace_extension().generic_string();
            s->file = f;
            return s;
        });
        {
            // The inner block ends the writer's life here, before a test loads the clip.
            Engine::WavWriter wav(root / "Sounds" / "loop.wav", 48000, 2);
            // 9600 samples over two channels are 4800 frames, which at 48000 frames a second last
            // 0.1 s. The loading test expects that length.
            const std::vector<float> silence(2 * 4800, 0.0f);
            wav.Write(silence);
        }
        Write("Chars/drummer.svg", "<svg/>");
        // The only state is "Anim", so looking it up must answer index 0.
        Write("Dances/drummer.controller.json", R"({"states": [{"name": "Anim", "length": 0.1}]})");
    }
    ~CatalogueFiles() override { fs::remove_all(root); }

    // Creates the folders on the way and replaces a file that already exists, which lets a test
    // rewrite the same catalogue. The stream is a temporary, so the file is closed by the end of
    // the statement and complete before it is loaded.
    void Write(const std::string& relative, const std::string& text) {
        const fs::path file = root / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
};

TEST_F(CatalogueFiles, ThemeCatalogueLoadsItsSoundCataloguesAndTheirAssets) {
    Write("Catalogue/Sounds.json", R"({"listMusicData": [
        {"id": "drums", "audioClip": "Sounds/loop", "iconCharacter": "Chars/drummer", "animatorController": "Dances/drummer"},
        {"id": "silent"}
    ]})");
    // The first two themes name the same sound catalogue to check sharing, and the third names
    // none to check the default.
    Write("Catalogue/Themes.json", R"({"listThemeData": [
        {"id": "1", "musicData": "Catalogue/Sounds"},
        {"id": "2", "musicData": "Catalogue/Sounds"},
        {"id": "3"}
    ]})");

    // One load brings in the whole chain: the themes, the sound catalogue they name, and that
    // catalogue's clip, picture and dance. Paths are given without an extension.
    const auto themes = Engine::Resources::Load<ThemeDataSO>("Catalogue/Themes");
    ASSERT_NE(themes, nullptr) << ::testing::PrintToString(world.Errors());
    ASSERT_EQ(themes->listThemeData.size(), 3u);
    const ThemeData* second = themes->GetThemeDataById("2");
    // Compares addresses, so the lookup must answer the entry in the loaded list itself.
    ASSERT_EQ(second, &themes->listThemeData[1]);
    ASSERT_NE(second->musicData, nullptr);
    // One catalogue named twice is one asset.
    EXPECT_EQ(second->musicData, themes->listThemeData[0].musicData);
    EXPECT_EQ(themes->listThemeData[2].musicData, nullptr);

    const MusicData* drums = second->musicData->GetMusicData("drums");
    ASSERT_NE(drums, nullptr);
    ASSERT_NE(drums->audioClip, nullptr);
    // The length comes from the WAV file the fixture wrote, so the clip was really read and not
    // just found.
    EXPECT_DOUBLE_EQ(drums->audioClip->length(), 0.1);
    ASSERT_NE(drums->iconCharacter, nullptr);
    EXPECT_EQ(drums->iconCharacter->name, "Chars/drummer");
    ASSERT_NE(drums->animatorController, nullptr);
    EXPECT_EQ(drums->animatorController->FindState("Anim"), 0);

    // Fields the file leaves out keep their defaults: no assets.
    const MusicData* silent = second->musicData->GetMusicData("silent");
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->audioClip, nullptr);
    EXPECT_EQ(silent->iconCharacter, nullptr);
    EXPECT_EQ(silent->animatorController, nullptr);
    // Left-out fields are not faults, so "silent" and theme "3" must load without an error in the
    // log.
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

// A damaged catalogue, or one that names something that is not there, does not load, and the
// error names the file and the field; a sound catalogue that fails takes its theme catalogue
// with it rather than leaving a theme without sounds.
TEST_F(CatalogueFiles, ADamagedCatalogueIsAnErrorNamingTheFileAndTheField) {
    struct Case {
        const char* what;
        const char* sounds;
        const char* themes;
        // Fragments that must all occur in one logged line: the file, the field with its index,
        // and the bad path or the kind of value expected.
        std::vector<std::string> inError;
    };
    // The second case puts a good entry before the bad one, so the error has to say index 1 and
    // cannot simply name the first. The last two cases have a valid, empty sound catalogue, so
    // there the fault lies in the theme file alone.
    const Case cases[] = {
        {"a clip that is not there", R"({"listMusicData": [{"id": "a", "audioClip": "Sounds/missing"}]})",
         R"({"listThemeData": [{"id": "1", "musicData": "Catalogue/Sounds"}]})",
         {"Sounds.json", "listMusicData[0].audioClip", "Sounds/missing"}},
        {"a dance that is not there", R"({"listMusicData": [{"id": "a"}, {"id": "b", "animatorController": "Dances/none"}]})",
         R"({"listThemeData": [{"id": "1", "musicData": "Catalogue/Sounds"}]})",
         {"Sounds.json", "listMusicData[1].animatorController", "Dances/none"}},
        {"an identifier that is a number", R"({"listMusicData": [{"id": 7}]})",
         R"({"listThemeData": [{"id": "1", "musicData": "Catalogue/Sounds"}]})", {"Sounds.json", "listMusicData[0].id", "a string"}},
        {"a sound list that is an object", R"({"listMusicData": {"id": "a"}})",
         R"({"listThemeData": [{"id": "1", "musicData": "Catalogue/Sounds"}]})", {"Sounds.json", "listMusicData", "an array"}},
        {"a theme that names a missing sound catalogue", R"({"listMusicData": []})",
         R"({"listThemeData": [{"id": "1", "musicData": "Catalogue/Elsewhere"}]})",
         {"Themes.json", "listThemeData[0].musicData", "Catalogue/Elsewhere"}},
        {"a theme whose sound catalogue is not a path", R"({"listMusicData": []})", R"({"listThemeData": [{"id": "1", "musicData": 2}]})",
         {"Themes.json", "listThemeData[0].musicData", "an asset path"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("Catalogue/Sounds.json", c.sounds);
        Write("Catalogue/Themes.json", c.themes);
        // Without this, an error from an earlier case could satisfy the check for this one.
        world.logSink().Clear();
        // The cases reuse the same two paths. Unloading makes the next load read the files just
        // written and not an asset kept from the case before.
        world.runtime.resources().UnloadUnusedAssets();

        // The theme catalogue is what gets loaded, so a fault in the sound file must come up
        // through it as null.
        EXPECT_EQ(Engine::Resources::Load<ThemeDataSO>("Catalogue/Themes"), nullptr);
        const auto errors = world.Errors();
        // True only if a single line holds every fragment. For the missing clip, one line must
        // contain "Sounds.json", "listMusicData[0].audioClip" and "Sounds/missing"; the same parts
        // spread over several lines do not count.
        const auto names = [&c](const std::string& line) {
            for (const std::string& part : c.inError)
                if (line.find(part) == std::string::npos) return false;
            return true;
        };
        // One matching line is enough, so further errors, such as one about the theme that named
        // the failed catalogue, do no harm.
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), names)) << ::testing::PrintToString(errors);
    }
}

}  // namespace
}  // namespace Testing
