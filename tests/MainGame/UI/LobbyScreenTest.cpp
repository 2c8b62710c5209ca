// The template lobby: its read-outs follow the counter and the cash, it shows the stored
// level, and its buttons try the message popup and both ways of asking for a rating.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainGame/UI/Dialog/RateDialogOffer.h"
#include "MainGame/UI/TemplateWorld.h"

namespace Testing {
namespace {

using MainGame::UI::LobbyScreen;

TEST(LobbyScreen, ItsReadOutsFollowTheCounterTheCashAndTheStoredLevel) {
    TemplateWorld world;
    // Both values are stored before Start, so that the game and the lobby find them when they come
    // up.
    world.store().SetInt("user_cash", 320);
    world.store().SetInt("user_level", 3);
    world.Start();
    world.Step();
    LobbyScreen& lobby = *world.Shown<LobbyScreen>();
    // The counter starts at 5, so two increases and one decrease below give 7 and then 6.
    EXPECT_EQ(lobby.numberValue->text, "5");
    EXPECT_EQ(lobby.cashValue->text, "320");
    EXPECT_EQ(lobby.levelTxt->text, "LEVEL 3");
    lobby.IncreaseNumber();
    lobby.IncreaseNumber();
    EXPECT_EQ(lobby.numberValue->text, "7");
    lobby.DecreaseNumber();
    EXPECT_EQ(lobby.numberValue->text, "6");
    // No frame is stepped between a change and its check: the labels have to follow at once. Cash
    // has no floor at zero, so 320 - 400 reads -80.
    world.game().MinusCash(400);
    EXPECT_EQ(lobby.cashValue->text, "-80");
}

TEST(LobbyScreen, TestPopupShowsTheMessageWithOnlyAnOkButton) {
    TemplateWorld world;
    world.Start();
    world.Step();
    world.Shown<LobbyScreen>()->TestPopup();
    // Lets the popup finish opening before it is looked up.
    world.Settle();
    auto* popup = world.Shown<ScreenMgr::SimplePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->contentMessage->text, "This is a test popup message");
    EXPECT_FALSE(popup->titleMessage->gameObject().activeSelf());
    EXPECT_FALSE(popup->negativeButton->gameObject().activeSelf());
}

TEST(LobbyScreen, TheNativeReviewFallsBackToTheRatingDialogOnlyWithoutAPreparedRequest) {
    for (bool prepared : {true, false}) {
        SCOPED_TRACE(prepared);
        // A new world for each case, so that a dialog or a recorded call from the first can't leak
        // into the second.
        TemplateWorld world;
        world.review->prepared = prepared;
        world.Start();
        world.Step();
        world.Shown<LobbyScreen>()->TestNativeReview();
        world.Settle();
        // The native review is asked for exactly once in both cases; what differs is whether the
        // dialog follows.
        EXPECT_EQ(world.review->calls, std::vector<std::string>{"RateAndReview"});
        EXPECT_EQ(world.Shown<MainGame::UI::Dialog::RateMeDialog>() != nullptr, !prepared);
    }
}

TEST(LobbyScreen, TestDialogReviewOpensTheRatingDialog) {
    TemplateWorld world;
    world.Start();
    world.Step();
    world.Shown<LobbyScreen>()->TestDialogReview();
    world.Settle();
    // The whole list is compared, so the lobby must still be shown beneath the dialog.
    EXPECT_EQ(ScreenWorld::ShownNames(world.manager()), (std::vector<std::string>{"LobbyScreen", "RateMeDialog"}));
}

// The offer on the lobby: not before the first win, then once in three days.
TEST(RateDialogOffer, OffersTheDialogAfterAWinWhenItsRuleSaysItIsDue) {
    TemplateWorld world;
    world.Start();
    // Each call makes a fresh offer object, as a new visit to the lobby would, notes whether the
    // dialog came up, then hides it and destroys the object so that the next call starts without
    // either.
    auto Offer = [&] {
        auto& object = Engine::GameObject::Create("Offer");
        object.AddComponent<MainGame::UI::Dialog::RateDialogOffer>();
        world.Step();
        world.Settle();
        const bool shown = world.Shown<MainGame::UI::Dialog::RateMeDialog>() != nullptr;
        world.manager().HideAll();
        world.Settle();
        world.AdvanceReal(0.5);
        Engine::Destroy(&object);
        return shown;
    };
    EXPECT_FALSE(Offer()) << "no win yet";
    // A refused offer must not store the time, or the first win would fall into a rest period that
    // no dialog had started.
    EXPECT_FALSE(world.store().HasKey("last_time_show_rate")) << "and no rest period used up";
    world.store().SetInt("user_level", 1);
    EXPECT_TRUE(Offer());
    EXPECT_FALSE(Offer()) << "resting";
    // One second past the period, so the result doesn't hang on how the exact boundary is treated.
    world.clock().Advance(MainGame::UI::Dialog::RateMeDialog::RatePeriod + 1);
    EXPECT_TRUE(Offer());
}

}  // namespace
}  // namespace Testing
