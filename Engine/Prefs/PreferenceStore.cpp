#include "Engine/Prefs/PreferenceStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Engine/Log/Log.h"
#include "Engine/Prefs/DamagedFile.h"
#include "Engine/Prefs/HeldWrites.h"
#include "Engine/Prefs/StoreConnection.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Change = StoreConnection::Change;
using Stored = StoreConnection::Stored;

// Opening, at start or later: a lock held for a moment (another copy committing) is waited out.
constexpr int kOpenBusyWaitMs = 200;
// A read in WAL mode meets a lock only while another program rebuilds the log's index after a
// crash; that is short, and giving up would hand the caller a default instead of its value.
constexpr int kReadBusyWaitMs = 20;
// The background thread (and Flush) may wait for a lock; it gives up now and then to take in the
// writes held since, and so that Flush, which waits for it, is not kept long.
constexpr int kWorkBusyWaitMs = 200;
// A store being destroyed waits this long for a lock before it gives its held writes up.
constexpr int kFinalBusyWaitMs = 500;
// Writes are synced this long after the first one not yet synced, so that a burst of writes
// costs one sync, and a power cut loses no more than about this much.
constexpr auto kSyncDelay = 250ms;
// Retrying after an error (a full disk, a file that will not open) starts soon and slows down.
constexpr auto kFirstRetry = 100ms;
constexpr auto kLastRetry = 5s;
// A lock met by the background thread: try again after a moment.
constexpr auto kBusyRetry = 10ms;
// The log is copied into the file once it holds this many pages (SQLite's own default), but
// not more often than this, for the rare reader that keeps a checkpoint from finishing.
constexpr int kCheckpointPages = 1000;
constexpr auto kCheckpointSpacing = 1s;
// Writes that never pause keep the background checkpoint from ever catching up (it copies only
// what was there when it began, and new pages arrive while it syncs), and the log can start over
// only once it has. Past this size the writer finishes the copy itself, as SQLite would have
// done at every thousand pages; the background thread has copied nearly all of it by then.
constexpr int kWriterCheckpointPages = 4 * kCheckpointPages;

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

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// fsync of a file or folder by name; a file that is not there has nothing to sync.
std::optional<std::string> SyncPath(const fs::path& path, bool folder) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0) return errno == ENOENT ? std::nullopt : std::optional<std::string>(std::strerror(errno));
    std::optional<std::string> error;
    if (::fsync(fd) != 0) error = std::strerror(errno);
    ::close(fd);
    return error;
}

HeldWrites::Value ToHeld(const Change& change) {
    return std::visit(
        [](const auto& v) -> HeldWrites::Value {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string_view>) {
                return std::string(v);
            } else {
                return v;
            }
        },
        change);
}

Change ToChange(const HeldWrites::Value& value) {
    return std::visit(
        [](const auto& v) -> Change {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return std::string_view(v);
            } else {
                return v;
            }
        },
        value);
}

