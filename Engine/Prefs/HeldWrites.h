// Preference writes that the store has taken but its file has not (yet): the file was locked by
// another writer, the disk was full, the file could not be opened, or it is read-only. Reads look
// here before the file, so a held value reads back at once. Only the latest change per key is
// kept, which is all the file needs; a save takes a snapshot and forgets exactly what it saved,
// so a write made while the save was under way stays held for the next one.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

class HeldWrites {
public:
    // A key's new value, or std::monostate when the key was deleted.
    using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

    struct Batch {
        bool deleteAll = false;  // applied before the changes
        std::vector<std::pair<std::string, Value>> changes;
        std::uint64_t upTo = 0;  // the last write the batch includes
        bool empty() const { return !deleteAll && changes.empty(); }
    };

    void Put(std::string_view key, Value value);
    void DeleteAll();

    // What a write held here says of `key`: nullptr when nothing (the file decides), a monostate
    // when the key was deleted, otherwise its value.
    const Value* Find(std::string_view key) const;

    bool empty() const { return !deleteAllAt_ && entries_.empty(); }
    // Writes that a save would make: one per key, plus a deletion of all keys.
    std::size_t size() const { return entries_.size() + (deleteAllAt_ ? 1 : 0); }

    Batch Snapshot() const;
    // Drops what `saved` put into the file, except keys written again since the snapshot.
    void Forget(const Batch& saved);

private:
    struct Entry {
        Value value;
        std::uint64_t at;
    };

    std::map<std::string, Entry, std::less<>> entries_;
    std::optional<std::uint64_t> deleteAllAt_;
    std::uint64_t last_ = 0;
};

}  // namespace Engine
