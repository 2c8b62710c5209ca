#include "Engine/Prefs/PreferenceStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "Engine/Log/Log.h"
#include "Engine/Prefs/DamagedFile.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// How long a call waits for another program's lock on the file before giving up. Only a second
// copy of the game would hold one; waiting longer would stall the frame for nothing.
constexpr int kBusyTimeoutMs = 200;

// Keys are blobs so that any byte string is its own key: no text-encoding rules touch them and a
// NUL byte inside a key means nothing special. The value column has no declared type, so SQLite
// keeps each value's own storage class (INTEGER, REAL or TEXT), and that class is the value's
// type: there is no second type column that could disagree with it.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key BLOB PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// The default rollback journal rather than WAL: at rest the store is then one file, which is
// what gets set aside when it is damaged and what a player copies to a new device; WAL would
// add "-wal" and "-shm" files that must travel with it, and a shared-memory index that some file
// systems lack. Writes are rare (a switch flipped, a counter bumped), so the extra sync a
// rollback journal costs per commit does not matter. synchronous=FULL makes every commit
// durable before the write returns, so a crash or power cut loses nothing that was written.
// The file is outside input, so functions with side effects are kept out of its schema.
constexpr const char* kConnectionSetup = "PRAGMA synchronous = FULL; PRAGMA trusted_schema = OFF";

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// One use of a prepared statement. On the way out it resets the statement and drops its
// bindings, so no statement keeps a read lock or a pointer into a caller's buffer (which is what
// lets the binds skip copying). The first failed bind is remembered and reported by Step.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    // A null pointer would bind SQL NULL, so empty views get a real (empty) buffer.
    void BindBlob(int index, std::string_view bytes) {
        Check(sqlite3_bind_blob64(statement_, index, bytes.empty() ? "" : bytes.data(), bytes.size(),
                                  SQLITE_STATIC));
    }
    void BindText(int index, std::string_view text) {
        Check(sqlite3_bind_text64(statement_, index, text.empty() ? "" : text.data(), text.size(),
                                  SQLITE_STATIC, SQLITE_UTF8));
    }
    void BindInt(int index, int value) { Check(sqlite3_bind_int(statement_, index, value)); }
    void BindDouble(int index, double value) { Check(sqlite3_bind_double(statement_, index, value)); }

    int Step() { return bindResult_ != SQLITE_OK ? bindResult_ : sqlite3_step(statement_); }

private:
    void Check(int rc) {
        if (bindResult_ == SQLITE_OK) bindResult_ = rc;
    }

    sqlite3_stmt* statement_;
    int bindResult_ = SQLITE_OK;
};

// Keys come from outside: quote them and spell out control bytes so a log line stays one line.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

std::string Quoted(const fs::path& file) { return Quoted(std::string_view(file.native())); }

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

int Prepare(sqlite3* db, const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return rc;
}

// Runs the quick check; `problem` gets its first complaint, or stays empty when all is well.
int QuickCheck(sqlite3* db, std::string& problem) {
    Statement check;
    if (int rc = Prepare(db, "PRAGMA quick_check", check); rc != SQLITE_OK) return rc;
    int rc = sqlite3_step(check.get());
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        const std::string first = text ? text : "";
        if (first != "ok") problem = first.empty() ? "unreadable check result" : first;
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Gives a new (empty) database its table. A database that holds other tables belongs to
// something else and is left untouched; preparing the statements then tells it apart.
int EnsureSchema(sqlite3* db) {
    Statement tables;
    int rc = Prepare(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", tables);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(tables.get());
    if (rc != SQLITE_ROW) return rc;
    if (sqlite3_column_int(tables.get(), 0) != 0) return SQLITE_OK;
    return Exec(db, kCreateTable);
}

// Damage is what a fresh file cures: the bytes are not a database, the database is broken, or
// the file exists and cannot be opened at all. A lock held by another program, a full disk or a
// missing folder is no fault of the file, so such a file is left where it is.
bool IsDamage(int rc, const fs::path& file) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return true;
    case SQLITE_CANTOPEN: {
        std::error_code ignored;
        return fs::is_regular_file(file, ignored);
    }
    default: return false;
    }
}

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && *found->pw_dir != '\0') {
        return found->pw_dir;
    }
    // No home at all (a bare service account): the temporary folder at least exists.
    return fs::temp_directory_path();
}

}  // namespace

class PreferenceStore::Impl {
public:
    enum class Outcome { Opened, Damaged, Failed };
    struct Attempt {
        Outcome outcome;
        std::unique_ptr<Impl> store;
        std::string reason;
    };

