/*
 * Loads assets by path from files in a temporary directory and checks what comes back, what is
 * cached and what is reported as an error. A test writes its files through the fixture, asks for
 * them without their extension, then looks at the returned pointer and at the errors the world has
 * collected. Structs with a Visit method are read from JSON; other types need a loader registered
 * before the load. Those loaders count their calls, which tells a cached asset from one read
 * again. Comparing two returned pointers asks whether they are the same object, not whether the
 * contents match.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <stdexcept>
#include <cstdint>
#include <fstream>
#include <limits>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Task.h"
#include "Support/TestWorld.h"

namespace Testing {
namespace {

using namespace Engine;
namespace fs = std::filesystem;

// Element type for an array field, used to check that defaults and error paths also work one level
// down.
struct Channel {
    std::string name;
    int importance = 3;
    // Each field is offered with its JSON key. The same key turns up in error messages, so
    // renaming one changes both the accepted files and the field names the tests expect.
    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("importance", importance);
    }
};

// The one-byte underlying type sets the range for the number in the file: 255 still fits the type,
// 256 does not.
enum class Tier : uint8_t { Free, Paid };

// Covers the kinds of field the reader must tell apart: text, flag, integers of several widths,
// float and double, vector, enum and arrays. Several defaults differ from zero, so a default that
// was kept can be told from a value that was cleared.
struct Setting {
    std::string appKey = "default-key";
    bool testMode = true;
    int retries = 3;
    float ratio = 0.5f;
    int64_t big = 0;
    std::vector<Channel> channels;
    std::vector<std::string> tags;
    Vec2 offset{};
    double precise = 0;
    uint32_t count = 0;
    Tier tier = Tier::Free;
    template <class V>
    void Visit(V& v) {
        v("appKey", appKey);
        v("testMode", testMode);
        v("retries", retries);
        v("ratio", ratio);
        v("big", big);
        v("channels", channels);
        v("tags", tags);
        v("offset", offset);
        v("precise", precise);
        v("count", count);
        v("tier", tier);
    }
};

// The pointer field appears in JSON as the path of another asset, not as a nested object.
struct Holder {
    std::shared_ptr<Setting> setting;
    template <class V>
    void Visit(V& v) {
        v("setting", setting);
    }
};

struct ResourcesFixture : ::testing::Test {
    TestWorld world;
    // The test name keeps tests of one run in separate directories. A parameterised test has a
    // slash in its name, as in "IsAnErrorNamingTheFileAndTheField/0", so its root lies one
    // directory deeper.
    fs::path root = fs::temp_directory_path() / ("mixstage-res-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ResourcesFixture() {
        // Creates the missing parents as well. It has to come before any Write, because an
        // ofstream does not create directories and would fail to open the file.
        fs::create_directories(root / "Settings");
        world.runtime.resources().AddRoot(root);
    }
    ~ResourcesFixture() override { fs::remove_all(root); }
    // The stream is a temporary that closes at the end of the statement, so the text has been
    // flushed before the next load reads it.
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(root / rel) << text;
    }
};

// A key absent from the file leaves the member initialiser in place, inside array elements too:
// the channel gets the name "daily" and keeps importance 3. The key "unknown" matches no field and
// is passed over without failing the load.
TEST_F(ResourcesFixture, MissingFieldsKeepTheirDefaults) {
    Write("Settings/SDK.json", R"({"appKey": "abc", "channels": [{"name": "daily"}], "offset": [1, 2], "unknown": 5})");
    auto s = Resources::Load<Setting>("Settings/SDK");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->appKey, "abc");
    EXPECT_TRUE(s->testMode);
    EXPECT_EQ(s->retries, 3);
    ASSERT_EQ(s->channels.size(), 1u);
    EXPECT_EQ(s->channels[0].name, "daily");
    EXPECT_EQ(s->channels[0].importance, 3);
    EXPECT_EQ(s->offset, (Vec2{1, 2}));
    EXPECT_EQ(Resources::Load<Setting>("Settings/SDK"), s) << "loaded once, then shared";
}

// A file's text and the full path of the field to be blamed, with array indices where the fault
// lies inside an element.
struct BadField {
    const char* json;
    const char* field;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in ::testing::Test a
// second time, next to the one the fixture already derives from.
class WrongType : public ResourcesFixture, public ::testing::WithParamInterface<BadField> {};

// One wrong field fails the whole load and gives exactly one error. The quotes on both sides make
// the search match the complete path: a message with just 'importance' would not satisfy
// 'channels[1].importance'.
TEST_P(WrongType, IsAnErrorNamingTheFileAndTheField) {
    Write("Settings/Bad.json", GetParam().json);
    EXPECT_FALSE(Resources::Load<Setting>("Settings/Bad"));
    ASSERT_EQ(world.Errors().size(), 1u);
    const std::string e = world.Errors()[0];
    EXPECT_NE(e.find("Bad.json"), std::string::npos) << e;
    EXPECT_NE(e.find(std::string("'") + GetParam().field + "'"), std::string::npos) << e;
}

// Values are not converted between kinds: 1 is no flag, and 2.5 is not rounded to an integer. In
// the channels case the first element is fine, so index 1 is blamed. An offset with one number is
// blamed as a whole, without an index.
INSTANTIATE_TEST_SUITE_P(Resources, WrongType,
                         ::testing::Values(BadField{R"({"appKey": 12})", "appKey"}, BadField{R"({"testMode": 1})", "testMode"},
                                           BadField{R"({"retries": 2.5})", "retries"}, BadField{R"({"ratio": "x"})", "ratio"},
                                           BadField{R"({"channels": [{"name": "a"}, {"importance": "high"}]})", "channels[1].importance"},
                                           BadField{R"({"tags": "one"})", "tags"}, BadField{R"({"offset": [1]})", "offset"}));

// Numbers of the right kind that the field's type cannot hold would wrap or become infinity.
INSTANTIATE_TEST_SUITE_P(NumbersThatDoNotFit, WrongType,
                         ::testing::Values(BadField{R"({"ratio": 1e39})", "ratio"}, BadField{R"({"ratio": -1e39})", "ratio"},
                                           BadField{R"({"offset": [0, 3.5e38]})", "offset[1]"},
                                           BadField{R"({"retries": 2147483648})", "retries"},
                                           BadField{R"({"retries": -2147483649})", "retries"},
                                           BadField{R"({"big": 9223372036854775808})", "big"},
                                           BadField{R"({"count": -1})", "count"}, BadField{R"({"count": 4294967296})", "count"},
                                           BadField{R"({"tier": 256})", "tier"},
                                           BadField{R"({"channels": [{"importance": 10000000000}]})", "channels[0].importance"}));

TEST_F(ResourcesFixture, ANumberThatDoesNotFitSaysWhatItIsAndWhatWouldFit) {
    // A float ends near 3.4e38, so 1e39 is too large. The appKey before it is good, yet the load
    // still gives nothing rather than a half-filled setting.
    Write("Settings/Huge.json", R"({"appKey": "kept out", "ratio": 1e39})");
    EXPECT_FALSE(Resources::Load<Setting>("Settings/Huge"));
    ASSERT_EQ(world.Errors().size(), 1u);
    const std::string e = world.Errors()[0];
    // The message prints the parsed number, so the file's 1e39 shows up as 1e+39.
    EXPECT_NE(e.find("1e+39"), std::string::npos) << e;
    EXPECT_NE(e.find("float"), std::string::npos) << e;
}

// The ends of each range are included. The lowest int, -2147483648, loads here, while -2147483649
// is among the refused values above; the same holds for 4294967295 against 4294967296 in count.
// 1e-50 is below the smallest float and becomes 0 instead of an error.
TEST_F(ResourcesFixture, NumbersAtTheEdgesOfTheirTypesLoad) {
    Write("Settings/Edges.json", R"({"ratio": -3.4e38, "offset": [3.4e38, 1e-50], "retries": -2147483648,
        "big": -9223372036854775808, "precise": 1e300, "count": 4294967295, "tier": 1})");
    auto s = Resources::Load<Setting>("Settings/Edges");
    ASSERT_TRUE(s) << (world.Errors().empty() ? "" : world.Errors()[0]);
    EXPECT_FLOAT_EQ(s->ratio, -3.4e38f);
    EXPECT_FLOAT_EQ(s->offset.x, 3.4e38f);
    EXPECT_EQ(s->offset.y, 0.0f) << "too small to tell from zero is not out of range";
    // The literal 2147483648 does not fit an int, so the lowest int is spelled as a subtraction.
    EXPECT_EQ(s->retries, -2147483647 - 1);
    EXPECT_EQ(s->big, INT64_MIN);
    EXPECT_DOUBLE_EQ(s->precise, 1e300);
    EXPECT_EQ(s->count, 4294967295u);
    EXPECT_EQ(s->tier, Tier::Paid);
}

// 1e400 is beyond even a double, which ends near 1.8e308, so no field type could take it. Only the
// file name is expected in the message, not a field.
TEST_F(ResourcesFixture, ANumberBeyondAnyTypeIsAnErrorNamingTheFile) {
    Write("Settings/Endless.json", R"({"precise": 1e400})");
    EXPECT_FALSE(Resources::Load<Setting>("Settings/Endless"));
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("Endless.json"), std::string::npos) << world.Errors()[0];
}

// JSON text has no spelling for infinity or NaN, so these values can only come from a json object
// built in code. ParseDataAsset is called directly here and throws, where Resources::Load would
// give null and log an error.
TEST(JsonReaderTest, NumbersBuiltInCodeThatAreNotFiniteAreRefused) {
    for (const double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        // A braced list of key and value pairs becomes an object, here {"precise": bad}.
        const nlohmann::json j = {{"precise", bad}};
        EXPECT_THROW(ParseDataAsset<Setting>(j, "made.json"), AssetError) << bad;
    }
    const nlohmann::json fits = {{"count", 7}, {"retries", -7}};  // signed integers, as code makes them
    const Setting s = ParseDataAsset<Setting>(fits, "made.json");
    EXPECT_EQ(s.count, 7u);
    EXPECT_EQ(s.retries, -7);
}

// "[1, 2]" is valid JSON, but fields can only be looked up in an object, so it fails just like
// text that does not parse. Each load adds its own error.
TEST_F(ResourcesFixture, BrokenJsonAndNonObjectsAreErrors) {
    Write("Settings/Broken.json", "{ not json");
    Write("Settings/List.json", "[1, 2]");
    EXPECT_FALSE(Resources::Load<Setting>("Settings/Broken"));
    EXPECT_FALSE(Resources::Load<Setting>("Settings/List"));
    EXPECT_EQ(world.Errors().size(), 2u);
}

TEST_F(ResourcesFixture, NothingThereGivesNoneAndPathsStayInsideTheRoots) {
    EXPECT_FALSE(Resources::Load<Setting>("Settings/Absent"));
    EXPECT_TRUE(world.Errors().empty()) << "absence is not an error";
    fs::create_directories(root.parent_path() / "outside");
    EXPECT_FALSE(Resources::Load<Setting>("../outside/Secret"));
    EXPECT_FALSE(Resources::Load<Setting>("/etc/passwd"));
}

TEST_F(ResourcesFixture, AssetReferencesLoadThroughTheirPath) {
    Write("Settings/SDK.json", R"({"appKey": "ref"})");
    Write("Holder.json", R"({"setting": "Settings/SDK"})");
    auto h = Resources::Load<Holder>("Holder");
    ASSERT_TRUE(h);
    ASSERT_TRUE(h->setting);
    EXPECT_EQ(h->setting->appKey, "ref");
    // The holder's own file is well formed; only its target is absent. Absence is no error when a
    // path is loaded directly, but a reference to nothing fails the holder, and the error names
    // the missing path.
    Write("Dangling.json", R"({"setting": "Settings/Nope"})");
    EXPECT_FALSE(Resources::Load<Holder>("Dangling"));
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("Settings/Nope"), std::string::npos);
}

// Many assets loaded side by side: each file read once, cached as Get would cache it, the
// broken one reported and left out, and nothing loaded again afterwards.
TEST_F(ResourcesFixture, PreloadLoadsEachMissingAssetOnceAndCachesIt) {
    struct Blob {
        std::string text;
    };
    // Atomic because the loader may run on several threads at once during a preload.
    std::atomic<int> loads{0};
    world.runtime.resources().RegisterLoader<Blob>({".txt"}, [&](const fs::path& f) {
        ++loads;
        std::ifstream in(f);
        std::string text(std::istreambuf_iterator<char>(in), {});
        // The exception does not reach whoever called Preload; it ends up as one entry in the
        // world's errors.
        if (text == "broken") throw AssetError("'" + f.string() + "' is broken");
        return std::make_shared<Blob>(Blob{text});
    });
    std::vector<std::string> paths;
    for (int i = 0; i < 9; ++i) {
        Write("Settings/b" + std::to_string(i) + ".txt", "blob " + std::to_string(i));
        paths.push_back("Settings/b" + std::to_string(i));
    }
    Write("Settings/bad.txt", "broken");
    // Cached before the preload, so the pointer comparison at the end shows that the preload left
    // an existing entry alone.
    const auto early = Resources::Load<Blob>("Settings/b0");
    ASSERT_TRUE(early);
    paths.push_back("Settings/b3");       // twice
    paths.push_back("Settings/missing");  // no file
    paths.push_back("Settings/bad");
    paths.push_back("../outside");
    // Drops the call made for b0 just above, so the count covers the preload alone.
    loads = 0;
    // Thirteen paths give nine loader calls: b0 is cached, the second b3 is a repeat, and
    // "missing" and "../outside" lead to no file to load. That leaves b1 to b8 and "bad", and only
    // "bad" is reported.
    world.runtime.resources().Preload<Blob>(paths);
    EXPECT_EQ(loads.load(), 9) << "b1..b8 and the broken one, each once; b0 was cached already";
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("is broken"), std::string::npos) << world.Errors()[0];
    for (int i = 0; i < 9; ++i) {
        const auto blob = Resources::Load<Blob>("Settings/b" + std::to_string(i));
        ASSERT_TRUE(blob);
        EXPECT_EQ(blob->text, "blob " + std::to_string(i));
    }
    EXPECT_EQ(Resources::Load<Blob>("Settings/b0"), early);
    EXPECT_EQ(loads.load(), 9) << "every preloaded asset came from the cache";
}

// A preload that runs while the scene is built: a Get waits for its own asset alone, and
// finishing the preloads caches the rest, each error said once.
TEST_F(ResourcesFixture, AStartedPreloadRunsWhileTheCallerGoesOnAndAGetWaitsForItsAssetAlone) {
    struct Blob {
        std::string text;
    };
    std::atomic<int> loads{0};
    std::atomic<bool> slowDone{false};
    std::promise<void> gate;
    // A shared_future can be copied into the loader and waited on from whichever thread runs it.
    std::shared_future<void> open = gate.get_future().share();
    world.runtime.resources().RegisterLoader<Blob>({".txt"}, [&, open](const fs::path& f) {
        ++loads;
        // Held until the test lets it go (never for long: a failed test must not hang).
        if (f.stem() == "slow") {
            open.wait_for(std::chrono::seconds(10));
            // Set only once the wait is over, so a false value after the fast asset has arrived
            // shows that its load did not wait for the slow one.
            slowDone = true;
        }
        std::ifstream in(f);
        std::string text(std::istreambuf_iterator<char>(in), {});
        if (text == "broken") throw AssetError("'" + f.string() + "' is broken");
        return std::make_shared<Blob>(Blob{text});
    });
    Write("Settings/fast.txt", "fast");
    Write("Settings/slow.txt", "slow");
    Write("Settings/bad.txt", "broken");
    world.runtime.resources().StartPreload<Blob>({"Settings/fast", "Settings/slow", "Settings/bad"});

    const auto fast = Resources::Load<Blob>("Settings/fast");  // the slow one is still held
    ASSERT_TRUE(fast);
    EXPECT_EQ(fast->text, "fast");
    EXPECT_FALSE(slowDone.load());
    // Has to come before FinishPreloads, which waits for the held load; otherwise this thread
    // would sit there until the loader's ten seconds ran out.
    gate.set_value();
    world.runtime.resources().FinishPreloads();
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("is broken"), std::string::npos) << world.Errors()[0];
    const auto slow = Resources::Load<Blob>("Settings/slow");
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->text, "slow");
    EXPECT_EQ(Resources::Load<Blob>("Settings/fast"), fast);
    EXPECT_EQ(loads.load(), 3) << "each loaded once, by the preload";
    // Counted again after the later loads, to show that the broken asset's error was not repeated.
    EXPECT_EQ(world.Errors().size(), 1u);

    // A preload nobody finishes is waited for when the resources go.
    Write("Settings/late.txt", "late");
    world.runtime.resources().StartPreload<Blob>({"Settings/late"});
}

TEST_F(ResourcesFixture, PluggableLoadersAsyncLoadsAndRelease) {
    struct Blob {
        std::string text;
    };
    int loads = 0;
    world.runtime.resources().RegisterLoader<Blob>({".txt"}, [&](const fs::path& f) {
        ++loads;
        std::ifstream in(f);
        return std::make_shared<Blob>(Blob{std::string(std::istreambuf_iterator<char>(in), {})});
    });
    Write("note.txt", "hello");
    auto request = Resources::LoadAsync<Blob>("note");
    EXPECT_FALSE(request.isDone()) << "never completes inside the call";
    // A single step is enough for the request to complete.
    world.Step();
    ASSERT_TRUE(request.isDone());
    ASSERT_TRUE(request.asset());
    EXPECT_EQ(request.asset()->text, "hello");

    EXPECT_EQ(Resources::UnloadUnused(), 0) << "still held by the request";
    // Overwriting the request drops the last outside pointer to the note, which is why
    // UnloadUnused now releases one asset instead of none. The new request still completes
    // although its file is absent, with a null asset.
    request = Resources::LoadAsync<Blob>("missing");
    world.Step();
    EXPECT_TRUE(request.isDone());
    EXPECT_FALSE(request.asset());
    EXPECT_EQ(Resources::UnloadUnused(), 1);
    EXPECT_TRUE(Resources::Load<Blob>("note"));
    // The first async load and the reload after the release make two; "missing" never got as far
    // as the loader.
    EXPECT_EQ(loads, 2) << "released assets load again";
}

TEST_F(ResourcesFixture, UnloadLetsGoOfOneAssetByPathEvenWhileHeld) {
    struct Blob {
        std::string text;
    };
    int loads = 0;
    world.runtime.resources().RegisterLoader<Blob>({".txt"}, [&](const fs::path& f) {
        ++loads;
        std::ifstream in(f);
        return std::make_shared<Blob>(Blob{std::string(std::istreambuf_iterator<char>(in), {})});
    });
    Write("a.txt", "a");
    Write("b.txt", "b");
    auto held = Resources::Load<Blob>("a");
    auto other = Resources::Load<Blob>("b");
    ASSERT_TRUE(held && other);

    // The result says whether something was cached under the path, so a second call for the same
    // path gives false.
    EXPECT_TRUE(Resources::UnloadAsset<Blob>("a"));
    EXPECT_FALSE(Resources::UnloadAsset<Blob>("a")) << "nothing cached any more";
    EXPECT_FALSE(Resources::UnloadAsset<Blob>("never")) << "nothing was there";
    EXPECT_EQ(held->text, "a") << "a holder keeps what it holds";
    // The old blob is kept alive by held, so the new one cannot reuse its address and unequal
    // pointers do mean a fresh load.
    EXPECT_NE(Resources::Load<Blob>("a"), held) << "the next load reads the file afresh";
    EXPECT_EQ(Resources::Load<Blob>("b"), other) << "other assets stay cached";
    // One load of "a", one of "b", and "a" again after its unload.
    EXPECT_EQ(loads, 3);
}

TEST_F(ResourcesFixture, TasksAwaitAsyncLoads) {
    Write("Settings/SDK.json", R"({"appKey": "async"})");
    std::string got;
    // The output string comes in as a parameter, not a capture: the lambda is a temporary that is
    // gone after this statement, while the coroutine frame keeps its own copies of the parameters.
    [](std::string& out) -> Task<> {
        auto r = Resources::LoadAsync<Setting>("Settings/SDK");
        co_await r;
        out = r.asset() ? r.asset()->appKey : "none";
    }(got).Forget();
    // The load cannot complete inside the call that starts it, so the task is still waiting here.
    EXPECT_EQ(got, "");
    world.StepFrames(2);
    EXPECT_EQ(got, "async");
}

}  // namespace
}  // namespace Testing
