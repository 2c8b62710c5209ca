#include "Engine/Prefs/StoreConnection.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace Engine {
namespace {

namespace fs = std::filesystem;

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

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

int Prepare(sqlite3* db, const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return rc;
}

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
    void BindInt(int index, std::int64_t value) { Check(sqlite3_bind_int64(statement_, index, value)); }
    void BindDouble(int index, double value) { Check(sqlite3_bind_double(statement_, index, value)); }

    int Step() { return bindResult_ != SQLITE_OK ? bindResult_ : sqlite3_step(statement_); }

private:
    void Check(int rc) {
        if (bindResult_ == SQLITE_OK) bindResult_ = rc;
    }

    sqlite3_stmt* statement_;
    int bindResult_ = SQLITE_OK;
};

// "file:" URI of `file` for SQLite, which takes its options only in that form: every byte but
// the unreserved ones and '/' is percent-encoded, so '?', '#' and '%' in a folder name stay
// part of the path.
std::string FileUri(const fs::path& file, bool immutable) {
    std::string uri = "file:";
    for (char c : file.native()) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                           c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            uri += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            uri += escaped;
        }
    }
    uri += "?mode=ro";
    if (immutable) uri += "&immutable=1";
    return uri;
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

}  // namespace

bool SqlError::Busy() const { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

struct StoreConnection::Statements {
    Statement select;
    Statement upsert;
    Statement erase;
    Statement eraseAll;
};

StoreConnection::StoreConnection() = default;

StoreConnection::~StoreConnection() {
    statements_.reset();  // statements go before the connection they were prepared on
    sqlite3_close(db_);
}

StoreConnection::Opening StoreConnection::Open(const fs::path& file, Access access, int busyWaitMs) {
    auto connection = std::unique_ptr<StoreConnection>(new StoreConnection());
    connection->SetBusyWait(busyWaitMs);
    int rc = SQLITE_OK;
    if (access == Access::ReadOnly) {
        // Nobody can write a file whose folder is read-only (there is nowhere for a journal), so
        // unless a crash left a log beside it the file is taken as it is, without the locks and
        // shared index that cannot be created there. A log left behind must be read through.
        std::error_code ignored;
        fs::path log = file;
        log += "-wal";
        const bool immutable = !fs::exists(log, ignored);
        rc = sqlite3_open_v2(FileUri(file, immutable).c_str(), &connection->db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                             nullptr);
    } else {
        const int flags = SQLITE_OPEN_READWRITE | (access == Access::Create ? SQLITE_OPEN_CREATE : 0);
        rc = sqlite3_open_v2(file.c_str(), &connection->db_, flags, nullptr);
    }
    // A handle comes back even when opening fails; its message says why.
    SqlError error = rc != SQLITE_OK ? connection->ErrorOf(rc) : connection->Setup(access);
    if (!error) return {Outcome::Opened, std::move(connection), {}};
    return {IsDamage(error.code, file) ? Outcome::Damaged : Outcome::Failed, nullptr, std::move(error)};
}

SqlError StoreConnection::ErrorOf(int rc) const {
    return {rc, db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)};
}

