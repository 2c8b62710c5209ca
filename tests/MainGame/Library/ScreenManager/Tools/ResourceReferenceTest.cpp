/*
 * Covers the tools by which assets and classes are referenced: stored paths and their loading,
 * class names resolved to types, the type filter and the counters for identifiers. The path tests
 * need no files, since names and resource paths are worked out from the text alone. The loading
 * tests write a JSON note into a temporary folder, add that folder as a resources root and load by
 * stored path, either at once or over later frames. The counters are static, so the identifier
 * tests use tag types of their own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Resources.h"
#include "MainGame/Library/ScreenManager/BaseScreen.h"
#include "MainGame/Library/ScreenManager/ScreenManagerError.h"
#include "MainGame/Library/ScreenManager/Screens/Popup.h"
#include "MainGame/Library/ScreenManager/Screens/SimplePopup.h"
#include "MainGame/Library/ScreenManager/Tools/ObjectPathFromEditor.h"
#include "MainGame/Library/ScreenManager/Tools/ObjectResourcesLoader.h"
#include "MainGame/Library/ScreenManager/Tools/TypeCatcher.h"
#include "MainGame/Library/ScreenManager/Tools/TypeFilterAttribute.h"
#include "MainGame/Library/ScreenManager/Tools/UniqueID.h"
#include "Support/TestWorld.h"

namespace Testing {
namespace {

using ScreenMgr::BaseScreen;
using ScreenMgr::ObjectPathFromEditor;
using ScreenMgr::ObjectResourcesLoader;
using ScreenMgr::ScreenManagerError;

// One stored path and what should be read from it. An empty optional means that no such name can
// be taken from the path, which is not the same as an empty name; resourcesPath is empty when the
// path gives nothing to load by.
struct PathCase {
    const char* path;
    std::optional<std::string> withExtension;
    std::optional<std::string> withoutExtension;
    std::string resourcesPath;
};
// The quotes keep the case with the empty path visible in the output.
void PrintTo(const PathCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }

class StoredPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(StoredPaths, GiveTheFileNameAndTheResourcePath) {
    ObjectResourcesLoader<BaseScreen> ref("guid", GetParam().path, "");
    EXPECT_EQ(ref.GetFileName(true), GetParam().withExtension);
    EXPECT_EQ(ref.GetFileName(false), GetParam().withoutExtension);
    EXPECT_EQ(ref.ResourcesPath(), GetParam().resourcesPath);
}

const std::nullopt_t none = std::nullopt;

// The resource path is what follows the last folder called Resources, in upper or lower case,
// without the last extension: "Assets/Resources/A/Resources/B/Deep.ext" gives "B/Deep", and
// "Shop.big.ext" keeps "Shop.big". Without an extension there is neither a short name nor a
// resource path, and without a slash there is no file name at all. The empty path is a case apart
// and gives empty names.
INSTANTIATE_TEST_SUITE_P(
    Paths, StoredPaths,
    ::testing::Values(PathCase{"Assets/Resources/Screens/GameWinScreen.ext", "GameWinScreen.ext", "GameWinScreen", "Screens/GameWinScreen"},
                      PathCase{"Assets/resources/Popup.ext", "Popup.ext", "Popup", "Popup"},
                      PathCase{"Assets/RESOURCES/UI/Shop.ext", "Shop.ext", "Shop", "UI/Shop"},
                      PathCase{"Assets/Resources/UI/Shop.big.ext", "Shop.big.ext", "Shop.big", "UI/Shop.big"},
                      PathCase{"Assets/Resources/A/Resources/B/Deep.ext", "Deep.ext", "Deep", "B/Deep"},
                      PathCase{"Assets/Screens/Loose.ext", "Loose.ext", "Loose", ""},
                      PathCase{"Assets/Resources/NoExtension", "NoExtension", none, ""},
                      PathCase{"Shop.ext", none, none, ""},
                      PathCase{"", "", "", ""}));

TEST(ObjectPathFromEditor, NamesItsClassWhenThatClassExists) {
    ObjectPathFromEditor<BaseScreen> ref{"1234", "Assets/Resources/Screens/Popup.ext", "ScreenMgr::SimplePopup"};
    EXPECT_EQ(ref.GUID(), "1234");
    EXPECT_EQ(ref.ObjectPath(), "Assets/Resources/Screens/Popup.ext");
    EXPECT_EQ(ref.ObjectType(), &ScreenMgr::SimplePopup::StaticType());
    // The class is looked up from the current text at each call, so changing the field is enough.
    // An unknown name and an empty one both give null instead of an error, and callers have to
    // check for it.
    ref.objectType = "ScreenMgr::NoSuchScreen";
    EXPECT_EQ(ref.ObjectType(), nullptr);
    ref.objectType = "";
    EXPECT_EQ(ref.ObjectType(), nullptr);

    ScreenMgr::TypeCatcher caught{"ScreenMgr::Popup"};
    EXPECT_EQ(caught.Type(), &ScreenMgr::Popup::StaticType());
    caught.typePath = "Nothing::Here";
    EXPECT_EQ(caught.Type(), nullptr);
}

TEST(TypeFilterAttribute, AllowsTheClassesAndTheirDescendants) {
    const ScreenMgr::TypeFilterAttribute popups({&ScreenMgr::Popup::StaticType()});
    EXPECT_TRUE(popups.Allows(&ScreenMgr::Popup::StaticType()));
    EXPECT_TRUE(popups.Allows(&ScreenMgr::SimplePopup::StaticType()));
    // A base of a listed class is not let in, and neither is null, which is what a failed lookup
    // by name gives.
    EXPECT_FALSE(popups.Allows(&BaseScreen::StaticType()));
    EXPECT_FALSE(popups.Allows(nullptr));
}

// --- loading ---------------------------------------------------------------------------------

struct Note {
    std::string text;
    // The loader fills the note through this visitor: the key given here has to match the one in
    // the JSON file that the fixture writes.
    template <class V>
    void Visit(V& v) {
        v("text", text);
    }
};

class Loading : public ::testing::Test {
protected:
    Loading() {
        // The process id and the test name together give each running test a folder of its own, so
        // tests run in parallel do not remove each other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("mixstage-refs-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder / "Notes");
        std::ofstream(folder / "Notes" / "Hello.json") << R"({"text": "hello"})";
        // Resource paths are looked up below this root: "Assets/Resources/Notes/Hello.json" is
        // reduced to "Notes/Hello", which is found here as Notes/Hello.json.
        world.runtime.resources().AddRoot(folder);
    }
    ~Loading() override {
        // The overload with an error code does not throw when the removal fails; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    TestWorld world;
    std::filesystem::path folder;
};

TEST_F(Loading, LoadsAndUnloadsByTheStoredPath) {
    ObjectResourcesLoader<Note> hello("", "Assets/Resources/Notes/Hello.json", "");
    EXPECT_FALSE(hello.Asset());
    const auto& loaded = hello.LoadObjectFromResources();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->text, "hello");
    // The reference keeps what it loaded, so later readers can use Asset() without loading again.
    EXPECT_EQ(hello.Asset(), loaded);

    // A second owner taken before the unloading. It keeps the note alive, and with it the address,
    // so a freshly loaded note cannot land in the same place and the comparison of pointers below
    // means something.
    const std::shared_ptr<Note> kept = hello.Asset();
    hello.UnloadObject();
    EXPECT_FALSE(hello.Asset());
    EXPECT_EQ(kept->text, "hello") << "what others hold stays";
    EXPECT_NE(hello.LoadObjectFromResources(), kept) << "the engine let go of it: the next load reads the file";
}

TEST_F(Loading, AMissingAssetOrAnEmptyPathFailsWithTheMessage) {
    struct Case {
        const char* path;
        const char* message;
    };
    // Three different reasons to fail: a file that does not exist, a path with no name in it, and
    // a note that does exist but whose stored path has no Resources folder. The message takes the
    // file name without extension, so the empty path leaves a gap before the comma.
    for (const Case& c : {Case{"Assets/Resources/Notes/Missing.json",
                               "Failed To Load Asset Missing, Make Sure Asset Is Located At <color=green>Assets/Resources</color>"},
                          Case{"", "Failed To Load Asset , Make Sure Asset Is Located At <color=green>Assets/Resources</color>"},
                          Case{"Assets/Notes/Hello.json",
                               "Failed To Load Asset Hello, Make Sure Asset Is Located At <color=green>Assets/Resources</color>"}}) {
        SCOPED_TRACE(c.path);
        ObjectResourcesLoader<Note> ref("", c.path, "");
        try {
            ref.LoadObjectFromResources();
            ADD_FAILURE() << "loaded";
        } catch (const ScreenManagerError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_FALSE(ref.Asset());
    }
}

// For component kinds the asset is a template registered in memory rather than a file. Unloading
// empties only the reference, so the next load finds the same registration again.
TEST_F(Loading, TemplatesAreTheAssetsOfComponentKinds) {
    world.runtime.resources().RegisterTemplate("Screens/Plain", [](Engine::GameObject& root) { root.AddComponent<ScreenMgr::Popup>(); });
    ObjectResourcesLoader<BaseScreen> screen("", "Assets/Resources/Screens/Plain.template", "ScreenMgr::Popup");
    const Engine::Template& t = screen.LoadObjectFromResources();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->path, "Screens/Plain");
    screen.UnloadObject();
    EXPECT_FALSE(screen.Asset());
    EXPECT_TRUE(screen.LoadObjectFromResources()) << "templates stay registered";

    // A fresh reference, so the asynchronous load cannot be answered from what the first one
    // already holds.
    ObjectResourcesLoader<BaseScreen> later("", "Assets/Resources/Screens/Plain.template", "ScreenMgr::Popup");
    std::string loadedPath;
    later.LoadObjectFromResourcesAsync([&](const Engine::Template& loaded) { loadedPath = loaded->path; });
    world.StepFrames(2);
    EXPECT_EQ(loadedPath, "Screens/Plain");
}

TEST_F(Loading, TheAsynchronousLoadCompletesInALaterFrame) {
    ObjectResourcesLoader<Note> hello("", "Assets/Resources/Notes/Hello.json", "");
    std::string got;
    hello.LoadObjectFromResourcesAsync([&](const std::shared_ptr<Note>& note) { got = note->text; });
    EXPECT_TRUE(got.empty()) << "never inside the call";
    // Three frames are an upper limit for the load, not its exact length.
    world.StepFrames(3);
    EXPECT_EQ(got, "hello");
    EXPECT_EQ(hello.Asset()->text, "hello");
}

// The failure comes up in a later frame, when the call has long returned and nobody is left to
// catch it. It is therefore logged, and the callback is not run.
TEST_F(Loading, AFailedAsynchronousLoadReachesTheExceptionLogNotTheCaller) {
    ObjectResourcesLoader<Note> missing("", "Assets/Resources/Notes/Missing.json", "");
    bool called = false;
    missing.LoadObjectFromResourcesAsync([&](const std::shared_ptr<Note>&) { called = true; });
    world.StepFrames(3);
    EXPECT_FALSE(called);
    ASSERT_EQ(world.Exceptions().size(), 1u);
    EXPECT_NE(world.Exceptions()[0].find("Failed To Load Asset Missing"), std::string::npos) << world.Exceptions()[0];
}

TEST_F(Loading, AReferenceGoneBeforeItsLoadCompletesHearsNothing) {
    bool called = false;
    {
        // The inner block destroys the reference while its load is still under way. That drops the
        // callback quietly: it is not run, and no exception is logged either.
        ObjectResourcesLoader<Note> hello("", "Assets/Resources/Notes/Hello.json", "");
        hello.LoadObjectFromResourcesAsync([&](const std::shared_ptr<Note>&) { called = true; });
    }
    world.StepFrames(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(world.Exceptions().empty());
}

// --- identifiers -----------------------------------------------------------------------------

struct KindA {};
// Each empty tag type makes a separate UniqueID class with a counter of its own, so numbers given
// to one kind do not advance another.
struct KindB {};
// Kept for the overflow test, which leaves this counter at its largest value for the rest of the
// process.
struct KindC {};

TEST(UniqueID, CountsFromOneForEachKind) {
    EXPECT_EQ(ScreenMgr::UniqueID<KindA>::NextUID(), 1);
    EXPECT_EQ(ScreenMgr::UniqueID<KindA>::NextUID(), 2);
    EXPECT_EQ(ScreenMgr::UniqueID<KindB>::NextUID(), 1);
    // The counter holds the last number given out, not the next one. The exact figures hold
    // because no other test here draws from KindA or KindB.
    EXPECT_EQ(ScreenMgr::UniqueID<KindA>::currentUID, 2);
}

TEST(UniqueID, RefusesToWrapRoundOnceUsedUp) {
    // Starts one below the limit: the first call gives the largest int32_t, and the second throws
    // before counting on. The counter stays at the limit, so no number is given out twice.
    ScreenMgr::UniqueID<KindC>::currentUID = std::numeric_limits<int32_t>::max() - 1;
    EXPECT_EQ(ScreenMgr::UniqueID<KindC>::NextUID(), std::numeric_limits<int32_t>::max());
    EXPECT_THROW(ScreenMgr::UniqueID<KindC>::NextUID(), std::overflow_error);
    EXPECT_EQ(ScreenMgr::UniqueID<KindC>::currentUID, std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace Testing
