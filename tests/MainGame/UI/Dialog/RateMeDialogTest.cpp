// The rating dialog's rule with its three-day rest, and its two answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "MainGame/UI/TemplateWorld.h"

namespace Testing {
namespace {

using MainGame::UI::Dialog::RateMeDialog;

struct RuleCase {
    const char* name;
    int64_t since;  // seconds after the first offer
    bool due;
};

class RateRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RateRule, RestsThreeDaysAfterEachOffer) {
    TestWorld world;
    const double start = world.clock().UnixTimeSeconds();
    // The query also writes: when it answers true it stores the present time as the last offer, so
    // asking again at once gives false.
    ASSERT_TRUE(RateMeDialog::IsNeededShowRate()) << "a fresh installation is asked";
    EXPECT_EQ(world.runtime.prefs().GetString("last_time_show_rate"), std::to_string(static_cast<int64_t>(start)));
    world.clock().Set(start + static_cast<double>(GetParam().since));
    EXPECT_EQ(RateMeDialog::IsNeededShowRate(), GetParam().due);
}

// Three days are 3 × 86400 = 259200 seconds, and the rest must be exceeded: at 259200 the offer is
// not yet due, one second later it is.
INSTANTIATE_TEST_SUITE_P(RateMeDialog, RateRule,
                         ::testing::Values(RuleCase{"AtOnce", 0, false}, RuleCase{"ADay", 86400, false},
                                           RuleCase{"ThreeDays", 259200, false}, RuleCase{"ThreeDaysAndASecond", 259201, true}),
                         ByName());

TEST(RateMeDialog, AfterTheNeverFlagItIsNeverDue) {
    TestWorld world;
    world.runtime.prefs().SetInt("never_show_rate", 1);
    for (double days : {0.0, 3.5, 400.0}) {
        // The advances add up, so the checks fall at 0, 3.5 and 403.5 days.
        world.clock().Advance(days * 86400);
        EXPECT_FALSE(RateMeDialog::IsNeededShowRate()) << days;
    }
    // With the flag set, the query leaves no offer time behind.
    EXPECT_FALSE(world.runtime.prefs().HasKey("last_time_show_rate"));
}

TEST(RateMeDialog, AnOfferLaterAcrossRunsReadsTheStoredTime) {
    TestWorld world;
    // Stands for an offer made in an earlier run, 259201 seconds ago and so one second past the
    // rest. The time is kept as whole seconds in decimal text.
    world.runtime.prefs().SetString("last_time_show_rate", std::to_string(static_cast<int64_t>(world.clock().UnixTimeSeconds()) - 259201));
    EXPECT_TRUE(RateMeDialog::IsNeededShowRate());
}

struct Answer {
    const char* name;
    void (RateMeDialog::*answer)();
    // The calls the review service is expected to receive, in order; empty when the answer must
    // not open a review.
    std::vector<std::string> review;
};

class RateAnswer : public ::testing::TestWithParam<Answer> {};

TEST_P(RateAnswer, SetsTheNeverFlagAndClosesTheDialogOnce) {
    TemplateWorld world;
    world.Start();
    auto* dialog = world.Open<RateMeDialog>();
    ASSERT_NE(dialog, nullptr);
    (dialog->*GetParam().answer)();
    (dialog->*GetParam().answer)();  // a second tap while it closes
    EXPECT_EQ(world.store().GetInt("never_show_rate", 0), 1);
    // Both answers set the flag, but only RateNow asks for a review, and the second tap must not
    // add another.
    EXPECT_EQ(world.review->calls, GetParam().review);
    // Gives the closing dialog real time to finish, after which only the lobby may be showing.
    world.AdvanceReal(1);
    world.Settle();
    EXPECT_EQ(ScreenWorld::ShownNames(world.manager()), std::vector<std::string>{"LobbyScreen"});
    EXPECT_FALSE(RateMeDialog::IsNeededShowRate());
}

INSTANTIATE_TEST_SUITE_P(RateMeDialog, RateAnswer,
                         ::testing::Values(Answer{"RateNow", &RateMeDialog::RateNow, {"OpenStoreReview"}},
                                           Answer{"NeveShowRate", &RateMeDialog::NeveShowRate, {}}),
                         ByName());

}  // namespace
}  // namespace Testing
