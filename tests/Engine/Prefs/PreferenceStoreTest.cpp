#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "Engine/Log/Log.h"
#include "Engine/Prefs/DamagedFile.h"
#include "Engine/Prefs/PreferenceStore.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The bytes of a store file that spans many pages, made in `scratch`.
std::string BytesOfAFilledStore(const fs::path& scratch) {
    const fs::path file = scratch / "whole.sqlite";
    {
        auto store = PreferenceStore::OpenFile(file);
        for (int i = 0; i < 60; ++i) store->SetString("key" + std::to_string(i), std::string(2000, 'v'));
    }
    std::string bytes = ReadBytes(file);
    EXPECT_GT(bytes.size(), 100000u);
    return bytes;
}

std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

bool LogHasErrorContaining(ScopedLogCapture& capture, std::string_view fragment, std::string_view also = {}) {
    for (const auto& text : capture.sink().Texts(LogLevel::Error)) {
        if (text.find(fragment) != std::string::npos && text.find(also) != std::string::npos) return true;
    }
    return false;
}

// A direct connection to a store file, for putting it in states the store itself never makes.
class RawDatabase {
public:
    explicit RawDatabase(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawDatabase() { sqlite3_close(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void Exec(const char* sql) {
        char* error = nullptr;
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
        const std::string message = error ? error : "";
        sqlite3_free(error);
        ASSERT_EQ(rc, SQLITE_OK) << sql << ": " << message;
    }

private:
    sqlite3* db_ = nullptr;
};

// Sets or clears an environment variable and puts it back as it was.
class ScopedEnv {
public:
    explicit ScopedEnv(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) saved_ = value;
    }
    ~ScopedEnv() { Set(saved_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    void Set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// Each test gets its own empty folder under the system's temporary folder, removed afterwards.
class PreferenceStoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        std::random_device random;
        folder_ = fs::temp_directory_path() /
                  ("mixstage-prefs-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
                   std::to_string(random()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder_, ignored);
    }

    fs::path File() const { return folder_ / PreferenceStore::kFileName; }

    fs::path folder_;
};

TEST_F(PreferenceStoreFile, ValuesSurviveClosingAndReopening) {
    const fs::path file = folder_ / "not" / "yet" / "there" / PreferenceStore::kFileName;
    const std::vector<float> floats = {0.1f, -0.0f, FLT_MAX, std::numeric_limits<float>::denorm_min(),
                                       -std::numeric_limits<float>::infinity()};
    const std::string longText(100000, 'x');
    ScopedLogCapture capture;
    {
        auto store = PreferenceStore::OpenFile(file);
        ASSERT_FALSE(store->inMemory());
        EXPECT_EQ(store->path(), file);
        store->SetInt("user_cash", 1250);
        store->SetInt("min", INT_MIN);
        store->SetInt("max", INT_MAX);
        for (std::size_t i = 0; i < floats.size(); ++i) store->SetFloat("float" + std::to_string(i), floats[i]);
        store->SetString("last_time_inters", "-1767052800");
        store->SetString("empty", "");
        store->SetString("empty view", std::string_view{});
        store->SetString("long", longText);
        store->SetString("nul inside", std::string("a\0b", 3));
    }
    auto store = PreferenceStore::OpenFile(file);
    EXPECT_EQ(store->GetInt("user_cash"), 1250);
    EXPECT_EQ(store->GetInt("min"), INT_MIN);
    EXPECT_EQ(store->GetInt("max"), INT_MAX);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const float read = store->GetFloat("float" + std::to_string(i), 99.0f);
        EXPECT_EQ(read, floats[i]) << i;
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
    }
    EXPECT_EQ(store->GetString("last_time_inters"), "-1767052800");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_TRUE(store->HasKey("empty view"));
    EXPECT_EQ(store->GetString("empty view", "default"), "");
    EXPECT_EQ(store->GetString("long"), longText);
    EXPECT_EQ(store->GetString("nul inside"), std::string("a\0b", 3));

    // A healthy file is neither complained about nor set aside.
    EXPECT_TRUE(capture.sink().Lines().empty());
    EXPECT_EQ(FileNames(file.parent_path()), std::vector<std::string>{PreferenceStore::kFileName});
}

TEST_F(PreferenceStoreFile, EveryWriteIsCommittedWhenMade) {
    auto writer = PreferenceStore::OpenFile(File());
    auto reader = PreferenceStore::OpenFile(File());
    writer->SetInt("user_level", 7);
    EXPECT_EQ(reader->GetInt("user_level"), 7);
    writer->SetString("user_level", "seven");
    EXPECT_EQ(reader->GetString("user_level"), "seven");
    writer->DeleteKey("user_level");
    EXPECT_FALSE(reader->HasKey("user_level"));
}

TEST(PreferenceStore, MissingOrOtherTypedKeysReadAsTheDefault) {
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> write;
        bool present;
        // nullopt: the read must give the caller's default
        std::optional<int> asInt;
        std::optional<float> asFloat;
        std::optional<std::string> asString;
    };
    const std::vector<Case> cases = {
        {"missing", [](PreferenceStore&) {}, false, {}, {}, {}},
        {"int", [](PreferenceStore& s) { s.SetInt("k", 42); }, true, 42, {}, {}},
        {"int zero", [](PreferenceStore& s) { s.SetInt("k", 0); }, true, 0, {}, {}},
        {"whole float", [](PreferenceStore& s) { s.SetFloat("k", 3.0f); }, true, {}, 3.0f, {}},
        {"digits string", [](PreferenceStore& s) { s.SetString("k", "42"); }, true, {}, {}, "42"},
        {"float string", [](PreferenceStore& s) { s.SetString("k", "2.5"); }, true, {}, {}, "2.5"},
        {"empty string", [](PreferenceStore& s) { s.SetString("k", ""); }, true, {}, {}, ""},
        {"deleted", [](PreferenceStore& s) { s.SetInt("k", 5); s.DeleteKey("k"); }, false, {}, {}, {}},
        {"other key", [](PreferenceStore& s) { s.SetInt("kk", 5); s.SetInt("K", 6); }, false, {}, {}, {}},
    };
    constexpr int kIntDefault = -7;
    constexpr float kFloatDefault = 2.5f;
    const std::string stringDefault = "fallback";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = PreferenceStore::OpenInMemory();
        c.write(*store);
        EXPECT_EQ(store->HasKey("k"), c.present);
        EXPECT_EQ(store->GetInt("k", kIntDefault), c.asInt.value_or(kIntDefault));
        EXPECT_EQ(store->GetFloat("k", kFloatDefault), c.asFloat.value_or(kFloatDefault));
        EXPECT_EQ(store->GetString("k", stringDefault), c.asString.value_or(stringDefault));
    }
    auto store = PreferenceStore::OpenInMemory();
    EXPECT_EQ(store->GetInt("k"), 0);
    EXPECT_EQ(store->GetFloat("k"), 0.0f);
    EXPECT_EQ(store->GetString("k"), "");
}

TEST_F(PreferenceStoreFile, WritingAnotherTypeReplacesValueAndType) {
    PreferenceStore::OpenFile(File())->SetInt("setting", 5);
    PreferenceStore::OpenFile(File())->SetString("setting", "five");
    {
        auto store = PreferenceStore::OpenFile(File());
        EXPECT_EQ(store->GetInt("setting", -1), -1);
        EXPECT_EQ(store->GetString("setting"), "five");
        store->SetFloat("setting", 5.5f);
    }
    auto store = PreferenceStore::OpenFile(File());
    EXPECT_EQ(store->GetString("setting", "none"), "none");
    EXPECT_EQ(store->GetInt("setting", -1), -1);
    EXPECT_EQ(store->GetFloat("setting"), 5.5f);
}

TEST_F(PreferenceStoreFile, KeysAreExactByteStrings) {
    const std::vector<std::string> keys = {
        "it's",  "say \"hi\"", "'); DROP TABLE prefs; --", "ключ", "音楽🎵", "", "a", "A", "a ", " a",
        std::string("a\0b", 3), std::string("a\0c", 3), "a\\b", "line\nbreak", "%", "_", "?1",
    };
    {
        auto store = PreferenceStore::OpenFile(File());
        for (std::size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i) + 100);
    }
    auto store = PreferenceStore::OpenFile(File());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(store->HasKey(keys[i]));
        EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int>(i) + 100);
    }
    // An empty view without a buffer is the same key as "".
    EXPECT_EQ(store->GetInt(std::string_view{}, -1), store->GetInt("", -2));
    EXPECT_FALSE(store->HasKey("a\\"));
    EXPECT_FALSE(store->HasKey(std::string("a\0", 2)));
}

