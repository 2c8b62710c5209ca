/*
 * Numbers writes and deletions from one counter, so a save can tell what its snapshot held from
 * what came later. There is no locking here; callers must serialize access.
 */
#include "Engine/Prefs/HeldWrites.h"

namespace Engine {

void HeldWrites::Put(std::string_view key, Value value) {
    const std::uint64_t at = ++last_;
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second = {std::move(value), at};
    } else {
        entries_.emplace(std::string(key), Entry{std::move(value), at});
    }
}

void HeldWrites::DeleteAll() {
    // Earlier changes are moot once everything is deleted, so the entries left are always newer
    // than the deletion.
    entries_.clear();
    deleteAllAt_ = ++last_;
}

const HeldWrites::Value* HeldWrites::Find(std::string_view key) const {
    static const Value kDeleted;
    if (auto it = entries_.find(key); it != entries_.end()) return &it->second.value;
    return deleteAllAt_ ? &kDeleted : nullptr;
}

HeldWrites::Batch HeldWrites::Snapshot() const {
    Batch batch;
    batch.deleteAll = deleteAllAt_.has_value();
    batch.changes.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) batch.changes.emplace_back(key, entry.value);
    batch.upTo = last_;
    return batch;
}

void HeldWrites::Forget(const Batch& saved) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With upTo 5, a key put again as write 6 during the save stays held, while one at 5 goes.
        it = it->second.at <= saved.upTo ? entries_.erase(it) : std::next(it);
    }
    if (deleteAllAt_ && *deleteAllAt_ <= saved.upTo) deleteAllAt_.reset();
}

}  // namespace Engine
