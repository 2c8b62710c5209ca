// One SQLite connection to a preference file, with the store's statements prepared on it. A store
// keeps two: one for the calls made on it, which never waits long for a lock, and one for its
// background work (saving held writes, checkpoints), which may.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// A failed SQLite call: its result code and the connection's message, read at once (a statement
// finalized or reset afterwards would overwrite it with "not an error").
struct SqlError {
    int code = 0;
    std::string message;
    explicit operator bool() const { return code != 0; }
    // Another connection holds the lock: no fault, just not now.
    bool Busy() const;
};

class StoreConnection {
public:
    enum class Access {
        Create,    // read and write, making the file when it is missing; checks it and sets it up
        Existing,  // read and write a file that another connection of this store has just checked
        ReadOnly,  // read only, for a file in a folder nobody may write to
    };
    enum class Outcome { Opened, Damaged, Failed };
    struct Opening {
        Outcome outcome;
        std::unique_ptr<StoreConnection> connection;
        SqlError error;  // why it is damaged or failed
    };

    // What the file holds under a key: the store writes only integers, reals and text; anything
    // else (a blob, from another program) exists but reads as no type the caller asks for.
    struct OtherKind {};
    using Stored = std::variant<OtherKind, std::int64_t, double, std::string_view>;
    // What a write does to a key: a new value, or std::monostate to delete it.
    using Change = std::variant<std::monostate, std::int64_t, double, std::string_view>;

    static Opening Open(const std::filesystem::path& file, Access access, int busyWaitMs);

    ~StoreConnection();
    StoreConnection(const StoreConnection&) = delete;
    StoreConnection& operator=(const StoreConnection&) = delete;

    // How long a statement may wait for another connection's lock before failing as busy. May be
    // changed from another thread, to cut a wait short.
    void SetBusyWait(int milliseconds) { busyWaitMs_.store(milliseconds); }

    // Calls `visit` with the key's value while it is valid; `found` tells whether the key exists.
    template <class Visit>
    SqlError Read(std::string_view key, bool& found, Visit&& visit);

    // Each runs in its own transaction unless Begin() opened one.
    SqlError Write(std::string_view key, const Change& change);
    SqlError DeleteAll();

    SqlError Begin();  // takes the write lock at once, so a later statement cannot meet it
    SqlError Commit();
    void Rollback();

    // Copies committed pages from the log into the file without blocking anyone.
    SqlError Checkpoint();
    // Pages in the write-ahead log after this connection's last commit (0 in rollback mode).
    int LogPages() const { return logPages_.load(); }
    void ForgetLogPages() { logPages_.store(0); }

    bool ReadOnly() const;
    bool WriteAheadLog() const { return writeAheadLog_; }

private:
    struct Statements;
    StoreConnection();

    SqlError ErrorOf(int rc) const;
    SqlError LookUp(std::string_view key, bool& found, sqlite3_stmt*& row);
    void EndLookUp();
    Stored Column(sqlite3_stmt* row) const;
    SqlError Setup(Access access);
    SqlError PrepareStatements();
    static int BusyHandler(void* self, int attempts);
    static int LogHook(void* self, sqlite3* db, const char* name, int pages);

    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    std::atomic<int> busyWaitMs_{0};
    std::atomic<int> logPages_{0};
    bool writeAheadLog_ = false;
};

template <class Visit>
SqlError StoreConnection::Read(std::string_view key, bool& found, Visit&& visit) {
    sqlite3_stmt* row = nullptr;
    SqlError error = LookUp(key, found, row);
    if (found) visit(Column(row));
    EndLookUp();
    return error;
}

}  // namespace Engine