TEST_F(PreferenceStoreFile, DeleteKeyAndDeleteAllLast) {
    {
        auto store = PreferenceStore::OpenFile(File());
        for (const char* key : {"a", "A", "a ", "b"}) store->SetString(key, key);
        store->SetInt(std::string("a\0b", 3), 1);
        store->DeleteKey("a");
        ScopedLogCapture capture;
        store->DeleteKey("never written");
        EXPECT_TRUE(capture.sink().Lines().empty());
    }
    {
        auto store = PreferenceStore::OpenFile(File());
        EXPECT_FALSE(store->HasKey("a"));
        for (const char* key : {"A", "a ", "b"}) EXPECT_EQ(store->GetString(key), key);
        EXPECT_TRUE(store->HasKey(std::string("a\0b", 3)));
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("b"));
    }
    auto store = PreferenceStore::OpenFile(File());
    for (const char* key : {"A", "a ", "b"}) EXPECT_FALSE(store->HasKey(key));
    EXPECT_FALSE(store->HasKey(std::string("a\0b", 3)));
    store->SetInt("b", 2);
    EXPECT_EQ(store->GetInt("b"), 2);
}

TEST_F(PreferenceStoreFile, DamagedFileIsSetAsideAndReplacedByAnEmptyStore) {
    struct Case {
        const char* name;
        // Makes the damaged bytes; `scratch` is a folder it may use.
        std::function<std::string(const fs::path& scratch)> bytes;
    };
    const std::vector<Case> cases = {
        {"random bytes",
         [](const fs::path&) {
             std::mt19937 random(1234);
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = static_cast<char>(random());
             return bytes;
         }},
        {"valid store truncated in the middle",
         [](const fs::path& scratch) {
             const std::string whole = BytesOfAFilledStore(scratch);
             return whole.substr(0, whole.size() / 2 + 123);
         }},
        {"valid store with a page scribbled over",
         [](const fs::path& scratch) {
             std::string bytes = BytesOfAFilledStore(scratch);
             std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2), 64, '\xA5');
             return bytes;
         }},
        {"database of another program",
         [](const fs::path& scratch) {
             const fs::path file = scratch / "other.sqlite";
             RawDatabase(file).Exec("CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('x', 1)");
             return ReadBytes(file);
         }},
        {"table of another shape",
         [](const fs::path& scratch) {
             const fs::path file = scratch / "shape.sqlite";
             RawDatabase(file).Exec("CREATE TABLE prefs (name TEXT, points INTEGER)");
             return ReadBytes(file);
         }},
    };
    const std::regex asideName(R"(prefs\.sqlite\.damaged-\d{8}T\d{6}Z)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path scratch = folder_ / (std::string(c.name) + " scratch");
        const fs::path folder = folder_ / c.name;
        fs::create_directories(scratch);
        fs::create_directories(folder);
        const fs::path file = folder / PreferenceStore::kFileName;
        const std::string damaged = c.bytes(scratch);
        WriteBytes(file, damaged);

        ScopedLogCapture capture;
        auto store = PreferenceStore::OpenFile(file);
        ASSERT_FALSE(store->inMemory());
        EXPECT_EQ(store->path(), file);
        EXPECT_FALSE(store->HasKey("key0"));
        store->SetInt("after", 3);

        std::vector<std::string> aside;
        for (const auto& name : FileNames(folder)) {
            if (std::regex_match(name, asideName)) aside.push_back(name);
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(folder / aside[0]), damaged);
        EXPECT_TRUE(LogHasErrorContaining(capture, file.string(), aside[0]));
        EXPECT_EQ(capture.sink().Texts(LogLevel::Error).size(), 1u);

        store.reset();
        capture.sink().Clear();
        EXPECT_EQ(PreferenceStore::OpenFile(file)->GetInt("after"), 3);
        EXPECT_TRUE(capture.sink().Lines().empty());
    }
}