    static Attempt TryOpenFile(const fs::path& file) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        Connection db(raw);  // a handle comes back even when opening fails, and must be closed
        if (rc != SQLITE_OK) return Failure(db.get(), rc, file);
        return Setup(std::move(db), file);
    }

    // Checks the database behind `db`, gives it its table and prepares the statements.
    static Attempt Setup(Connection db, const fs::path& file) {
        sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
        if (int rc = Exec(db.get(), kConnectionSetup); rc != SQLITE_OK) return Failure(db.get(), rc, file);

        std::string problem;
        if (int rc = QuickCheck(db.get(), problem); rc != SQLITE_OK) return Failure(db.get(), rc, file);
        if (!problem.empty()) return {Outcome::Damaged, nullptr, "it fails its check: " + problem};

        if (int rc = EnsureSchema(db.get()); rc != SQLITE_OK) return Failure(db.get(), rc, file);

        auto store = std::unique_ptr<Impl>(new Impl(std::move(db), file));
        for (auto [sql, statement] : {std::pair{kSelect, &store->select_}, std::pair{kUpsert, &store->upsert_},
                                      std::pair{kDelete, &store->delete_}, std::pair{kDeleteAll, &store->deleteAll_}}) {
            if (int rc = Prepare(store->db_.get(), sql, *statement); rc != SQLITE_OK) {
                // A database of something else: no table of ours, or one of another shape.
                if (rc == SQLITE_ERROR) {
                    return {Outcome::Damaged, nullptr,
                            std::string("it is not a preference store: ") + sqlite3_errmsg(store->db_.get())};
                }
                return Failure(store->db_.get(), rc, file);
            }
        }
        return {Outcome::Opened, std::move(store), {}};
    }

    const fs::path& file() const { return file_; }
    bool ReadOnly() const { return sqlite3_db_readonly(db_.get(), "main") == 1; }

    // Hands the key's value column to `read` while its row is current; false when the key is
    // missing or the lookup failed (which is logged).
    template <class Read>
    bool Lookup(std::string_view key, Read&& read) {
        std::lock_guard lock(mutex_);
        StatementUse use(select_.get());
        use.BindBlob(1, key);
        const int rc = use.Step();
        if (rc == SQLITE_ROW) {
            read(select_.get());
            return true;
        }
        if (rc != SQLITE_DONE) Log::Error("Prefs: could not read key " + Quoted(key) + " from " + Where() + ": " + Message());
        return false;
    }

    template <class BindValue>
    void Write(std::string_view key, BindValue&& bindValue) {
        std::lock_guard lock(mutex_);
        StatementUse use(upsert_.get());
        use.BindBlob(1, key);
        bindValue(use);
        Finish(use, "write key " + Quoted(key));
    }

    void Delete(std::string_view key) {
        std::lock_guard lock(mutex_);
        StatementUse use(delete_.get());
        use.BindBlob(1, key);
        Finish(use, "delete key " + Quoted(key));
    }

    void DeleteAll() {
        std::lock_guard lock(mutex_);
        StatementUse use(deleteAll_.get());
        Finish(use, "delete all keys");
    }

    std::string Where() const { return file_.empty() ? std::string("the in-memory store") : Quoted(file_); }

private:
    Impl(Connection db, fs::path file) : db_(std::move(db)), file_(std::move(file)) {}

    static Attempt Failure(sqlite3* db, int rc, const fs::path& file) {
        const std::string reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return {IsDamage(rc, file) ? Outcome::Damaged : Outcome::Failed, nullptr, reason};
    }

    // Each statement runs in its own transaction, so SQLITE_DONE means committed (and synced).
    void Finish(StatementUse& use, const std::string& what) {
        if (use.Step() != SQLITE_DONE) Log::Error("Prefs: could not " + what + " in " + Where() + ": " + Message());
    }

    std::string Message() const { return sqlite3_errmsg(db_.get()); }

    // The connection is declared first so that it outlives the statements prepared on it.
    Connection db_;
    fs::path file_;
    std::mutex mutex_;
    Statement select_;
    Statement upsert_;
    Statement delete_;
    Statement deleteAll_;
};

