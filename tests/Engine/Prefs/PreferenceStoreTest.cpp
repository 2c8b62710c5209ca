/*
 * Exercises the preference store against real files on disk, including damaged, locked, read-only
 * and full ones. Most tests open a store in a private temporary folder, disturb the file through a
 * raw SQLite connection, the file system or a second process, and then check three things: what
 * the store reads back, what it logged, and what a freshly opened store finds. Closing a store is
 * a step in its own right, because its destructor makes a last attempt to save held writes, so
 * scopes and reset calls decide what is in the file. Root-sensitive tests run their body through
 * an unprivileged child process.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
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
#include "Engine/Prefs/FullDisk.h"
#include "Engine/Prefs/PreferenceStore.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    // Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an
    // empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // Existing content is replaced, not appended to; leaving the function closes the stream, so
    // the bytes are written out before the caller goes on.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The bytes of a store file that spans many pages, made in `scratch`.
std::string BytesOfAFilledStore(const fs::path& scratch) {
    const fs::path file = scratch / "whole.sqlite";
    {
        // The scope closes the store before the file is read, since recent writes may still sit in
        // SQLite's side files until then.
        auto store = PreferenceStore::OpenFile(file);
        // Sixty values of 2000 bytes are 120,000 bytes of text, which guarantees the size checked
        // below whatever the page overhead.
        for (int i = 0; i < 60; ++i) store->SetString("key" + std::to_string(i), std::string(2000, 'v'));
    }
    std::string bytes = ReadBytes(file);
    EXPECT_GT(bytes.size(), 100000u);
    return bytes;
}

std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    // The directory order is unspecified, so callers compare the whole list only when they expect
    // a single file.
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

// Both fragments must occur in the same error line; when the second is left out, the first alone
// decides.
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
    // Closing rolls back an open transaction and drops the connection's locks, so the lifetime of
    // this object can set how long a lock lasts.
    ~RawDatabase() { sqlite3_close(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void Exec(const char* sql) {
        char* error = nullptr;
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
        // Copied before the buffer is freed, because the failure message below still needs it.
        // sqlite3_free accepts the null pointer left by a successful call.
        const std::string message = error ? error : "";
        sqlite3_free(error);
        // ASSERT returns from Exec alone; the calling test records the failure but carries on.
        ASSERT_EQ(rc, SQLITE_OK) << sql << ": " << message;
    }

private:
    sqlite3* db_ = nullptr;
};

// Sets or clears an environment variable and puts it back as it was.
class ScopedEnv {
public:
    explicit ScopedEnv(const char* name) : name_(name) {
        // The value is copied because the pointer from getenv may become invalid once the variable
        // is changed.
        if (const char* value = std::getenv(name)) saved_ = value;
    }
    // An empty optional means the variable did not exist, and Set then removes it rather than
    // leaving it set to nothing.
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
    // The pointer is kept, not the text, so the name must outlive this object, as a string literal
    // does.
    const char* name_;
    std::optional<std::string> saved_;
};

// Runs `body` as a user that file permissions bind: as it is, or, for the superuser (whom they
// do not bind), in a child process running as "nobody", once `folder` is handed to that user.
// The child's failures are printed as they happen; its exit status carries them here.
void RunUnprivileged(const fs::path& folder, const std::function<void()>& body) {
    if (geteuid() != 0) {
        body();
        return;
    }
    constexpr uid_t kNobody = 65534;
    constexpr gid_t kNoGroup = 65534;
    // A failed ASSERT leaves this function before the fork, so the body is not run with root's
    // rights by mistake.
    ASSERT_EQ(chown(folder.c_str(), kNobody, kNoGroup), 0);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // lchown changes a symbolic link itself, so nothing outside the folder changes owner.
        ASSERT_EQ(lchown(entry.path().c_str(), kNobody, kNoGroup), 0);
    }
    // Text still in the buffer would be copied by fork and printed by both processes.
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The order is forced: once the user id is given up, the process may no longer change its
        // groups. The child exits with 5 if any of the three fails, without running the body.
        if (setgroups(0, nullptr) != 0 || setgid(kNoGroup) != 0 || setuid(kNobody) != 0) _exit(5);
        body();
        std::fflush(stdout);
        // _exit skips static destructors and exit handlers, which belong to the parent's test run;
        // this is why stdout is flushed by hand just before.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code is meaningful only after a normal exit, so a child killed by a signal fails on
    // the first half of the condition.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged part failed (status " << status << ")";
}

// Each test gets its own empty folder under the system's temporary folder, removed afterwards.
class PreferenceStoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        std::random_device random;
        // The process id separates test programs running side by side, the counter separates tests
        // within one process, and the random number avoids folders left by an earlier process with
        // the same id.
        folder_ = fs::temp_directory_path() /
                  ("mixstage-prefs-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
                   std::to_string(random()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        // A test may have taken away write permission, without which the entries could not be
        // removed. Errors are swallowed so that cleanup does not fail a test.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder_, ignored);
    }

    fs::path File() const { return folder_ / PreferenceStore::kFileName; }

    fs::path folder_;
};

TEST_F(PreferenceStoreFile, ValuesSurviveClosingAndReopening) {
    // None of the three nested folders exists, so opening must create the whole chain.
    const fs::path file = folder_ / "not" / "yet" / "there" / PreferenceStore::kFileName;
    // Edge values of float: one with no exact binary form, negative zero, the largest finite one,
    // the smallest positive one and an infinity.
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
        // The explicit length is needed: built from the literal alone, the string would end at the
        // inner zero byte.
        store->SetString("nul inside", std::string("a\0b", 3));
    }
    auto store = PreferenceStore::OpenFile(file);
    EXPECT_EQ(store->GetInt("user_cash"), 1250);
    EXPECT_EQ(store->GetInt("min"), INT_MIN);
    EXPECT_EQ(store->GetInt("max"), INT_MAX);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // The default 99 equals none of the stored values, so a value that was lost cannot pass as
        // read.
        const float read = store->GetFloat("float" + std::to_string(i), 99.0f);
        EXPECT_EQ(read, floats[i]) << i;
        // Negative zero compares equal to zero, so its sign needs a check of its own.
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
    }
    EXPECT_EQ(store->GetString("last_time_inters"), "-1767052800");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_TRUE(store->HasKey("empty view"));
    EXPECT_EQ(store->GetString("empty view", "default"), "");
    EXPECT_EQ(store->GetString("long"), longText);
    EXPECT_EQ(store->GetString("nul inside"), std::string("a\0b", 3));

    // A healthy file (and one the store has just made) is neither complained about nor set
    // aside, and once closed it is one file again.
    EXPECT_TRUE(capture.sink().Lines().empty());
    store.reset();
    EXPECT_EQ(FileNames(file.parent_path()), std::vector<std::string>{PreferenceStore::kFileName});
}

TEST_F(PreferenceStoreFile, EveryWriteIsCommittedWhenMade) {
    auto writer = PreferenceStore::OpenFile(File());
    // A separate connection with its own state: what it returns must have passed through the file,
    // not through the writer's memory.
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
    // The table shows that types are not converted: 3.0f reads as the default when asked for as an
    // int, and the text "42" is not parsed as a number. A stored 0 or empty string still counts as
    // present.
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
        // A new store for each case, since the cases all use the key "k" and would otherwise see
        // each other's values.
        auto store = PreferenceStore::OpenInMemory();
        c.write(*store);
        EXPECT_EQ(store->HasKey("k"), c.present);
        // value_or turns an absent expectation into the caller's default: for the int case GetInt
        // must give 42, for the float case -7.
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
    // The store is a temporary closed at the end of the statement, so the next line opens the file
    // afresh.
    PreferenceStore::OpenFile(File())->SetInt("setting", 5);
    PreferenceStore::OpenFile(File())->SetString("setting", "five");
    {
        auto store = PreferenceStore::OpenFile(File());
        EXPECT_EQ(store->GetInt("setting", -1), -1);
        EXPECT_EQ(store->GetString("setting"), "five");
        store->SetFloat("setting", 5.5f);
    }
    auto store = PreferenceStore::OpenFile(File());
    // The default "none" shows that the old text is gone, not merely hidden behind the new float.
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
        // Each key gets its own number, 100 plus its index, so two keys treated as one would show
        // up as the wrong value and not just as a missing key.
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
    // Prefixes of stored keys must not match: "a\\b" is stored but "a\\" is not, and the two-byte
    // key ending in a zero byte is only the start of two others.
    EXPECT_FALSE(store->HasKey("a\\"));
    EXPECT_FALSE(store->HasKey(std::string("a\0", 2)));
}

TEST_F(PreferenceStoreFile, DeleteKeyAndDeleteAllLast) {
    {
        auto store = PreferenceStore::OpenFile(File());
        for (const char* key : {"a", "A", "a ", "b"}) store->SetString(key, key);
        store->SetInt(std::string("a\0b", 3), 1);
        // Its near neighbours "A", "a " and the key with a zero byte after the a must survive, as
        // the next opening checks.
        store->DeleteKey("a");
        ScopedLogCapture capture;
        // Deleting an absent key is a quiet no-op, not an error.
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
    // The store stays usable after everything was deleted; the schema must still be there.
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
             // The fixed seed makes the same bytes on each run, so a failure can be repeated.
             std::mt19937 random(1234);
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = static_cast<char>(random());
             return bytes;
         }},
        {"valid store truncated in the middle",
         [](const fs::path& scratch) {
             const std::string whole = BytesOfAFilledStore(scratch);
             // SQLite's page sizes are powers of two from 512 up, so half the file plus 123 bytes
             // ends inside a page.
             return whole.substr(0, whole.size() / 2 + 123);
         }},
        {"valid store with a page scribbled over",
         [](const fs::path& scratch) {
             std::string bytes = BytesOfAFilledStore(scratch);
             // Overwrites 64 bytes at the middle and leaves the length and the start of the file
             // as they were, so the damage cannot be seen from the header alone.
             std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2), 64, '\xA5');
             return bytes;
         }},
        {"database of another program",
         [](const fs::path& scratch) {
             const fs::path file = scratch / "other.sqlite";
             // The connection is a temporary, closed at the semicolon, so the file is complete
             // when it is read on the next line.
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
    // regex_match needs the whole name to fit, so side files and numbered duplicates are not
    // counted.
    const std::regex asideName(R"(prefs\.sqlite\.damaged-\d{8}T\d{6}Z)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Kept apart from the store's folder, so that the files used to make the damage do not
        // appear in the listing below.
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
        // The filled stores held "key0", so finding it would mean the damaged content was still in
        // use.
        EXPECT_FALSE(store->HasKey("key0"));
        store->SetInt("after", 3);

        std::vector<std::string> aside;
        for (const auto& name : FileNames(folder)) {
            if (std::regex_match(name, asideName)) aside.push_back(name);
        }
        ASSERT_EQ(aside.size(), 1u);
        // The file must be moved untouched, so that whatever can be recovered from it still can
        // be.
        EXPECT_EQ(ReadBytes(folder / aside[0]), damaged);
        EXPECT_TRUE(LogHasErrorContaining(capture, file.string(), aside[0]));
        EXPECT_EQ(capture.sink().Texts(LogLevel::Error).size(), 1u);

        store.reset();
        // From here on, lines can come only from the second opening, which must be silent: the
        // damage is reported once.
        capture.sink().Clear();
        EXPECT_EQ(PreferenceStore::OpenFile(file)->GetInt("after"), 3);
        EXPECT_TRUE(capture.sink().Lines().empty());
    }
}

TEST_F(PreferenceStoreFile, UncreatableFolderKeepsValuesInMemoryUntilItCanBeMade) {
    // A plain file in the folder's place makes creation fail for root as well, so this test needs
    // no unprivileged child.
    WriteBytes(folder_ / "blocker", "a file where a folder should be");
    const fs::path file = folder_ / "blocker" / PreferenceStore::kFileName;
    ScopedLogCapture capture;
    auto store = PreferenceStore::OpenFile(file);
    EXPECT_TRUE(store->inMemory());
    EXPECT_EQ(store->path(), file);
    EXPECT_TRUE(LogHasErrorContaining(capture, file.string(), "could not create the folder"));
    store->SetString("k", "still works");
    EXPECT_EQ(store->GetString("k"), "still works");
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(ReadBytes(folder_ / "blocker"), "a file where a folder should be");

    fs::remove(folder_ / "blocker");
    // Flush does more than write: it retries the opening, creates the folder and moves the held
    // value into the new file.
    EXPECT_TRUE(store->Flush());
    EXPECT_FALSE(store->inMemory());
    store.reset();
    EXPECT_EQ(PreferenceStore::OpenFile(file)->GetString("k"), "still works");
}

// What the store does with each kind of trouble at opening: the line it logs, where values
// written meanwhile go, and that none of them, nor any value already stored, is lost.
TEST_F(PreferenceStoreFile, FailuresAtOpeningAreReportedAndLoseNoValue) {
    struct Case {
        const char* name;
        // Puts the file (or the disk) in its state; returns what ends that state, or nothing
        // when it lasts the whole run.
        std::function<std::function<void()>(const fs::path& file, Testing::FullDisk& disk)> prepare;
        LogLevel level;
        std::vector<std::string> logged;  // fragments of the one line expected, besides the path
        bool stored;                      // the file held stored = 7 before the run
        bool storedReadableAtOnce;        // ... and the store can read it while the trouble lasts
        bool setAside;
        bool writesKept;                  // values written during the run end up in the file
    };
    // The store is closed again on return, so it holds no lock when the case applies its own
    // trouble.
    auto storeWithSeven = [](const fs::path& file) { PreferenceStore::OpenFile(file)->SetInt("stored", 7); };
    const std::vector<Case> cases = {
        {"zero-length file",
         [](const fs::path& file, Testing::FullDisk&) {
             WriteBytes(file, "");
             return std::function<void()>();
         },
         LogLevel::Error, {"is damaged (it is empty (0 bytes))", "moved it to", ".damaged-"}, false, false, true, true},
        {"damaged file",
         [](const fs::path& file, Testing::FullDisk&) {
             WriteBytes(file, std::string("SQLite format 3") + std::string(5000, '\x7f'));
             return std::function<void()>();
         },
         LogLevel::Error, {"is damaged", "moved it to"}, false, false, true, true},
        {"full disk when the store is made",
         [](const fs::path&, Testing::FullDisk& disk) {
             // The flag is raised before the store opens, so even creating the file's first pages
             // is refused.
             disk.SetFull(true);
             return std::function<void()>([&disk] { disk.SetFull(false); });
         },
         LogLevel::Error, {"could not open", "database or disk is full", "keeps trying"}, false, false, false, true},
        {"locked at start by another program, then released",
         [&](const fs::path& file, Testing::FullDisk&) {
             storeWithSeven(file);
             RawDatabase(file).Exec("PRAGMA journal_mode = DELETE");  // as a file of an older version
             // Held through a shared pointer because std::function needs a copyable callable and
             // RawDatabase cannot be copied. The captured pointer also keeps the lock alive until
             // release is called.
             auto other = std::make_shared<RawDatabase>(file);
             other->Exec("BEGIN EXCLUSIVE");
             return std::function<void()>([other] { other->Exec("COMMIT"); });
         },
         LogLevel::Error, {"could not open", "database is locked", "keeps trying"}, true, false, false, true},
        {"held in exclusive locking mode by a tool, then released",
         [&](const fs::path& file, Testing::FullDisk&) {
             storeWithSeven(file);
             auto other = std::make_shared<RawDatabase>(file);
             // In this mode the connection keeps its lock after COMMIT, so release has to destroy
             // the connection instead of ending a transaction.
             other->Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT");
             return std::function<void()>([other]() mutable { other.reset(); });
         },
         LogLevel::Error, {"could not open", "database is locked", "keeps trying"}, true, false, false, true},
        {"read-only folder",
         [&](const fs::path& file, Testing::FullDisk&) {
             storeWithSeven(file);
             // Files can still be listed and opened but not created, which denies SQLite the side
             // files it needs for writing.
             fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
             return std::function<void()>();
         },
         LogLevel::Warning, {"is in a read-only folder", "will not be saved"}, true, true, false, false},
    };

    // The permission case means nothing to root, so the whole table runs through the helper. An
    // ASSERT inside leaves this lambda and with it the remaining cases.
    RunUnprivileged(folder_, [&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const fs::path folder = folder_ / c.name;
            fs::create_directories(folder);
            const fs::path file = folder / PreferenceStore::kFileName;
            // Created before prepare so that connections opened there and later go through the
            // wrapper. It is a fresh object for each case, so the count of refusals starts at
            // zero.
            Testing::FullDisk disk;
            const std::function<void()> release = c.prepare(file, disk);

            ScopedLogCapture capture;
            auto store = PreferenceStore::OpenFile(file);
            // Taken right after opening and before any write, so the single line can only concern
            // the opening itself.
            const auto lines = capture.sink().Lines();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].level, c.level) << lines[0].text;
            EXPECT_NE(lines[0].text.find(file.string()), std::string::npos) << lines[0].text;
            for (const auto& fragment : c.logged) EXPECT_NE(lines[0].text.find(fragment), std::string::npos) << lines[0].text;
            // "not an error" is SQLite's text for success; finding it would mean the error code
            // was read too late and the real reason was lost.
            EXPECT_EQ(lines[0].text.find("not an error"), std::string::npos) << lines[0].text;

            // When the trouble hides the file, the stored 7 must read as the default -1, not as
            // some other value.
            EXPECT_EQ(store->GetInt("stored", -1), c.storedReadableAtOnce ? 7 : -1);
            store->SetInt("during", 1);
            store->SetString("text", "kept");
            EXPECT_EQ(store->GetInt("during"), 1);
            EXPECT_EQ(store->GetString("text"), "kept");

            // Cases without a release action last the whole run, so there is no recovery to check.
            if (release) {
                EXPECT_FALSE(store->Flush());  // the trouble still lasts
                release();
                EXPECT_TRUE(store->Flush());
                EXPECT_FALSE(store->inMemory());
                const auto warnings = capture.sink().Texts(LogLevel::Warning);
                ASSERT_EQ(warnings.size(), 1u);
                EXPECT_NE(warnings[0].find("opened \"" + file.string() + "\" at last"), std::string::npos) << warnings[0];
                // Once the file is open, the old value is visible again beside the ones written
                // meanwhile: the held writes were merged in, not written over it.
                EXPECT_EQ(store->GetInt("stored", -1), c.stored ? 7 : -1);
                EXPECT_EQ(store->GetInt("during"), 1);
            }
            store.reset();
            // Proves that the simulated fault was met; without it the case could pass on a disk
            // that refused nothing.
            if (c.name == std::string("full disk when the store is made")) {
                EXPECT_GT(disk.refusedWrites(), 0);
            }

            std::size_t aside = 0;
            for (const auto& name : FileNames(folder)) aside += name.find(".damaged-") != std::string::npos ? 1 : 0;
            EXPECT_EQ(aside, c.setAside ? 1u : 0u);

            capture.sink().Clear();
            auto reopened = PreferenceStore::OpenFile(file);
            EXPECT_EQ(reopened->GetInt("stored", -1), c.stored ? 7 : -1);
            EXPECT_EQ(reopened->GetInt("during", -1), c.writesKept ? 1 : -1);
            EXPECT_EQ(reopened->GetString("text"), c.writesKept ? "kept" : "");
            // The read-only folder is still read-only at this point and is expected to warn again,
            // so silence is asked of the other cases alone.
            if (c.writesKept) {
                EXPECT_TRUE(capture.sink().Lines().empty());
            }
            reopened.reset();
            // TearDown repairs only the top folder, so this nested one must become writable here
            // or its files could not be removed.
            fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        }
    });
}

TEST_F(PreferenceStoreFile, AFullDiskHoldsWritesInMemoryUntilItHasRoomAgain) {
    // Must come before the stores, which pick up the default file system when they open.
    Testing::FullDisk disk;
    auto store = PreferenceStore::OpenFile(File());
    auto other = PreferenceStore::OpenFile(File());
    store->SetInt("user_cash", 100);
    store->SetInt("user_level", 3);

    disk.SetFull(true);
    ScopedLogCapture capture;
    store->SetInt("user_cash", 250);
    store->SetString("new\nkey", "v");
    // A deletion is held like any other write and hides the 3 that is still in the file.
    store->DeleteKey("user_level");
    EXPECT_GT(disk.refusedWrites(), 0);
    // One line for the run of failures, naming the first key, the file and the real reason.
    ASSERT_EQ(capture.sink().Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(LogHasErrorContaining(capture, "\"user_cash\"", File().string()));
    EXPECT_TRUE(LogHasErrorContaining(capture, "database or disk is full", "kept in memory"));

    EXPECT_EQ(store->GetInt("user_cash"), 250);
    EXPECT_EQ(store->GetString("new\nkey"), "v");
    EXPECT_FALSE(store->HasKey("user_level"));
    EXPECT_EQ(other->GetInt("user_cash"), 100);  // not in the file yet
    // The disk is still full, so Flush reports failure and has to keep what it holds for the next
    // attempt.
    EXPECT_FALSE(store->Flush());

    disk.SetFull(false);
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(capture.sink().Contains("saved the preference writes held in memory"));
    // Read through the other store, which shows that the values reached the file and are not
    // served from the first store's memory.
    EXPECT_EQ(other->GetInt("user_cash"), 250);
    EXPECT_EQ(other->GetString("new\nkey"), "v");
    EXPECT_FALSE(other->HasKey("user_level"));
    store.reset();
    other.reset();
    auto reopened = PreferenceStore::OpenFile(File());
    EXPECT_EQ(reopened->GetInt("user_cash"), 250);
    EXPECT_FALSE(reopened->HasKey("user_level"));
}

TEST_F(PreferenceStoreFile, RefusedWritesAreKeptAndSavedWhenTheFileTakesThemAgain) {
    PreferenceStore::OpenFile(File())->SetInt("k", 1);
    // Another program's triggers make the file refuse every change.
    RawDatabase(File()).Exec(
        "CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;"
        "CREATE TRIGGER no_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;"
        "CREATE TRIGGER no_delete BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // Opening succeeds because the triggers block changes, not reads.
    auto store = PreferenceStore::OpenFile(File());
    ASSERT_FALSE(store->inMemory());

    ScopedLogCapture capture;
    // The order decides the outcome: DeleteAll wipes out the earlier writes of "k" and "gone", and
    // "after all" survives because it was written later.
    EXPECT_NO_THROW(store->SetFloat("k", 2.0f));
    EXPECT_NO_THROW(store->SetInt("gone", 5));
    EXPECT_NO_THROW(store->DeleteKey("gone"));
    EXPECT_NO_THROW(store->DeleteAll());
    EXPECT_NO_THROW(store->SetString("after all", "x"));
    EXPECT_TRUE(LogHasErrorContaining(capture, "\"k\"", File().string()));
    EXPECT_TRUE(LogHasErrorContaining(capture, "refused"));
    EXPECT_EQ(store->GetInt("k", -1), -1);  // deleted with the rest
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetString("after all"), "x");
    EXPECT_EQ(PreferenceStore::OpenFile(File())->GetInt("k"), 1);  // the file still has the old value
    EXPECT_FALSE(store->Flush());

    RawDatabase(File()).Exec("DROP TRIGGER no_insert; DROP TRIGGER no_update; DROP TRIGGER no_delete");
    EXPECT_TRUE(store->Flush());
    store.reset();
    auto reopened = PreferenceStore::OpenFile(File());
    // The old 1 must be gone from the file as well: saving has to run the held deletion before the
    // later write.
    EXPECT_FALSE(reopened->HasKey("k"));
    EXPECT_EQ(reopened->GetString("after all"), "x");
}

TEST_F(PreferenceStoreFile, ReadOnlyFileIsReadAndChangesLastTheRunOnly) {
    RunUnprivileged(folder_, [&] {
        PreferenceStore::OpenFile(File())->SetInt("k", 1);
        const std::string before = ReadBytes(File());
        fs::permissions(File(), fs::perms::owner_read);
        ScopedLogCapture capture;
        auto store = PreferenceStore::OpenFile(File());
        // The store is still backed by the file: being unable to write does not make it fall back
        // to memory.
        EXPECT_FALSE(store->inMemory());
        const auto warnings = capture.sink().Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(File().string() + "\" is read-only"), std::string::npos) << warnings[0];
        EXPECT_EQ(store->GetInt("k"), 1);
        store->SetInt("k", 2);
        // The new value is served from memory for this run, although the file keeps 1.
        EXPECT_EQ(store->GetInt("k"), 2);
        EXPECT_FALSE(store->Flush());
        EXPECT_EQ(capture.sink().Lines().size(), 1u);  // the warning said it all
        store.reset();
        // Byte equality shows that neither opening nor closing touched the file.
        EXPECT_EQ(ReadBytes(File()), before);
        EXPECT_EQ(PreferenceStore::OpenFile(File())->GetInt("k"), 1);
        fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
    });
}

// A second copy of the program or a tool on the same file: every committed write of one is seen
// by the other's next read, and nothing either writes is dropped.
TEST_F(PreferenceStoreFile, TwoStoresOnOneFileSeeEachOthersWrites) {
    ScopedLogCapture capture;
    auto first = PreferenceStore::OpenFile(File());
    auto second = PreferenceStore::OpenFile(File());
    first->SetInt("user_level", 7);
    EXPECT_EQ(second->GetInt("user_level"), 7);
    second->SetString("user_level", "seven");
    EXPECT_EQ(first->GetString("user_level"), "seven");
    first->DeleteKey("user_level");
    EXPECT_FALSE(second->HasKey("user_level"));
    // Odd turns go to first and even ones to second, so each write follows one made through the
    // other connection. The last, 49, is first's.
    for (int i = 0; i < 50; ++i) (i % 2 ? first : second)->SetInt("turn", i);
    EXPECT_EQ(first->GetInt("turn"), 49);
    EXPECT_EQ(second->GetInt("turn"), 49);
    second->DeleteAll();
    EXPECT_FALSE(first->HasKey("turn"));
    EXPECT_TRUE(capture.sink().Lines().empty());
}

// The old store gave up after its busy time-out and dropped the value; now the value waits.
TEST_F(PreferenceStoreFile, AWriteThatMeetsAnotherWritersLockIsHeldNotDropped) {
    auto store = PreferenceStore::OpenFile(File());
    auto other = PreferenceStore::OpenFile(File());
    store->SetInt("user_cash", 100);
    {
        RawDatabase tool(File());
        // BEGIN IMMEDIATE takes the write lock at once but leaves readers free, which is why other
        // can still read below. Keys are stored as blobs, hence the CAST.
        tool.Exec("BEGIN IMMEDIATE; INSERT INTO prefs VALUES (CAST('tool' AS BLOB), 'was here')");
        ScopedLogCapture capture;
        store->SetInt("user_cash", 250);  // what it costs is measured in bench/
        store->SetInt("user_level", 4);
        EXPECT_TRUE(capture.sink().Lines().empty());  // a lock is no fault
        EXPECT_EQ(store->GetInt("user_cash"), 250);
        EXPECT_EQ(store->GetInt("user_level"), 4);
        EXPECT_EQ(other->GetInt("user_cash"), 100);  // held: not in the file yet
        // Fails because the tool still has its transaction open; the values stay held for the
        // Flush after COMMIT.
        EXPECT_FALSE(store->Flush());
        tool.Exec("COMMIT");
    }
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(other->GetInt("user_cash"), 250);
    EXPECT_EQ(other->GetInt("user_level"), 4);
    // The tool's row and the held writes must both survive: saving merges changes and does not
    // replace the table.
    EXPECT_EQ(other->GetString("tool"), "was here");
    EXPECT_EQ(store->GetString("tool"), "was here");
}

TEST_F(PreferenceStoreFile, AStoreClosedWhileTheLockLastsSaysWhatIsLost) {
    auto store = PreferenceStore::OpenFile(File());
    RawDatabase tool(File());
    tool.Exec("BEGIN IMMEDIATE; INSERT INTO prefs VALUES (CAST('tool' AS BLOB), 1)");
    store->SetInt("user_cash", 250);
    ScopedLogCapture capture;
    // The destructor tries one last save, meets the lock and must report the number of writes
    // given up, here one.
    store.reset();
    EXPECT_TRUE(LogHasErrorContaining(capture, "1 preference writes held in memory could not be saved", "are lost"));
    tool.Exec("COMMIT");
}

TEST_F(PreferenceStoreFile, AStoreClosedAfterTheLockEndsSavesWhatItHeld) {
    auto store = PreferenceStore::OpenFile(File());
    {
        RawDatabase tool(File());
        tool.Exec("BEGIN IMMEDIATE; INSERT INTO prefs VALUES (CAST('tool' AS BLOB), 1)");
        // Written while the lock is held, so it goes to memory; nothing touches the store between
        // the COMMIT and its closing.
        store->SetInt("user_cash", 250);
        tool.Exec("COMMIT");
    }
    ScopedLogCapture capture;
    // The destructor is the only thing left that can save the value, and it must do so without
    // logging.
    store.reset();
    EXPECT_TRUE(capture.sink().Lines().empty());
    EXPECT_EQ(PreferenceStore::OpenFile(File())->GetInt("user_cash"), 250);
}

// Two programs writing at once, each often meeting the other's lock.
TEST_F(PreferenceStoreFile, TwoProgramsWritingAtOnceLoseNothing) {
    constexpr int kWrites = 300;
    // Also closed before the fork: an SQLite connection must not be carried into a child process.
    PreferenceStore::OpenFile(File())->SetInt("ready", 1);  // made before either starts
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool saved = false;
        {
            auto store = PreferenceStore::OpenFile(File());
            for (int i = 0; i < kWrites; ++i) store->SetInt("child" + std::to_string(i), i);
            // Writes that met the parent's lock may still be held, so the exit code reports
            // whether the last of them got into the file.
            saved = store->Flush();
        }
        // _exit runs no destructors, which is why the store sits in an inner scope and is closed
        // before this line.
        _exit(saved ? 0 : 3);
    }
    ScopedLogCapture capture;
    auto store = PreferenceStore::OpenFile(File());
    for (int i = 0; i < kWrites; ++i) store->SetInt("parent" + std::to_string(i), i);
    EXPECT_TRUE(store->Flush());
    int status = 0;
    // The child must be finished before the count, or keys it had yet to write would be taken for
    // lost ones.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    int missing = 0;
    for (int i = 0; i < kWrites; ++i) {
        missing += store->GetInt("child" + std::to_string(i), -1) == i ? 0 : 1;
        missing += store->GetInt("parent" + std::to_string(i), -1) == i ? 0 : 1;
    }
    EXPECT_EQ(missing, 0);
    EXPECT_TRUE(capture.sink().Lines().empty());
}

// kill -9 at random moments of a run of writes (checkpoints and syncs included): every write
// whose call returned is there afterwards, and the store opens without complaint.
TEST_F(PreferenceStoreFile, AKilledProgramLosesNoAcknowledgedWrite) {
    // The seed fixes how many acknowledgements each round waits for; where exactly the kill lands
    // in the child's work still varies.
    std::mt19937 random(20261230);
    std::vector<std::string> acknowledged;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const std::string prefix = "round" + std::to_string(round) + "-";
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // With the read end closed here, the parent holds the only one, so the child's writes
            // fail instead of blocking if the parent goes away.
            close(channel[0]);
            auto store = PreferenceStore::OpenFile(File());
            for (int i = 0;; ++i) {
                store->SetInt(prefix + std::to_string(i), i);
                store->SetString("last", std::to_string(i) + std::string(200, '.'));  // rewritten in place
                // Sent only after both store calls have returned; this is what makes the number an
                // acknowledgement.
                if (write(channel[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
            }
        }
        // Without this the parent would hold a write end itself, and read would wait forever if
        // the child died early instead of reporting the end.
        close(channel[1]);
        // The log is copied into the file after about 500 acknowledgements.
        const int killAfter = std::uniform_int_distribution<int>(1, 900)(random);
        int last = -1;
        for (int count = 0; count < killAfter; ++count) {
            int i = 0;
            if (read(channel[0], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) break;
            acknowledged.push_back(prefix + std::to_string(i));
            last = i;
        }
        // SIGKILL cannot be caught, so no destructor or final save runs in the child.
        kill(child, SIGKILL);
        // Waiting makes sure the child is gone and its file locks are released before the parent
        // opens the store.
        waitpid(child, nullptr, 0);
        close(channel[0]);
        ASSERT_GE(last, 0) << "the child made no write";

        ScopedLogCapture capture;
        auto store = PreferenceStore::OpenFile(File());
        EXPECT_FALSE(store->inMemory());
        EXPECT_TRUE(capture.sink().Lines().empty());
        EXPECT_EQ(store->GetInt(prefix + std::to_string(last), -1), last);
        // The child may have gone on past the last number read, so a later one is fine and an
        // earlier one is a loss. atoi stops at the first dot of the padding.
        EXPECT_GE(std::atoi(store->GetString("last").c_str()), last);
    }
    // All rounds share one file, so this also checks that later kills and recoveries did not lose
    // the keys of earlier rounds.
    auto store = PreferenceStore::OpenFile(File());
    int missing = 0;
    for (const auto& key : acknowledged) missing += store->HasKey(key) ? 0 : 1;
    EXPECT_EQ(missing, 0) << "of " << acknowledged.size();
    store.reset();
    // A normal close must clean up the side files that the killed processes left behind.
    EXPECT_EQ(FileNames(folder_), std::vector<std::string>{PreferenceStore::kFileName});
}

TEST(PreferenceStore, NaNIsRefusedAndTheKeyKeepsItsValue) {
    auto store = PreferenceStore::OpenInMemory();
    store->SetFloat("volume", 0.75f);
    ScopedLogCapture capture;
    // The refusal must come before anything is changed: the earlier 0.75 stays and the error names
    // the key.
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
    // The stored number is 2^40, beyond a 32-bit int. It must give the default and an error, not a
    // truncated value; likewise 1e300 exceeds the range of float.
    EXPECT_EQ(store->GetInt("huge int", -1), -1);
    EXPECT_TRUE(LogHasErrorContaining(capture, "\"huge int\""));
    EXPECT_EQ(store->GetFloat("huge float", -1.0f), -1.0f);
    EXPECT_TRUE(LogHasErrorContaining(capture, "\"huge float\""));
    // A blob matches none of the three types: the key exists, yet each getter returns its default.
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
    // Both guards restore the variables when the test ends, so other tests in this process see the
    // real environment.
    ScopedEnv xdg("XDG_DATA_HOME");
    ScopedEnv home("HOME");
    home.Set("/home/player");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Unset, empty and relative values must all fall back to the folder under HOME; an
        // absolute path alone is followed.
        xdg.Set(c.xdg);
        EXPECT_EQ(PreferenceStore::DefaultDataFolder(), c.expected);
    }
}

TEST_F(PreferenceStoreFile, SetAsideNamesCarryTheUtcTimeAndNeverOverwrite) {
    using namespace std::chrono;
    // A fixed moment makes the expected name exact: 01:23:45 on that day becomes T012345Z.
    const system_clock::time_point when = sys_days{year{2026} / December / 30} + hours{1} + minutes{23} + seconds{45};
    EXPECT_EQ(DamagedFileName(File(), when), folder_ / "prefs.sqlite.damaged-20261230T012345Z");

    fs::path journal = File();
    // += appends to the file name itself, without the separator that /= would insert.
    journal += "-journal";
    WriteBytes(File(), "first");
    WriteBytes(journal, "first journal");
    std::error_code error;
    const auto first = SetAsideDamagedFile(File(), when, error);
    ASSERT_TRUE(first) << error.message();
    EXPECT_EQ(*first, folder_ / "prefs.sqlite.damaged-20261230T012345Z");
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_FALSE(fs::exists(journal));
    // SQLite finds a journal by the database's name plus "-journal", so the pair must be renamed
    // together to remain usable.
    EXPECT_EQ(ReadBytes(folder_ / "prefs.sqlite.damaged-20261230T012345Z-journal"), "first journal");

    WriteBytes(File(), "second");
    // The same moment again, so the plain name is taken and "-2" is added; the first file must
    // keep its content.
    const auto second = SetAsideDamagedFile(File(), when, error);
    ASSERT_TRUE(second) << error.message();
    EXPECT_EQ(*second, folder_ / "prefs.sqlite.damaged-20261230T012345Z-2");
    EXPECT_EQ(ReadBytes(*first), "first");
    EXPECT_EQ(ReadBytes(*second), "second");

    // Nothing to move is a failure: the result is empty and the reason is left in error.
    EXPECT_FALSE(SetAsideDamagedFile(folder_ / "missing", when, error));
    EXPECT_TRUE(error);
}

TEST(PreferenceStore, MovedStoreKeepsItsValuesAndTheOldOneRefusesUse) {
    auto original = PreferenceStore::OpenInMemory();
    original->SetInt("k", 4);
    // Moves the store out of the object that original still owns, so original remains a valid
    // pointer to an emptied store.
    PreferenceStore moved = std::move(*original);
    EXPECT_EQ(moved.GetInt("k"), 4);
    EXPECT_TRUE(moved.inMemory());
    // Using the emptied store is a programming mistake and throws, where a missing key would
    // quietly give the default.
    EXPECT_THROW(original->GetInt("k"), std::logic_error);
}

}  // namespace
}  // namespace Engine
