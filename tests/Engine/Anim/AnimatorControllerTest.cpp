/*
 * Checks how animator controllers are loaded from JSON files and built in code, and that both ways
 * keep the same rules. The file tests write their input under a temporary root that is registered
 * with the test world's resources, load it by asset path, and then look at the controller or at
 * the errors the world logged. A malformed file gives an empty pointer and one logged error, while
 * a malformed controller in code throws std::invalid_argument. Both name the offending field by
 * its path, such as states[0].length. One test also plays a loaded controller on a small object
 * tree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "Engine/Anim/Animator.h"
#include "Engine/Anim/AnimatorController.h"
#include "Engine/Core/Runtime.h"
#include "Support/TestWorld.h"
#include "AnimTestSupport.h"

namespace Testing {
namespace {

using namespace Engine;
namespace fs = std::filesystem;

// Owns a test world and a directory for one test. The directory's name joins the
// process-independent random seed and the test's name, so tests in one run do not share files, but
// a later run can meet the same name again; the constructor therefore deletes leftovers before it
// creates the directory.
struct ControllerFiles : ::testing::Test {
    TestWorld world;
    fs::path root = fs::temp_directory_path() / ("mixstage-anim-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ControllerFiles() {
        fs::remove_all(root);
        fs::create_directories(root);
        world.runtime.resources().AddRoot(root);
        // Both loaders have to be registered before the first load. A controller's sprite keys are
        // themselves resolved through the resources, so loading a controller with pictures needs
        // the sprite loader too.
        AnimatorController::RegisterLoader(world.runtime.resources());
        // The UI module loads real pictures; a sprite named after its path is all these need.
        world.runtime.resources().RegisterLoader<Sprite>({".png"}, [this](const fs::path& f) {
            auto s = std::make_shared<Sprite>();
            // The name becomes the asset path without its extension, with forward slashes:
            // root/Chars/drum_0.png turns into "Chars/drum_0". The tests compare against that
            // text.
            s->name = fs::relative(f, root).replace_extension().generic_string();
            s->file = f;
            return s;
        });
        // Empty files are enough, because the loader above takes only the path and never reads the
        // contents.
        Write("Chars/drum_0.png", "");
        Write("Chars/drum_1.png", "");
    }
    ~ControllerFiles() override { fs::remove_all(root); }

    // Creates the parent directories as needed and replaces a file that is already there, which
    // lets a test reuse one path for many texts. The stream closes before the function returns, so
    // a load right after it sees the complete text.
    void Write(const std::string& relative, const std::string& text) {
        fs::path file = root / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
};

TEST_F(ControllerFiles, LoadsStatesCurvesAndSpritesWithTheirDefaults) {
    Write("Anim/Drum.controller.json", R"({
        "states": [
            {"name": "Anim", "length": 4, "curves": [
                {"property": "sprite", "keys": [{"time": 0, "value": "Chars/drum_0"}, {"time": 0.5, "value": "Chars/drum_1"},
                                                {"time": 1, "value": null}]},
                {"path": "Body", "property": "position", "keys": [{"time": 0, "value": [1, 2]}, {"time": 2, "value": [3, 4, 5]}]},
                {"path": "Body", "property": "rotation", "keys": [{"time": 1, "value": -15}]},
                {"path": "Body", "property": "scale", "keys": [{"time": 0, "value": 1.5}, {"time": 4, "value": [2, 3]}]}
            ]},
            {"name": "Still", "length": 2.5, "loop": false, "speed": 0.5}
        ]
    })");
    // The asset path leaves out the ".controller.json" ending.
    auto controller = Resources::Load<AnimatorController>("Anim/Drum");
    ASSERT_TRUE(controller) << (world.Errors().empty() ? "" : world.Errors()[0]);
    EXPECT_EQ(controller->name(), "Drum") << "named after the file when the file names none";
    // Compares pointers, not contents: the second load must hand back the very same object.
    EXPECT_EQ(Resources::Load<AnimatorController>("Anim/Drum"), controller) << "loaded once";

    auto clips = controller->clips();
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].name, "Anim");
    EXPECT_FLOAT_EQ(clips[0].length, 4);
    EXPECT_EQ(clips[1].name, "Still");
    EXPECT_FLOAT_EQ(clips[1].length, 2.5f);

    const AnimatorState& anim = controller->states()[0];
    EXPECT_TRUE(anim.loop);
    EXPECT_EQ(anim.speed, 1);
    const AnimatorState& still = controller->states()[1];
    EXPECT_FALSE(still.loop);
    EXPECT_EQ(still.speed, 0.5f);
    EXPECT_TRUE(still.curves.empty());

    ASSERT_EQ(anim.curves.size(), 4u);
    EXPECT_EQ(anim.curves[0].path, "");
    EXPECT_EQ(anim.curves[0].keys[0].sprite, Resources::Load<Sprite>("Chars/drum_0")) << "sprites come through the resources";
    // The key itself is kept with an empty sprite, so a null in the file blanks the picture from
    // that time on and is not treated as a missing value.
    EXPECT_FALSE(anim.curves[0].keys[2].sprite) << "null shows no picture";
    EXPECT_EQ(anim.curves[1].keys[0].value, (Vec3{1, 2, 0})) << "a position without z has z 0";
    EXPECT_EQ(anim.curves[1].keys[1].value, (Vec3{3, 4, 5}));
    // A rotation is a single angle, and it is kept in the x component of the key's value.
    EXPECT_EQ(anim.curves[2].keys[0].value.x, -15);
    EXPECT_EQ(anim.curves[3].keys[0].value, (Vec3{1.5f, 1.5f, 1.5f})) << "a single number scales uniformly";
    EXPECT_EQ(anim.curves[3].keys[1].value, (Vec3{2, 3, 1})) << "a scale without z has z 1";

    // And it plays: the picture follows the sprite keys.
    GameObject& drummer = GameObject::Create("Drummer");
    // The probe records whichever sprite the animator hands over, and the child named "Body" is
    // what the curves with that path move. Both are in place before the controller is set, because
    // setting it already shows the first key's picture, without a step.
    auto& picture = drummer.AddComponent<SpriteProbe>();
    GameObject::Create("Body", &drummer);
    auto& animator = drummer.AddComponent<Animator>();
    animator.SetController(controller);
    EXPECT_EQ(NameOf(picture.sprite), "Chars/drum_0");
    // Two steps of 0.25 bring the state to 0.5 s, just where the second sprite key takes over. The
    // position of Body runs from x 1 at 0 s to x 3 at 2 s, so at 0.5 s it is 1 + 2 * 0.25 = 1.5.
    world.Step(0.25);
    world.Step(0.25);
    EXPECT_EQ(NameOf(picture.sprite), "Chars/drum_1");
    EXPECT_NEAR(drummer.Find("Body")->transform().localPosition.x, 1.5f, 1e-5);
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(ControllerFiles, MalformedFilesLoadAsNoneWithTheFileAndTheField) {
    // One state around the curves of each case: {"name": "Anim", "length": 4, "curves": [...]}.
    auto withCurves = [](const std::string& curves) {
        return R"({"states": [{"name": "Anim", "length": 4, "curves": [)" + curves + "]}]}";
    };
    // One malformed text with the pieces its error message must contain. The pieces are searched
    // for separately, so the wording between them is free to change.
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> fragments;
    };
    // Indices in the field paths count from 0, so a fault in the second key is reported at
    // keys[1]. Cases built with withCurves sit in a state of length 4, which is why a key at 4.5
    // lies beyond it. The value 1e39 is a valid double but exceeds the largest float, about
    // 3.4e38. The last position case leaves the closing quote off its fragment, so the message may
    // go on to name the element within the array.
    const Case cases[] = {
        {"not JSON", R"({"states": [)", {"not valid JSON"}},
        {"not an object", "[]", {"must be a JSON object"}},
        {"name of the wrong type", R"({"name": 3, "states": [{"name": "Anim", "length": 4}]})", {"field 'name'", "a string"}},
        {"states missing", R"({"name": "Drum"})", {"field 'states' is missing"}},
        {"states of the wrong type", R"({"states": {"name": "Anim"}})", {"field 'states'", "an array", "an object"}},
        {"no states", R"({"states": []})", {"field 'states'", "at least one state"}},
        {"a state that is no object", R"({"states": [1]})", {"field 'states[0]'", "an object"}},
        {"state name missing", R"({"states": [{"length": 4}]})", {"field 'states[0].name' is missing"}},
        {"length missing", R"({"states": [{"name": "Anim"}]})", {"field 'states[0].length' is missing"}},
        {"length as text", R"({"states": [{"name": "Anim", "length": "4"}]})", {"field 'states[0].length'", "a number", "a string"}},
        {"length 0", R"({"states": [{"name": "Anim", "length": 0}]})", {"field 'states[0].length'", "above 0"}},
        {"loop of the wrong type", R"({"states": [{"name": "Anim", "length": 4, "loop": 1}]})", {"field 'states[0].loop'", "a boolean"}},
        {"state names repeat", R"({"states": [{"name": "Anim", "length": 4}, {"name": "Anim", "length": 2}]})", {"field 'states[1].name'", "'Anim'"}},
        {"curves of the wrong type", R"({"states": [{"name": "Anim", "length": 4, "curves": {}}]})", {"field 'states[0].curves'", "an array"}},
        {"unknown property", withCurves(R"({"property": "colour", "keys": [{"time": 0, "value": 1}]})"),
         {"field 'states[0].curves[0].property'", "'colour'"}},
        {"keys missing", withCurves(R"({"property": "rotation"})"), {"field 'states[0].curves[0].keys' is missing"}},
        {"no keys", withCurves(R"({"property": "rotation", "keys": []})"), {"field 'states[0].curves[0].keys'", "at least one"}},
        {"key time beyond the length", withCurves(R"({"property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 4.5, "value": 90}]})"),
         {"field 'states[0].curves[0].keys[1].time'", "beyond", "4.5"}},
        {"negative key time", withCurves(R"({"property": "rotation", "keys": [{"time": -1, "value": 0}]})"),
         {"field 'states[0].curves[0].keys[0].time'"}},
        {"keys out of order", withCurves(R"({"property": "rotation", "keys": [{"time": 2, "value": 0}, {"time": 1, "value": 90}]})"),
         {"field 'states[0].curves[0].keys[1].time'", "follow each other"}},
        {"key value missing", withCurves(R"({"property": "rotation", "keys": [{"time": 0}]})"),
         {"field 'states[0].curves[0].keys[0].value' is missing"}},
        {"rotation as text", withCurves(R"({"property": "rotation", "keys": [{"time": 0, "value": "90"}]})"),
         {"field 'states[0].curves[0].keys[0].value'", "a number"}},
        {"position of one number", withCurves(R"({"property": "position", "keys": [{"time": 0, "value": [1]}]})"),
         {"field 'states[0].curves[0].keys[0].value'", "2 or 3 numbers"}},
        {"scale of text", withCurves(R"({"property": "scale", "keys": [{"time": 0, "value": ["big", 1]}]})"),
         {"field 'states[0].curves[0].keys[0].value'", "numbers"}},
        {"scale beyond a float", withCurves(R"({"property": "scale", "keys": [{"time": 0, "value": 1e39}]})"),
         {"field 'states[0].curves[0].keys[0].value'", "float"}},
        {"position beyond a float", withCurves(R"({"property": "position", "keys": [{"time": 0, "value": [1, -1e39]}]})"),
         {"field 'states[0].curves[0].keys[0].value"}},
        {"sprite that is not there", withCurves(R"({"property": "sprite", "keys": [{"time": 0, "value": "Chars/nope"}]})"),
         {"field 'states[0].curves[0].keys[0].value'", "'Chars/nope'"}},
        {"sprite as a number", withCurves(R"({"property": "sprite", "keys": [{"time": 0, "value": 7}]})"),
         {"field 'states[0].curves[0].keys[0].value'", "an asset path"}},
        {"a property animated twice",
         withCurves(R"({"path": "Body", "property": "rotation", "keys": [{"time": 0, "value": 0}]},
                       {"path": "Body", "property": "rotation", "keys": [{"time": 1, "value": 9}]})"),
         {"field 'states[0].curves[1]'", "'Body'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log gathers errors over the whole test, so it is emptied for each case; otherwise
        // the count of one below would hold only for the first.
        world.logSink().Clear();
        // All cases reuse one asset path. That works only because a failed load is not remembered:
        // a remembered one would return empty without logging anything, and the count would be 0.
        Write("Anim/Bad.controller.json", c.text);
        EXPECT_FALSE(Resources::Load<AnimatorController>("Anim/Bad"));
        auto errors = world.Errors();
        // Exactly one error: a fault must not be reported a second time by a later check. The
        // assertion also guards the access to errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Bad.controller.json"), std::string::npos) << errors[0];
        for (const auto& f : c.fragments) EXPECT_NE(errors[0].find(f), std::string::npos) << errors[0];
    }

    // Nothing of a failed load is kept: the repaired file loads.
    world.logSink().Clear();
    Write("Anim/Bad.controller.json", R"({"name": "Fixed", "states": [{"name": "Anim", "length": 4}]})");
    auto fixed = Resources::Load<AnimatorController>("Anim/Bad");
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->name(), "Fixed");
    // A file that does not exist is not an error: the result is empty as for a malformed file, but
    // nothing is logged, as the next check confirms.
    EXPECT_FALSE(Resources::Load<AnimatorController>("Anim/Missing")) << "no file is none";
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(ControllerFiles, AStateMayNameTheClipItPlays) {
    Write("Anim/Popup.controller.json", R"({
        "states": [
            {"name": "Open", "clip": "PopupOpen", "length": 0.35, "loop": false},
            {"name": "Close", "length": 0.25, "loop": false}
        ]
    })");
    auto controller = Resources::Load<AnimatorController>("Anim/Popup");
    ASSERT_TRUE(controller) << (world.Errors().empty() ? "" : world.Errors()[0]);
    const auto clips = controller->clips();
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].name, "PopupOpen");
    EXPECT_FLOAT_EQ(clips[0].length, 0.35f);
    EXPECT_EQ(clips[1].name, "Close") << "without a clip name the state's own";
    // Lookup goes by state name and gives the index, or -1 if there is none. The clip name
    // replaces only what clips() reports and cannot be used to find the state.
    EXPECT_EQ(controller->FindState("Open"), 0) << "states keep their own names";
    EXPECT_EQ(controller->FindState("PopupOpen"), -1);

    Write("Anim/Bad.controller.json", R"({"states": [{"name": "Open", "clip": 3, "length": 1}]})");
    EXPECT_FALSE(Resources::Load<AnimatorController>("Anim/Bad"));
    // The log was not cleared in between, so a count of one also shows that the first file loaded
    // without an error.
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("states[0].clip"), std::string::npos) << world.Errors()[0];
}

TEST(ControllersInCode, NameTheirClipsOnePerState) {
    // The list of clip names may be shorter than the list of states. Here it covers only state 0,
    // and state 1 falls back to its own name, "Close".
    AnimatorController named("Popup", {Ramp("Open", 1), Ramp("Close", 2)}, {"PopupOpen"});
    EXPECT_EQ(named.ClipName(0), "PopupOpen");
    EXPECT_EQ(named.ClipName(1), "Close");
    EXPECT_EQ(named.clips()[1].name, "Close");
    // With two states the valid indices are 0 and 1, so 2 is the first one refused. The next line
    // covers the opposite mismatch: two clip names for a single state are rejected at
    // construction.
    EXPECT_THROW(named.ClipName(2), std::out_of_range);
    EXPECT_THROW(AnimatorController("Popup", {Ramp("Open", 1)}, {"A", "B"}), std::invalid_argument);
}

TEST(ControllersInCode, AreHeldToTheRulesOfFiles) {
    // JSON has no way to write NaN, so these values can reach a controller only through code.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<AnimatorState> states;
        const char* field;
    };
    // Ramp puts its second key at the state's length, so with a NaN length that key's time is NaN
    // as well; the expected field shows that the length is checked first. In the last case a valid
    // state comes before the faulty one, so the path has to say states[1] and not simply
    // states[0].
    const Case cases[] = {
        {"no states", {}, "field 'states'"},
        {"no name", {Ramp("", 2)}, "field 'states[0].name'"},
        {"length not a number", {Ramp("Anim", nan)}, "field 'states[0].length'"},
        {"key beyond the length",
         {AnimatorState{"Anim", 1, true, 1, {{"", AnimatedProperty::Rotation, {Keyframe::Angle(0, 0), Keyframe::Angle(1.5, 10)}}}}},
         "field 'states[0].curves[0].keys[1].time'"},
        {"value not a number",
         {Ramp("Idle", 1), AnimatorState{"Anim", 1, true, 1, {{"", AnimatedProperty::Scale, {Keyframe::Uniform(0, static_cast<float>(nan))}}}}},
         "field 'states[1].curves[0].keys[0].value'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            AnimatorController controller("Built", c.states);
            // Reached only if the constructor did not throw. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // With no file to point to, the message must carry the controller's own name, so that
            // the faulty one can be found.
            EXPECT_NE(std::string(e.what()).find("'Built'"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace Testing