// A held value as a read sees it (a deleted key is never read).
Stored ToStored(const HeldWrites::Value& value) {
    return std::visit(
        [](const auto& v) -> Stored {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return StoreConnection::OtherKind{};
            } else if constexpr (std::is_same_v<T, std::string>) {
                return std::string_view(v);
            } else {
                return v;
            }
        },
        value);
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
    // What the store has of its file.
    enum class FileState {
        None,      // made by OpenInMemory: there is no file
        Waiting,   // not opened yet; values are held in memory and opening is retried
        Writable,  // open; writes go into it
        ReadOnly,  // open for reading; writes are held in memory for the run
        Lost,      // damaged and could not be moved aside; values are held in memory for the run
    };

    Impl() = default;
    explicit Impl(fs::path file) : file_(std::move(file)), state_(FileState::Waiting) {}

    ~Impl() {
        if (keeper_.joinable()) {
            {
                std::lock_guard lock(mutex_);
                stop_ = true;
                if (work_) work_->SetBusyWait(0);  // cut short any wait of the background thread
            }
            wake_.notify_all();
            keeper_.join();
        }
        if (state_ == FileState::None) return;
        std::lock_guard work(workMutex_);
        if (!held_.empty() && state_ == FileState::Waiting) OpenNow(false);
        if (!held_.empty() && state_ == FileState::Writable) {
            work_->SetBusyWait(kFinalBusyWaitMs);
            SaveHeld();
        }
        if (!held_.empty() && (state_ == FileState::Waiting || state_ == FileState::Writable)) {
            Log::Error("Prefs: " + std::to_string(held_.size()) + " preference writes held in memory could not be saved to " +
                       Where() + " and are lost");
        }
        const bool unsynced = unsyncedSince_.has_value() && calls_ && calls_->WriteAheadLog();
        work_.reset();
        calls_.reset();  // last: closing the last connection copies the log into the file, synced
        // With another program still on the file, the log stays, and so must the writes in it.
        std::error_code ignored;
        if (const fs::path log = WithSuffix(file_, "-wal"); unsynced && fs::exists(log, ignored)) {
            SyncPath(log, false);
            SyncPath(file_.parent_path(), true);
        }
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Opens the file as OpenFile describes and starts the background thread.
    void Start() {
        std::lock_guard work(workMutex_);
        OpenNow(true);
        if (state_ != FileState::Waiting && state_ != FileState::Writable) return;
        try {
            keeper_ = std::thread([this] { Keep(); });
        } catch (const std::system_error& error) {
            Log::Error("Prefs: could not start the background thread of " + Where() + " (" + error.what() +
                       "); writes reach the disk and held writes the file only when the store is closed");
        }
    }

    const fs::path& file() const { return file_; }

    bool InMemory() const {
        std::lock_guard lock(mutex_);
        return state_ == FileState::None || state_ == FileState::Waiting || state_ == FileState::Lost;
    }

    std::string Where() const { return file_.empty() ? std::string("the in-memory store") : Quoted(file_); }

    // Hands the key's value to `visit` while it is valid; false when the key is missing or the
    // lookup failed (which is logged).
    template <class Visit>
    bool Lookup(std::string_view key, Visit&& visit) {
        std::lock_guard lock(mutex_);
        if (const HeldWrites::Value* held = held_.Find(key)) {
            if (std::holds_alternative<std::monostate>(*held)) return false;
            visit(ToStored(*held));
            return true;
        }
        if (!calls_) return false;
        calls_->SetBusyWait(kReadBusyWaitMs);
        bool found = false;
        const SqlError error = calls_->Read(key, found, visit);
        calls_->SetBusyWait(0);
        if (error) Log::Error("Prefs: could not read key " + Quoted(key) + " from " + Where() + ": " + error.message);
        return found;
    }

    void Write(std::string_view key, const Change& change) {
        std::string report;
        {
            std::lock_guard lock(mutex_);
            // Straight into the file only when nothing is held: a held write to the same key
            // must not land after this one.
            if (state_ == FileState::Writable && held_.empty()) {
                const SqlError error = calls_->Write(key, change);
                if (!error) return CommittedHere();
                report = Holding(error, 0ms, "could not write key " + Quoted(key) + " to " + Where());
            }
            held_.Put(key, ToHeld(change));
        }
        wake_.notify_one();
        if (!report.empty()) Log::Error(report);
    }

    void DeleteAll() {
        std::string report;
        {
            std::lock_guard lock(mutex_);
            if (state_ == FileState::Writable && held_.empty()) {
                const SqlError error = calls_->DeleteAll();
                if (!error) return CommittedHere();
                report = Holding(error, 0ms, "could not delete all keys in " + Where());
            }
            held_.DeleteAll();
        }
        wake_.notify_one();
        if (!report.empty()) Log::Error(report);
    }

    bool Flush() {
        std::lock_guard work(workMutex_);
        if (state_ == FileState::None) return true;
        if (state_ == FileState::Waiting) OpenNow(false);
        if (state_ == FileState::Writable) SaveHeld();
        std::lock_guard lock(mutex_);
        return held_.empty();
    }

private:
    // The background thread: saves held writes, opens a file it could not open, syncs the log
    // and copies it into the file, each when it is due.
    void Keep() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            const std::optional<Clock::time_point> due = NextDue();
            if (!due) {
                wake_.wait(lock);
            } else if (Clock::now() < *due) {
                wake_.wait_until(lock, *due);
            } else {
                lock.unlock();
                DoDueWork();
                lock.lock();
            }
        }
    }

    // Under mutex_.
    std::optional<Clock::time_point> NextDue() const {
        std::optional<Clock::time_point> due;
        auto consider = [&due](Clock::time_point at) {
            if (!due || at < *due) due = at;
        };
        if (attemptAt_ && (state_ == FileState::Waiting || (state_ == FileState::Writable && !held_.empty()))) {
            consider(*attemptAt_);
        }
        if (unsyncedSince_) consider(*unsyncedSince_ + kSyncDelay);
        if (CheckpointWanted()) consider(lastCheckpoint_ + kCheckpointSpacing);
        return due;
    }

    // Under mutex_.
    bool CheckpointWanted() const {
        return state_ == FileState::Writable &&
               std::max(calls_->LogPages(), work_ ? work_->LogPages() : 0) >= kCheckpointPages;
    }

    void DoDueWork() {
        std::lock_guard work(workMutex_);
        auto due = [](const std::optional<Clock::time_point>& at) { return at && *at <= Clock::now(); };
        FileState state;
        bool saveDue = false;
        bool syncDue = false;
        bool checkpointDue = false;
        {
            std::lock_guard lock(mutex_);
            state = state_;
            saveDue = due(attemptAt_);
            syncDue = unsyncedSince_ && due(*unsyncedSince_ + kSyncDelay);
            checkpointDue = CheckpointWanted() && lastCheckpoint_ + kCheckpointSpacing <= Clock::now();
        }
        if (state == FileState::Waiting && saveDue) state = OpenNow(false);
        if (state == FileState::Writable && saveDue) SaveHeld();
        if (syncDue) Sync();
        if (checkpointDue) Checkpoint();
    }

    // Under mutex_. A commit made on the calls' connection.
    void CommittedHere() {
        if (calls_->LogPages() >= kWriterCheckpointPages) {
            calls_->Checkpoint();
            calls_->ForgetLogPages();
        }
        Committed();
    }

    // Under mutex_. Bookkeeping for a commit made on either connection.
    void Committed() {
        ++commits_;
        if (!unsyncedSince_) {
            unsyncedSince_ = Clock::now();
            wake_.notify_one();
        }
        if (CheckpointWanted()) wake_.notify_one();
    }

    // Under mutex_. A write could not go into the file: says when to try again and returns the
    // line to log, once per run of failures, unless it was only a lock held by someone else.
    std::string Holding(const SqlError& error, Clock::duration busyRetry, const std::string& what) {
        if (error.Busy()) {
            attemptAt_ = Clock::now() + busyRetry;
            return {};
        }
        attemptAt_ = Clock::now() + retryDelay_;
        retryDelay_ = std::min<Clock::duration>(retryDelay_ * 2, kLastRetry);
        if (errorReported_) return {};
        errorReported_ = true;
        return "Prefs: " + what + " (" + error.message +
               "); the value is kept in memory and saved as soon as the file takes writes again";
    }

    // Under workMutex_. Puts everything held into the file in one transaction.
    void SaveHeld() {
        HeldWrites::Batch batch;
        {
            std::lock_guard lock(mutex_);
            batch = held_.Snapshot();
        }
        if (batch.empty()) return;
        SqlError error = work_->Begin();
        if (!error && batch.deleteAll) error = work_->DeleteAll();
        for (const auto& [key, value] : batch.changes) {
            if (error) break;
            error = work_->Write(key, ToChange(value));
        }
        if (!error) error = work_->Commit();
        if (error) work_->Rollback();

        std::string report;
        LogLevel level = LogLevel::Error;
        {
            std::lock_guard lock(mutex_);
            if (error) {
                report = Holding(error, kBusyRetry,
                                 "could not save " + std::to_string(held_.size()) + " preference writes to " + Where());
            } else {
                held_.Forget(batch);
                Committed();
                attemptAt_ = Clock::now();  // anything held meanwhile goes next
                retryDelay_ = kFirstRetry;
                if (held_.empty() && errorReported_) {
                    errorReported_ = false;
                    level = LogLevel::Warning;
                    report = "Prefs: saved the preference writes held in memory to " + Where();
                }
            }
        }
        if (!report.empty()) Log::Write(level, report);
    }

    // Under workMutex_. The log is synced so that a power cut cannot take it; the folder too,
    // since a log (or store) file just made exists on the disk only once its folder entry does.
    void Sync() {
        std::uint64_t commits = 0;
        {
            std::lock_guard lock(mutex_);
            commits = commits_;
            if (!calls_ || !calls_->WriteAheadLog()) {  // rollback-journal commits are synced already
                unsyncedSince_.reset();
                return;
            }
        }
        std::optional<std::string> error = SyncPath(WithSuffix(file_, "-wal"), false);
        if (!error) error = SyncPath(file_.parent_path(), true);
        std::string report;
        {
            std::lock_guard lock(mutex_);
            if (commits_ == commits) {
                unsyncedSince_.reset();
            } else {
                unsyncedSince_ = Clock::now();
            }
            if (error && !syncErrorReported_) {
                syncErrorReported_ = true;
                report = "Prefs: could not sync the log of " + Where() + " to the disk (" + *error +
                         "); a power cut may lose recent preference writes";
            }
        }
        if (!report.empty()) Log::Error(report);
    }

    // Under workMutex_. Never blocks a writer; a checkpoint cut short by a reader is finished next time.
    void Checkpoint() {
        work_->Checkpoint();
        std::lock_guard lock(mutex_);
        calls_->ForgetLogPages();
        work_->ForgetLogPages();
        lastCheckpoint_ = Clock::now();
    }

    // Under workMutex_. Opens the file (at start, or again after it could not be opened), sets a
    // damaged one aside, and installs the connections. Failures are logged at start only; a retry
    // that fails again has nothing new to say.
    FileState OpenNow(bool atStart) {
        const std::string memory = "; preferences are kept in memory and the store keeps trying to open it";
        std::vector<std::pair<LogLevel, std::string>> lines;
        auto failed = [&](const std::string& why) {
            if (atStart) lines.emplace_back(LogLevel::Error, "Prefs: " + why + memory);
            return Install(FileState::Waiting, nullptr, lines);
        };

        std::error_code error;
        fs::create_directories(file_.parent_path(), error);
        if (error) return failed("could not create the folder for " + Quoted(file_) + " (" + error.message() + ")");
        const bool folderWritable = ::access(file_.parent_path().c_str(), W_OK) == 0;
        const bool existed = fs::exists(fs::symlink_status(file_, error));

        StoreConnection::Opening opening{StoreConnection::Outcome::Failed, nullptr, {}};
        std::error_code sizeError;
        if (existed && fs::is_regular_file(file_, sizeError) && fs::file_size(file_, sizeError) == 0 && !sizeError) {
            // SQLite would take it for a new, empty store; but a store that was here is never
            // empty (it is made with its first page), so this is one cut short.
            opening.outcome = StoreConnection::Outcome::Damaged;
            opening.error.message = "it is empty (0 bytes)";
        } else if (!folderWritable) {
            if (!existed) return failed("could not create " + Quoted(file_) + ": its folder is read-only");
            opening = StoreConnection::Open(file_, StoreConnection::Access::ReadOnly, kOpenBusyWaitMs);
        } else {
            opening = StoreConnection::Open(file_, StoreConnection::Access::Create, kOpenBusyWaitMs);
        }

        if (opening.outcome == StoreConnection::Outcome::Damaged) {
            const auto aside = SetAsideDamagedFile(file_, std::chrono::system_clock::now(), error);
            if (!aside) {
                lines.emplace_back(LogLevel::Error, "Prefs: " + Quoted(file_) + " is damaged (" + opening.error.message +
                                                        ") and could not be moved aside (" + error.message() +
                                                        "); it is left as it is; preferences are kept in memory for "
                                                        "this run and will not be saved");
                return Install(FileState::Lost, nullptr, lines);
            }
            lines.emplace_back(LogLevel::Error, "Prefs: " + Quoted(file_) + " is damaged (" + opening.error.message +
                                                    "); moved it to " + Quoted(*aside) + " and started an empty store");
            opening = StoreConnection::Open(file_, StoreConnection::Access::Create, kOpenBusyWaitMs);
            if (opening.outcome != StoreConnection::Outcome::Opened) {
                // Logged even on a retry: the set-aside just logged needs its sequel.
                atStart = true;
                RemoveIfEmpty(false);
                return failed("could not create a fresh store at " + Quoted(file_) + " (" + opening.error.message + ")");
            }
        } else if (opening.outcome == StoreConnection::Outcome::Failed) {
            // A file this attempt made and could not set up would read as cut short next time.
            RemoveIfEmpty(existed);
            return failed("could not open " + Quoted(file_) + " (" + opening.error.message + ")");
        }

        std::unique_ptr<StoreConnection> calls = std::move(opening.connection);
        calls->SetBusyWait(0);  // a call never waits for a lock; only reads set a short wait
        if (!folderWritable || calls->ReadOnly()) {
            lines.emplace_back(LogLevel::Warning,
                               "Prefs: " + Quoted(file_) + (folderWritable ? " is read-only" : " is in a read-only folder") +
                                   "; preferences are read from it, but changes are kept in memory for this run only "
                                   "and will not be saved");
            return Install(FileState::ReadOnly, std::move(calls), lines);
        }
        if (!calls->WriteAheadLog()) {
            lines.emplace_back(LogLevel::Warning, "Prefs: " + Quoted(file_) +
                                                      " cannot keep a write-ahead log here; every write waits for the disk");
        }
        StoreConnection::Opening second = StoreConnection::Open(file_, StoreConnection::Access::Existing, kWorkBusyWaitMs);
        if (second.outcome != StoreConnection::Outcome::Opened) {
            return failed("could not open " + Quoted(file_) + " a second time (" + second.error.message + ")");
        }
        if (!atStart) {
            lines.emplace_back(LogLevel::Warning, "Prefs: opened " + Quoted(file_) +
                                                      " at last; the preference writes held in memory go into it");
        }
        return Install(FileState::Writable, std::move(calls), lines, std::move(second.connection));
    }

    FileState Install(FileState state, std::unique_ptr<StoreConnection> calls,
                      const std::vector<std::pair<LogLevel, std::string>>& lines,
                      std::unique_ptr<StoreConnection> work = nullptr) {
        {
            std::lock_guard lock(mutex_);
            state_ = state;
            if (calls) calls_ = std::move(calls);
            if (work) work_ = std::move(work);
            if (state == FileState::Waiting) {
                attemptAt_ = Clock::now() + retryDelay_;
                retryDelay_ = std::min<Clock::duration>(retryDelay_ * 2, kLastRetry);
            } else if (state == FileState::Writable) {
                attemptAt_ = Clock::now();
                retryDelay_ = kFirstRetry;
                // A file just made is on the disk only once its folder is synced.
                if (!unsyncedSince_) unsyncedSince_ = Clock::now();
            }
        }
        for (const auto& [level, text] : lines) Log::Write(level, text);
        return state;
    }

    // Removes the store file when it is empty and this attempt made it.
    void RemoveIfEmpty(bool existedBefore) {
        if (existedBefore) return;
        std::error_code error;
        if (fs::is_regular_file(file_, error) && fs::file_size(file_, error) == 0 && !error) fs::remove(file_, error);
    }

    const fs::path file_;

    // Guards everything below but the background thread's own connection.
    mutable std::mutex mutex_;
    FileState state_ = FileState::None;
    std::unique_ptr<StoreConnection> calls_;  // for the calls made on the store: never waits for a write lock
    HeldWrites held_;
    std::optional<Clock::time_point> attemptAt_;  // when to try saving (or opening) again
    Clock::duration retryDelay_ = kFirstRetry;
    bool errorReported_ = false;  // a failed write was logged and nothing has been saved since
    std::uint64_t commits_ = 0;
    std::optional<Clock::time_point> unsyncedSince_;
    bool syncErrorReported_ = false;
    Clock::time_point lastCheckpoint_{};
    bool stop_ = false;
    std::condition_variable wake_;

    // One piece of background work at a time, on the background thread or in Flush.
    std::mutex workMutex_;
    std::unique_ptr<StoreConnection> work_;  // set under both mutexes; used under workMutex_
    std::thread keeper_;
};