TEST_F(PreferenceStoreFile, EmptyFileIsANewStoreNotDamage) {
    WriteBytes(File(), "");
    ScopedLogCapture capture;
    auto store = PreferenceStore::OpenFile(File());
    EXPECT_FALSE(store->inMemory());
    store->SetInt("k", 1);
    EXPECT_TRUE(capture.sink().Lines().empty());
    EXPECT_EQ(FileNames(folder_), std::vector<std::string>{PreferenceStore::kFileName});
}

TEST_F(PreferenceStoreFile, UncreatableFolderFallsBackToMemory) {
    WriteBytes(folder_ / "blocker", "a file where a folder should be");
    const fs::path file = folder_ / "blocker" / PreferenceStore::kFileName;
    ScopedLogCapture capture;
    auto store = PreferenceStore::OpenFile(file);
    EXPECT_TRUE(store->inMemory());
    EXPECT_TRUE(store->path().empty());
    EXPECT_TRUE(LogHasErrorContaining(capture, file.string(), "in memory"));
    store->SetString("k", "still works");
    EXPECT_EQ(store->GetString("k"), "still works");
    EXPECT_EQ(ReadBytes(folder_ / "blocker"), "a file where a folder should be");
}

// A file another program holds locked is healthy: it must not be set aside.
TEST_F(PreferenceStoreFile, LockedFileIsLeftAlone) {
    PreferenceStore::OpenFile(File())->SetInt("user_cash", 900);
    const std::string before = ReadBytes(File());
    {
        RawDatabase other(File());
        other.Exec("BEGIN EXCLUSIVE");
        ScopedLogCapture capture;
        auto store = PreferenceStore::OpenFile(File());
        EXPECT_TRUE(store->inMemory());
        EXPECT_TRUE(LogHasErrorContaining(capture, File().string(), "in memory"));
        other.Exec("COMMIT");
    }
    EXPECT_EQ(FileNames(folder_), std::vector<std::string>{PreferenceStore::kFileName});
    EXPECT_EQ(ReadBytes(File()), before);
    EXPECT_EQ(PreferenceStore::OpenFile(File())->GetInt("user_cash"), 900);
}