// ---------------------------------------------------------------------------------------------
// Opening

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const std::filesystem::path& requested) {
    using Outcome = Impl::Outcome;
    std::error_code error;
    fs::path file = fs::absolute(requested, error);
    if (error) file = requested;

    const std::string memoryFallback = "; preferences are kept in memory for this run and will not be saved";
    fs::create_directories(file.parent_path(), error);
    if (error) {
        Log::Error("Prefs: could not create the folder for " + Quoted(file) + " (" + error.message() + ")" +
                   memoryFallback);
        return OpenInMemory();
    }

    Impl::Attempt attempt = Impl::TryOpenFile(file);
    if (attempt.outcome == Outcome::Damaged) {
        const auto aside = SetAsideDamagedFile(file, std::chrono::system_clock::now(), error);
        if (!aside) {
            Log::Error("Prefs: " + Quoted(file) + " is damaged (" + attempt.reason + ") and could not be moved aside (" +
                       error.message() + "); it is left as it is" + memoryFallback);
            return OpenInMemory();
        }
        Log::Error("Prefs: " + Quoted(file) + " is damaged (" + attempt.reason + "); moved it to " + Quoted(*aside) +
                   " and started an empty store");
        attempt = Impl::TryOpenFile(file);
        if (attempt.outcome != Outcome::Opened) {
            Log::Error("Prefs: could not create a fresh store at " + Quoted(file) + " (" + attempt.reason + ")" +
                       memoryFallback);
            return OpenInMemory();
        }
    } else if (attempt.outcome == Outcome::Failed) {
        Log::Error("Prefs: could not open " + Quoted(file) + " (" + attempt.reason + ")" + memoryFallback);
        return OpenInMemory();
    }

    if (attempt.store->ReadOnly()) {
        Log::Warning("Prefs: " + Quoted(file) + " is read-only; changes to preferences will not be saved");
    }
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(attempt.store)));
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection db(raw);
    // An in-memory database only fails for want of memory; there is nothing to fall back to.
    if (rc != SQLITE_OK) throw std::runtime_error(std::string("Prefs: could not create an in-memory store: ") + sqlite3_errstr(rc));
    Impl::Attempt attempt = Impl::Setup(std::move(db), {});
    if (attempt.outcome != Impl::Outcome::Opened) {
        throw std::runtime_error("Prefs: could not create an in-memory store: " + attempt.reason);
    }
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(attempt.store)));
}

std::filesystem::path PreferenceStore::DefaultDataFolder() {
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask: it would resolve against
    // whatever folder the game happened to be started from.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        if (fs::path folder(xdg); folder.is_absolute()) return folder / "mixstage";
    }
    return HomeFolder() / ".local" / "share" / "mixstage";
}

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PreferenceStore::~PreferenceStore() = default;
PreferenceStore::PreferenceStore(PreferenceStore&& other) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&& other) noexcept = default;

PreferenceStore::Impl& PreferenceStore::impl() const {
    if (!impl_) throw std::logic_error("PreferenceStore used after it was moved from");
    return *impl_;
}

// ---------------------------------------------------------------------------------------------
// Reading

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    int result = defaultValue;
    impl().Lookup(key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) != SQLITE_INTEGER) return;
        const sqlite3_int64 stored = sqlite3_column_int64(row, 0);
        if (stored < INT_MIN || stored > INT_MAX) {
            Log::Error("Prefs: key " + Quoted(key) + " holds " + std::to_string(stored) +
                       ", which does not fit an int; reading the default");
            return;
        }
        result = static_cast<int>(stored);
    });
    return result;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    float result = defaultValue;
    impl().Lookup(key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) != SQLITE_FLOAT) return;
        const double stored = sqlite3_column_double(row, 0);
        // Only another program could have put a double beyond float range here, and narrowing
        // it would be undefined.
        if (std::isfinite(stored) && std::fabs(stored) > FLT_MAX) {
            Log::Error("Prefs: key " + Quoted(key) + " holds " + std::to_string(stored) +
                       ", which does not fit a float; reading the default");
            return;
        }
        result = static_cast<float>(stored);
    });
    return result;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string result(defaultValue);
    impl().Lookup(key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        const int size = sqlite3_column_bytes(row, 0);  // after column_text, which fixes the encoding
        if (text == nullptr) {
            result.clear();
        } else {
            result.assign(text, static_cast<std::size_t>(size));
        }
    });
    return result;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return impl().Lookup(key, [](sqlite3_stmt*) {});
}

// ---------------------------------------------------------------------------------------------
// Writing

void PreferenceStore::SetInt(std::string_view key, int value) {
    impl().Write(key, [value](StatementUse& use) { use.BindInt(2, value); });
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // SQLite turns NaN into NULL, which is no value at all.
    if (std::isnan(value)) {
        Log::Error("Prefs: refused to write NaN to key " + Quoted(key) + " in " + impl().Where() +
                   "; the key keeps its value");
        return;
    }
    impl().Write(key, [value](StatementUse& use) { use.BindDouble(2, static_cast<double>(value)); });
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    impl().Write(key, [value](StatementUse& use) { use.BindText(2, value); });
}

void PreferenceStore::DeleteKey(std::string_view key) { impl().Delete(key); }

void PreferenceStore::DeleteAll() { impl().DeleteAll(); }

const std::filesystem::path& PreferenceStore::path() const { return impl().file(); }

bool PreferenceStore::inMemory() const { return impl().file().empty(); }

}  // namespace Engine