// ---------------------------------------------------------------------------------------------
// Opening

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const std::filesystem::path& requested) {
    std::error_code error;
    fs::path file = fs::absolute(requested, error);
    if (error) file = requested;
    auto impl = std::make_unique<Impl>(std::move(file));
    impl->Start();
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::make_unique<Impl>()));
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
    impl().Lookup(key, [&](const Stored& value) {
        const auto* stored = std::get_if<std::int64_t>(&value);
        if (stored == nullptr) return;
        if (*stored < INT_MIN || *stored > INT_MAX) {
            Log::Error("Prefs: key " + Quoted(key) + " holds " + std::to_string(*stored) +
                       ", which does not fit an int; reading the default");
            return;
        }
        result = static_cast<int>(*stored);
    });
    return result;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    float result = defaultValue;
    impl().Lookup(key, [&](const Stored& value) {
        const auto* stored = std::get_if<double>(&value);
        if (stored == nullptr) return;
        // Only another program could have put a double beyond float range here, and narrowing
        // it would be undefined.
        if (std::isfinite(*stored) && std::fabs(*stored) > FLT_MAX) {
            Log::Error("Prefs: key " + Quoted(key) + " holds " + std::to_string(*stored) +
                       ", which does not fit a float; reading the default");
            return;
        }
        result = static_cast<float>(*stored);
    });
    return result;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string result(defaultValue);
    impl().Lookup(key, [&](const Stored& value) {
        if (const auto* stored = std::get_if<std::string_view>(&value)) result.assign(stored->data(), stored->size());
    });
    return result;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return impl().Lookup(key, [](const Stored&) {});
}

// ---------------------------------------------------------------------------------------------
// Writing

void PreferenceStore::SetInt(std::string_view key, int value) { impl().Write(key, std::int64_t{value}); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // SQLite turns NaN into NULL, which is no value at all.
    if (std::isnan(value)) {
        Log::Error("Prefs: refused to write NaN to key " + Quoted(key) + " in " + impl().Where() +
                   "; the key keeps its value");
        return;
    }
    impl().Write(key, static_cast<double>(value));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) { impl().Write(key, value); }

void PreferenceStore::DeleteKey(std::string_view key) { impl().Write(key, std::monostate{}); }

void PreferenceStore::DeleteAll() { impl().DeleteAll(); }

bool PreferenceStore::Flush() { return impl().Flush(); }

const std::filesystem::path& PreferenceStore::path() const { return impl().file(); }

bool PreferenceStore::inMemory() const { return impl().InMemory(); }

}  // namespace Engine