TEST_F(PreferenceStoreFile, FailedWritesAreLoggedWithTheKeyAndKeepTheOldValue) {
    PreferenceStore::OpenFile(File())->SetInt("k", 1);
    // Stands in for a full disk: the file refuses every change.
    RawDatabase(File()).Exec(
        "CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;"
        "CREATE TRIGGER no_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;"
        "CREATE TRIGGER no_delete BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    auto store = PreferenceStore::OpenFile(File());
    ASSERT_FALSE(store->inMemory());

    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> write;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"int over int", [](PreferenceStore& s) { s.SetInt("k", 2); }, "\"k\""},
        {"float over int", [](PreferenceStore& s) { s.SetFloat("k", 2.0f); }, "\"k\""},
        {"string over int", [](PreferenceStore& s) { s.SetString("k", "2"); }, "\"k\""},
        {"new key", [](PreferenceStore& s) { s.SetInt("new\nkey", 1); }, "\"new\\x0akey\""},
        {"delete", [](PreferenceStore& s) { s.DeleteKey("k"); }, "\"k\""},
        {"delete all", [](PreferenceStore& s) { s.DeleteAll(); }, "all keys"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedLogCapture capture;
        EXPECT_NO_THROW(c.write(*store));
        EXPECT_TRUE(LogHasErrorContaining(capture, c.logged, File().string()));
        EXPECT_EQ(store->GetInt("k"), 1);
        EXPECT_FALSE(store->HasKey("new\nkey"));
    }
}

TEST_F(PreferenceStoreFile, ReadOnlyFileOpensAndRefusesWrites) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
    PreferenceStore::OpenFile(File())->SetInt("k", 1);
    fs::permissions(File(), fs::perms::owner_read);
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    ScopedLogCapture capture;
    auto store = PreferenceStore::OpenFile(File());
    EXPECT_FALSE(store->inMemory());
    EXPECT_EQ(store->GetInt("k"), 1);
    store->SetInt("k", 2);
    EXPECT_TRUE(LogHasErrorContaining(capture, "\"k\""));
    EXPECT_EQ(store->GetInt("k"), 1);
    EXPECT_EQ(FileNames(folder_), std::vector<std::string>{PreferenceStore::kFileName});
}

