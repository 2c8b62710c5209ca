// The engine's preference store: integers, floats and strings by key in one flat namespace, kept
// in one SQLite file (or in memory, for tests). Nothing here throws for bad files or failed
// writes: failures go to the error log and the game carries on. Calls may come from more than
// one thread; each store serialises its own.
//
// What a write costs and what it survives. The file keeps a write-ahead log (WAL, with
// synchronous=NORMAL): a write is committed, before its call returns, by appending it to the log
// without waiting for the disk, which takes tens of microseconds. The store's own background
// thread syncs the log to the disk about a quarter second after writes are made and copies the
// log into the file now and then (a checkpoint), so those waits stay off the caller. Two remain,
// rare: the first write after a checkpoint, when the log starts over, syncs the log's header
// (SQLite's guard against a power cut mixing the old log with the new), about once per thousand
// pages written; and writes that never pause long enough for a checkpoint to catch up make the
// writer finish one itself every few thousand pages, so that the log cannot grow without end.
//  - A crash of the program (kill -9 included) loses no write whose call has returned, unless
//    it was held in memory (below).
//  - A power cut or a crash of the system never leaves a damaged store. It can lose the writes
//    of the last moments, those not yet synced (about the last quarter second, longer on a
//    disk that stalls), and only those: what survives is every write up to some point, in the
//    order they were made.
//
// A write is never dropped. When it cannot go into the file at once (another store, such as a
// second copy of the program or a tool, holds the file's write lock; the disk is full; the file
// could not be opened yet; it is read-only) it is held in memory: this store's reads see it at
// once, and the background thread puts it into the file as soon as the file takes it (at once
// when a lock is released, every few seconds after an error; never, for a read-only file, as its
// warning at opening says). Held writes are what a crash of the program can lose; a store
// destroyed while it holds some that its file could take tries once more, then logs what is
// lost. Holding beats the other ways: waiting for the lock could outlast a frame many times over
// (the holder may be syncing), and handing every write to a writer thread would leave each one
// open to a crash until that thread had committed it.
//
// Two stores on one file see each other's writes once they are in the file: a read made after
// the other store's call returned sees it. A write held in memory is seen only by the store
// that made it, until it is saved.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class PreferenceStore {
public:
    // Opens (creating folders and file as needed) the store at `file`. A file that is not a
    // database, is empty (zero bytes where a store was: truncated, or never written), truncated
    // or fails its check is renamed, with its side files, to "<file>.damaged-YYYYMMDDTHHMMSSZ"
    // and replaced by an empty store, with an error line naming it. When the file cannot be had
    // now (the folder cannot be made, another program holds the file locked, the disk is full)
    // the store works in memory, says so in the error log, keeps trying, and once it has the file
    // moves the values written meanwhile into it. A read-only file or folder is read, with a
    // warning naming it that changes will not be kept. Only a damaged file that cannot be moved
    // aside leaves the store in memory for the whole run.
    static std::unique_ptr<PreferenceStore> OpenFile(const std::filesystem::path& file);
    // An empty store that lives and dies with the object.
    static std::unique_ptr<PreferenceStore> OpenInMemory();
    // $XDG_DATA_HOME/mixstage, or ~/.local/share/mixstage when XDG_DATA_HOME is unset, empty or
    // not an absolute path.
    static std::filesystem::path DefaultDataFolder();
    static constexpr const char* kFileName = "prefs.sqlite";

    ~PreferenceStore();
    PreferenceStore(PreferenceStore&& other) noexcept;
    PreferenceStore& operator=(PreferenceStore&& other) noexcept;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Reads give the default when the key is missing or holds a value of another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Writes replace the key's value and its type. A NaN float is refused with an error line.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Puts the writes held in memory into the file now, on the calling thread, first opening the
    // file if the store has not got it yet; true when no write is held afterwards (always for a
    // store made by OpenInMemory). The store does this by itself in the background; this is for
    // where waiting is fine: tests, the end of a run.
    bool Flush();

    // The file behind the store (made absolute), also while the store has not opened it yet;
    // empty for a store made by OpenInMemory.
    const std::filesystem::path& path() const;
    // True while the values live only in memory: a store made by OpenInMemory, or one that has
    // not (yet) opened its file.
    bool inMemory() const;

private:
    class Impl;
    explicit PreferenceStore(std::unique_ptr<Impl> impl);
    // Throws std::logic_error on a moved-from store rather than touching a null connection.
    Impl& impl() const;

    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
