// The engine's preference store: integers, floats and strings by key in one flat namespace, kept
// in one SQLite file (or in memory, for tests). Every write is committed before it returns; a
// damaged file is set aside and replaced by an empty store. Nothing here throws for bad files or
// failed writes: failures are written to the error log and the game carries on. Calls may come
// from more than one thread; each store serialises its own.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class PreferenceStore {
public:
    // Opens (creating folders and file as needed) the store at `file`. A file that is not a
    // database, is truncated or fails its check is renamed to
    // "<file>.damaged-YYYYMMDDTHHMMSSZ" and replaced by an empty store, with an error line naming
    // it. When no usable file can be had (the folder cannot be made, the file is locked by
    // another program, the fresh file cannot be created) the store lives in memory for this run,
    // and the error log says so.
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

    // The file behind the store (made absolute); empty for an in-memory store.
    const std::filesystem::path& path() const;
    bool inMemory() const;

private:
    class Impl;
    explicit PreferenceStore(std::unique_ptr<Impl> impl);
    // Throws std::logic_error on a moved-from store rather than touching a null connection.
    Impl& impl() const;

    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