SqlError StoreConnection::Setup(Access access) {
    sqlite3_busy_handler(db_, &StoreConnection::BusyHandler, this);
    auto exec = [this](const char* sql) {
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? SqlError{} : ErrorOf(rc);
    };
    // The file is outside input, so functions with side effects are kept out of its schema.
    if (SqlError error = exec("PRAGMA trusted_schema = OFF")) return error;

    if (access != Access::Existing) {
        Statement check;
        if (int rc = Prepare(db_, "PRAGMA quick_check", check); rc != SQLITE_OK) return ErrorOf(rc);
        const int rc = sqlite3_step(check.get());
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
            const std::string first = text ? text : "";
            if (first != "ok") {
                return {SQLITE_CORRUPT, "it fails its check: " + (first.empty() ? std::string("unreadable check result") : first)};
            }
        } else if (rc != SQLITE_DONE) {
            return ErrorOf(rc);
        }
    }

    // A new (empty) database gets its table. One that holds other tables belongs to something
    // else; preparing the statements tells it apart, before anything here has changed it.
    Statement tables;
    if (int rc = Prepare(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", tables); rc != SQLITE_OK) {
        return ErrorOf(rc);
    }
    if (int rc = sqlite3_step(tables.get()); rc != SQLITE_ROW) return ErrorOf(rc);
    const bool empty = sqlite3_column_int(tables.get(), 0) == 0;
    tables.reset();  // before anything else can fail, so its reset does not wipe that error
    if (!empty) {
        if (SqlError error = PrepareStatements()) return error;
    }

    if (access != Access::ReadOnly && !ReadOnly()) {
        // A write-ahead log makes a commit one append to the log, with no sync: the commit is
        // in the system's hands, so it outlives a crash of the program, and the log's checksums
        // keep a power cut from mixing old and new pages. The store syncs the log itself, off
        // the caller's thread. A file system without shared memory keeps the rollback journal,
        // and then every commit is synced before it returns, as before.
        Statement mode;
        if (int rc = Prepare(db_, "PRAGMA journal_mode = WAL", mode); rc != SQLITE_OK) return ErrorOf(rc);
        const int rc = sqlite3_step(mode.get());
        if (rc != SQLITE_ROW) return ErrorOf(rc);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
        writeAheadLog_ = text != nullptr && std::string_view(text) == "wal";
        mode.reset();
        if (SqlError error = exec(writeAheadLog_ ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL")) return error;
        // The store checkpoints on its own thread; SQLite would otherwise do it inside a commit.
        sqlite3_wal_hook(db_, &StoreConnection::LogHook, this);
    }

    if (empty) {
        // A read-only file without a table is an empty store that cannot be given one.
        if (access == Access::ReadOnly) return {};
        if (SqlError error = exec(kCreateTable)) return error;
        return PrepareStatements();
    }
    return {};
}

SqlError StoreConnection::PrepareStatements() {
    auto statements = std::make_unique<Statements>();
    for (auto [sql, statement] : {std::pair{kSelect, &statements->select}, std::pair{kUpsert, &statements->upsert},
                                  std::pair{kDelete, &statements->erase}, std::pair{kDeleteAll, &statements->eraseAll}}) {
        if (int rc = Prepare(db_, sql, *statement); rc != SQLITE_OK) {
            SqlError error = ErrorOf(rc);
            // A database of something else: no table of ours, or one of another shape.
            if (rc == SQLITE_ERROR) return {SQLITE_NOTADB, "it is not a preference store: " + error.message};
            return error;
        }
    }
    statements_ = std::move(statements);
    return {};
}

int StoreConnection::BusyHandler(void* self, int attempts) {
    if (attempts >= static_cast<StoreConnection*>(self)->busyWaitMs_.load()) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

int StoreConnection::LogHook(void* self, sqlite3*, const char*, int pages) {
    static_cast<StoreConnection*>(self)->logPages_.store(pages);
    return SQLITE_OK;
}

bool StoreConnection::ReadOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

SqlError StoreConnection::LookUp(std::string_view key, bool& found, sqlite3_stmt*& row) {
    found = false;
    if (!statements_) return {};  // a read-only file without a table holds nothing
    sqlite3_stmt* select = statements_->select.get();
    if (int rc = sqlite3_bind_blob64(select, 1, key.empty() ? "" : key.data(), key.size(), SQLITE_STATIC);
        rc != SQLITE_OK) {
        return ErrorOf(rc);
    }
    const int rc = sqlite3_step(select);
    if (rc == SQLITE_ROW) {
        found = true;
        row = select;
        return {};
    }
    return rc == SQLITE_DONE ? SqlError{} : ErrorOf(rc);
}

void StoreConnection::EndLookUp() {
    if (!statements_) return;
    sqlite3_reset(statements_->select.get());
    sqlite3_clear_bindings(statements_->select.get());
}

StoreConnection::Stored StoreConnection::Column(sqlite3_stmt* row) const {
    switch (sqlite3_column_type(row, 0)) {
    case SQLITE_INTEGER: return std::int64_t{sqlite3_column_int64(row, 0)};
    case SQLITE_FLOAT: return sqlite3_column_double(row, 0);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        const int size = sqlite3_column_bytes(row, 0);  // after column_text, which fixes the encoding
        return text == nullptr ? std::string_view{} : std::string_view(text, static_cast<std::size_t>(size));
    }
    default: return OtherKind{};
    }
}

SqlError StoreConnection::Write(std::string_view key, const Change& change) {
    if (!statements_) return {SQLITE_READONLY, "the file has no table and cannot be given one"};
    const bool erase = std::holds_alternative<std::monostate>(change);
    sqlite3_stmt* statement = erase ? statements_->erase.get() : statements_->upsert.get();
    StatementUse use(statement);
    use.BindBlob(1, key);
    if (const auto* i = std::get_if<std::int64_t>(&change)) use.BindInt(2, *i);
    if (const auto* d = std::get_if<double>(&change)) use.BindDouble(2, *d);
    if (const auto* s = std::get_if<std::string_view>(&change)) use.BindText(2, *s);
    const int rc = use.Step();
    return rc == SQLITE_DONE ? SqlError{} : ErrorOf(rc);
}

SqlError StoreConnection::DeleteAll() {
    if (!statements_) return {SQLITE_READONLY, "the file has no table and cannot be given one"};
    StatementUse use(statements_->eraseAll.get());
    const int rc = use.Step();
    return rc == SQLITE_DONE ? SqlError{} : ErrorOf(rc);
}

SqlError StoreConnection::Begin() {
    const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? SqlError{} : ErrorOf(rc);
}

SqlError StoreConnection::Commit() {
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? SqlError{} : ErrorOf(rc);
}

void StoreConnection::Rollback() {
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

SqlError StoreConnection::Checkpoint() {
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return rc == SQLITE_OK ? SqlError{} : ErrorOf(rc);
}

}  // namespace Engine
