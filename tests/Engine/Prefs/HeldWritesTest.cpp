#include "Engine/Prefs/HeldWrites.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Value = HeldWrites::Value;

std::optional<Value> Fate(const HeldWrites& held, std::string_view key) {
    const Value* found = held.Find(key);
    return found ? std::optional<Value>(*found) : std::nullopt;
}

TEST(HeldWrites, TheLatestChangeOfAKeyIsWhatItHolds) {
    HeldWrites held;
    EXPECT_TRUE(held.empty());
    EXPECT_EQ(Fate(held, "a"), std::nullopt);

    held.Put("a", std::int64_t{1});
    held.Put("a", std::string("one"));
    held.Put("b", 2.5);
    held.Put("c", std::monostate{});
    EXPECT_EQ(Fate(held, "a"), Value(std::string("one")));
    EXPECT_EQ(Fate(held, "b"), Value(2.5));
    EXPECT_EQ(Fate(held, "c"), Value(std::monostate{}));  // deleted, which the file must not overrule
    EXPECT_EQ(Fate(held, "d"), std::nullopt);
    EXPECT_EQ(held.size(), 3u);

    // After a deletion of everything, a key not written since is deleted too.
    held.DeleteAll();
    held.Put("b", std::int64_t{3});
    EXPECT_EQ(Fate(held, "a"), Value(std::monostate{}));
    EXPECT_EQ(Fate(held, "d"), Value(std::monostate{}));
    EXPECT_EQ(Fate(held, "b"), Value(std::int64_t{3}));
    EXPECT_EQ(held.size(), 2u);
}

// What a save took is forgotten once saved; what was written while it ran is not.
TEST(HeldWrites, ASaveForgetsOnlyWhatItSaved) {
    HeldWrites held;
    held.Put("kept", std::int64_t{1});
    held.Put("rewritten", std::int64_t{1});
    held.DeleteAll();
    held.Put("kept", std::int64_t{2});
    held.Put("rewritten", std::int64_t{2});

    const HeldWrites::Batch batch = held.Snapshot();
    EXPECT_TRUE(batch.deleteAll);
    ASSERT_EQ(batch.changes.size(), 2u);

    held.Put("rewritten", std::int64_t{3});  // while the save is under way
    held.Put("new", std::int64_t{4});
    held.Forget(batch);

    EXPECT_EQ(Fate(held, "kept"), std::nullopt);  // the file has it now
    EXPECT_EQ(Fate(held, "rewritten"), Value(std::int64_t{3}));
    EXPECT_EQ(Fate(held, "new"), Value(std::int64_t{4}));
    EXPECT_EQ(Fate(held, "other"), std::nullopt);  // the deletion of everything was saved
    EXPECT_EQ(held.size(), 2u);

    // A deletion of everything made during a save outlives it.
    const HeldWrites::Batch second = held.Snapshot();
    held.DeleteAll();
    held.Forget(second);
    EXPECT_EQ(Fate(held, "other"), Value(std::monostate{}));
    EXPECT_FALSE(held.empty());
    held.Forget(held.Snapshot());
    EXPECT_TRUE(held.empty());
}

}  // namespace
}  // namespace Engine
