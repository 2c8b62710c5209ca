/*
 * Drives the preference service from both sides: values set through its typed methods are looked
 * up as raw entries in the runtime's store, and raw entries put there by hand are read back
 * through the typed getters. The fixture gives each of its tests a fresh world and takes the
 * service from it, so a test begins with no stored keys. The game preference is checked against
 * that same store and service, in both directions. The test over several runs stands outside the
 * fixture because it needs a new world per run, with one preference file carried between them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Prefs/PreferenceStore.h"
#include "MainGame/GameService/Preference/GamePreference.h"
#include "MainGame/Services/Preference/PreferenceService.h"
#include "Support/TestWorld.h"

namespace Testing {
namespace {

using MainGame::Scripts::GameService::Preference::GamePreference;
using MainGame::Scripts::GameService::Preference::IGamePreference;
using MainGame::Services::PreferenceService;
using MainGame::Services::Interfaces::IPreferenceService;

struct Prefs : ::testing::Test {
    // Declared before prefs because members are built in order: the runtime has to exist when
    // Instance() is called, and it is destroyed only after the service pointer has been released.
    TestWorld world;
    std::shared_ptr<IPreferenceService> prefs = PreferenceService::Instance();
    // Raw access to the entries beneath the service, used to see what a setter wrote and to plant
    // values that no setter would write.
    Engine::PreferenceStore& store() { return world.runtime.prefs(); }
};

TEST_F(Prefs, AFreshInstallationReadsTheDefaults) {
    // The common int64_t result lets one loop compare flags, counters and times; a bool converts
    // to 1 or 0.
    const std::vector<std::pair<const char*, std::function<int64_t(IPreferenceService&)>>> reads = {
        {"IsFirstOpen", [](IPreferenceService& p) { return p.IsFirstOpen(); }},
        {"GetLastTimeShowInters", [](IPreferenceService& p) { return p.GetLastTimeShowInters(); }},
        {"GetCountInterShow", [](IPreferenceService& p) { return p.GetCountInterShow(); }},
        {"GetLastGameFPS", [](IPreferenceService& p) { return p.GetLastGameFPS(); }},
        {"IsEnableSound", [](IPreferenceService& p) { return p.IsEnableSound(); }},
        {"IsEnableMMusic", [](IPreferenceService& p) { return p.IsEnableMMusic(); }},
        {"IsEnableVibrate", [](IPreferenceService& p) { return p.IsEnableVibrate(); }},
        {"IsNeverShowRate", [](IPreferenceService& p) { return p.IsNeverShowRate(); }},
        {"IsShownNativeRate", [](IPreferenceService& p) { return p.IsShownNativeRate(); }},
        {"GetLastTimeShowRate", [](IPreferenceService& p) { return p.GetLastTimeShowRate(); }},
    };
    // Paired with reads by position, so both lists must change together and keep the same length:
    // expected[0] = 1 says a fresh installation counts as a first open, and expected[3] = 60 is
    // the default frame rate.
    const std::vector<int64_t> expected = {1, 0, 0, 60, 1, 1, 1, 0, 0, 0};
    for (size_t i = 0; i < reads.size(); ++i) EXPECT_EQ(reads[i].second(*prefs), expected[i]) << reads[i].first;

    auto game = GamePreference::Instance();
    EXPECT_EQ(game->GetCash(), 0);
    EXPECT_EQ(game->GetLevel(), 0);
    // An absent key is the normal state of a new installation, so falling back to a default must
    // not log an error.
    EXPECT_TRUE(world.Errors().empty());
}

// Each bool of the table with its key: written as 1 or 0, read as true only for 1.
struct BoolKey {
    const char* key;
    std::function<bool(IPreferenceService&)> get;
    std::function<void(IPreferenceService&, bool)> set;
};

// The table is built at the first call and handed out by reference afterwards.
const std::vector<BoolKey>& BoolKeys() {
    // UpdateFirstOpen takes no value and can only end the first open, so the first entry's setter
    // does nothing when given true.
    static const std::vector<BoolKey> keys = {
        {"is_first_open", [](IPreferenceService& p) { return p.IsFirstOpen(); },
         [](IPreferenceService& p, bool v) { if (!v) p.UpdateFirstOpen(); }},
        {"setting_sound", [](IPreferenceService& p) { return p.IsEnableSound(); }, [](IPreferenceService& p, bool v) { p.SetEnableSound(v); }},
        {"setting_music", [](IPreferenceService& p) { return p.IsEnableMMusic(); }, [](IPreferenceService& p, bool v) { p.SetEnableMMusic(v); }},
        {"setting_vibrate", [](IPreferenceService& p) { return p.IsEnableVibrate(); }, [](IPreferenceService& p, bool v) { p.SetEnableVibrate(v); }},
        {"never_show_rate", [](IPreferenceService& p) { return p.IsNeverShowRate(); }, [](IPreferenceService& p, bool v) { p.SetNeverShowRate(v); }},
        {"shown_rate", [](IPreferenceService& p) { return p.IsShownNativeRate(); }, [](IPreferenceService& p, bool v) { p.SetShownNativeRate(v); }},
    };
    return keys;
}

TEST_F(Prefs, BoolsAreStoredAsOneOrZeroAndOnlyOneReadsAsTrue) {
    for (const BoolKey& k : BoolKeys()) {
        SCOPED_TRACE(k.key);
        k.set(*prefs, false);
        // The fallback of -1 tells a stored 0 from a missing key, which a fallback of 0 would
        // hide.
        EXPECT_EQ(store().GetInt(k.key, -1), 0);
        EXPECT_FALSE(k.get(*prefs));
        // This flag has no way back to true, so the write of 1 is checked for the other keys only.
        if (std::string(k.key) != "is_first_open") {
            k.set(*prefs, true);
            EXPECT_EQ(store().GetInt(k.key, -1), 1);
            EXPECT_TRUE(k.get(*prefs));
        }
        // Neither value may count as true. A getter testing for non-zero would accept both, and
        // one returning its default for odd values would give true for sound, music and vibration.
        for (int stored : {2, -1}) {
            store().SetInt(k.key, stored);
            EXPECT_FALSE(k.get(*prefs)) << stored;
        }
    }
}

TEST_F(Prefs, LongsAreStoredAsTheirDecimalDigits) {
    // The two limits show that the full 64-bit range survives the trip through text. The minimum
    // has to be parsed together with its sign, since 9223372036854775808 does not fit a positive
    // int64_t.
    const std::vector<std::pair<int64_t, const char*>> values = {
        {1767225600, "1767225600"}, {0, "0"}, {-42, "-42"},
        {std::numeric_limits<int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
    };
    for (auto [value, digits] : values) {
        prefs->SetLastTimeShowInters(value);
        EXPECT_EQ(store().GetString("last_time_inters"), digits);
        EXPECT_EQ(prefs->GetLastTimeShowInters(), value);
        prefs->SetLastTimeShowRate(value);
        EXPECT_EQ(store().GetString("last_time_show_rate"), digits);
        EXPECT_EQ(prefs->GetLastTimeShowRate(), value);
    }
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(Prefs, AStoredLongThatIsNotADecimalIntegerReadsAsTheDefaultNamingTheKey) {
    // Parsing has to be strict: the C library's strtoll would skip the space in " 5", take the
    // sign in "+5" and stop at the letters in "12abc". The last text has twenty digits and
    // overflows 64 bits.
    for (const char* text : {"12abc", "", " 5", "+5", "1.5", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        // Each pass expects exactly one error, so the line left by the previous text has to go
        // first.
        world.logSink().Clear();
        store().SetString("last_time_show_rate", text);
        EXPECT_EQ(prefs->GetLastTimeShowRate(), 0);
        const auto errors = world.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("GameLog:"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("\"last_time_show_rate\""), std::string::npos) << errors[0];
        EXPECT_EQ(store().GetString("last_time_show_rate"), text) << "the stored text stays";
    }
    // The last pass of the loop left its own error line, which would make the count below two.
    world.logSink().Clear();
    store().SetInt("last_time_inters", 7);  // a key of the wrong type
    EXPECT_EQ(prefs->GetLastTimeShowInters(), 0);
    EXPECT_EQ(world.Errors().size(), 1u);
    // The failed read leaves the mistyped entry as it was, rather than replacing it with the
    // default.
    EXPECT_EQ(store().GetInt("last_time_inters"), 7);
}

TEST_F(Prefs, CountersAndFrameRate) {
    // The instance is fetched anew for each step, so reaching 3 shows that the count outlives the
    // pointer used to raise it.
    for (int i = 0; i < 3; ++i) PreferenceService::Instance()->IncreaseInterShow();
    EXPECT_EQ(prefs->GetCountInterShow(), 3);
    EXPECT_EQ(store().GetInt("count_inters"), 3);
    // 24 differs from the default of 60, so a write that got lost would show.
    prefs->SetLastGameFPS(24);
    EXPECT_EQ(store().GetInt("last_fps"), 24);
    EXPECT_EQ(prefs->GetLastGameFPS(), 24);
}

TEST_F(Prefs, TheGamePreferenceKeepsCashAndLevelAndForwardsTheRest) {
    auto game = GamePreference::Instance();
    game->SetCash(250);
    game->SetLevel(4);
    EXPECT_EQ(store().GetInt("user_cash"), 250);
    EXPECT_EQ(store().GetInt("user_level"), 4);
    EXPECT_EQ(GamePreference::Instance()->GetCash(), 250);
    EXPECT_EQ(GamePreference::Instance()->GetLevel(), 4);

    // Built directly instead of through Instance(): its writes must still reach the service and
    // store that prefs reads, so it cannot keep settings of its own.
    GamePreference forwarding;
    forwarding.SetEnableSound(false);
    forwarding.SetLastTimeShowInters(-5);
    forwarding.IncreaseInterShow();
    EXPECT_FALSE(prefs->IsEnableSound());
    EXPECT_EQ(prefs->GetLastTimeShowInters(), -5);
    EXPECT_EQ(prefs->GetCountInterShow(), 1);
    // The other direction: a change made through the service is visible through the forwarding
    // object, with no cached copy in between.
    prefs->SetNeverShowRate(true);
    EXPECT_TRUE(forwarding.IsNeverShowRate());
}

TEST(PrefsAcrossRuns, TheFirstOpenIsOverInEveryLaterRun) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const auto folder = std::filesystem::temp_directory_path() / ("mixstage-prefs-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would make run 0 look like a later run.
    // Removing a folder that does not exist is no error.
    std::filesystem::remove_all(folder);
    const auto file = folder / Engine::PreferenceStore::kFileName;
    for (int run = 0; run < 3; ++run) {
        // Leaving the loop body destroys the world, so the file is all that carries the flag into
        // the next run.
        TestWorld world;
        // The file-backed store has to be in place before the service is fetched and read, or the
        // run would work on the world's initial store.
        world.runtime.SetPreferenceStore(Engine::PreferenceStore::OpenFile(file));
        auto prefs = PreferenceService::Instance();
        EXPECT_EQ(prefs->IsFirstOpen(), run == 0) << "run " << run;
        prefs->UpdateFirstOpen();
        EXPECT_FALSE(prefs->IsFirstOpen());
        EXPECT_TRUE(world.Errors().empty());
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Testing