TEST(PreferenceStore, NaNIsRefusedAndTheKeyKeepsItsValue) {
    auto store = PreferenceStore::OpenInMemory();
    store->SetFloat("volume", 0.75f);
    ScopedLogCapture capture;
    store->SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(LogHasErrorContaining(capture, "\"volume\""));
    EXPECT_EQ(store->GetFloat("volume"), 0.75f);
}

// Values that only another program could have written read as the default, with an error
// naming the key when the value is of the right kind but cannot be represented.
TEST_F(PreferenceStoreFile, ValuesThatDoNotFitReadAsTheDefault) {
    PreferenceStore::OpenFile(File())->SetInt("ok", 1);
    RawDatabase(File()).Exec(
        "INSERT INTO prefs VALUES (CAST('huge int' AS BLOB), 1099511627776);"
        "INSERT INTO prefs VALUES (CAST('huge float' AS BLOB), 1e300);"
        "INSERT INTO prefs VALUES (CAST('blob' AS BLOB), X'00FF');");
    auto store = PreferenceStore::OpenFile(File());
    ScopedLogCapture capture;
    EXPECT_EQ(store->GetInt("huge int", -1), -1);
    EXPECT_TRUE(LogHasErrorContaining(capture, "\"huge int\""));
    EXPECT_EQ(store->GetFloat("huge float", -1.0f), -1.0f);
    EXPECT_TRUE(LogHasErrorContaining(capture, "\"huge float\""));
    EXPECT_TRUE(store->HasKey("blob"));
    EXPECT_EQ(store->GetInt("blob", -1), -1);
    EXPECT_EQ(store->GetFloat("blob", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("blob", "d"), "d");
    EXPECT_EQ(store->GetInt("ok"), 1);
}

TEST(PreferenceStore, DefaultDataFolderFollowsXdgDataHome) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {"set", "/data/xdg", "/data/xdg/mixstage"},
        {"unset", std::nullopt, "/home/player/.local/share/mixstage"},
        {"empty", "", "/home/player/.local/share/mixstage"},
        {"relative", "relative/data", "/home/player/.local/share/mixstage"},
    };
    ScopedEnv xdg("XDG_DATA_HOME");
    ScopedEnv home("HOME");
    home.Set("/home/player");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        xdg.Set(c.xdg);
        EXPECT_EQ(PreferenceStore::DefaultDataFolder(), c.expected);
    }
}

TEST_F(PreferenceStoreFile, SetAsideNamesCarryTheUtcTimeAndNeverOverwrite) {
    using namespace std::chrono;
    const system_clock::time_point when = sys_days{year{2026} / December / 30} + hours{1} + minutes{23} + seconds{45};
    EXPECT_EQ(DamagedFileName(File(), when), folder_ / "prefs.sqlite.damaged-20261230T012345Z");

    fs::path journal = File();
    journal += "-journal";
    WriteBytes(File(), "first");
    WriteBytes(journal, "first journal");
    std::error_code error;
    const auto first = SetAsideDamagedFile(File(), when, error);
    ASSERT_TRUE(first) << error.message();
    EXPECT_EQ(*first, folder_ / "prefs.sqlite.damaged-20261230T012345Z");
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(ReadBytes(folder_ / "prefs.sqlite.damaged-20261230T012345Z-journal"), "first journal");

    WriteBytes(File(), "second");
    const auto second = SetAsideDamagedFile(File(), when, error);
    ASSERT_TRUE(second) << error.message();
    EXPECT_EQ(*second, folder_ / "prefs.sqlite.damaged-20261230T012345Z-2");
    EXPECT_EQ(ReadBytes(*first), "first");
    EXPECT_EQ(ReadBytes(*second), "second");

    EXPECT_FALSE(SetAsideDamagedFile(folder_ / "missing", when, error));
    EXPECT_TRUE(error);
}

TEST(PreferenceStore, MovedStoreKeepsItsValuesAndTheOldOneRefusesUse) {
    auto original = PreferenceStore::OpenInMemory();
    original->SetInt("k", 4);
    PreferenceStore moved = std::move(*original);
    EXPECT_EQ(moved.GetInt("k"), 4);
    EXPECT_TRUE(moved.inMemory());
    EXPECT_THROW(original->GetInt("k"), std::logic_error);
}

}  // namespace
}  // namespace Engine
