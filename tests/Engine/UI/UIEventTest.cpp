// A UI element's event while listeners change it from inside a raise.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/UI/UIEvent.h"

namespace {

using Event = Engine::UIEvent<int>;

// Checks which listeners a raise calls when a listener adds, removes, raises or throws in the
// middle of it. The listeners write to a list that they capture by reference, and its order is
// then compared with the expected calls. The tests bear out one rule: a raise goes through the
// listeners present when it began, while changes show at once in listenerCount and in the next
// raise, even a nested one.
TEST(UIEvent, AListenerAddedWhileRaisingTakesPartFromTheNextRaise) {
    Event event;
    std::vector<std::string> calls;
    event.AddListener([&](int n) {
        calls.push_back("first " + std::to_string(n));
        // Only the first raise adds, or the second would add another and the final count would be
        // 3.
        if (n == 1) event.AddListener([&](int m) { calls.push_back("added " + std::to_string(m)); });
    });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "added 2"}));
    EXPECT_EQ(event.listenerCount(), 2);
}

TEST(UIEvent, AListenerRemovedWhileRaisingIsStillCalledThatOnce) {
    Event event;
    std::vector<std::string> calls;
    // Filled in after the listener that uses it has been added, so it must be captured by
    // reference; a copy would hold 0.
    int second = 0;
    event.AddListener([&](int n) {
        calls.push_back("first " + std::to_string(n));
        // The second raise passes an id that is already gone, and the remaining listener has to be
        // left alone.
        event.RemoveListener(second);
    });
    second = event.AddListener([&](int n) { calls.push_back("second " + std::to_string(n)); });
    int self = 0;
    self = event.AddListener([&](int n) {
        calls.push_back("once " + std::to_string(n));
        event.RemoveListener(self);  // a listener may remove itself while it runs
    });
    event.Invoke(1);
    EXPECT_EQ(event.listenerCount(), 1);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "once 1", "first 2"}));
}

TEST(UIEvent, ARaiseInsideARaiseSeesTheListenersAsTheyAreWhenItBegins) {
    Event event;
    std::vector<std::string> calls;
    int late = 0;
    event.AddListener([&](int n) {
        calls.push_back("a " + std::to_string(n));
        // Without this condition the nested raise would raise again without end.
        if (n == 1) {
            event.RemoveListener(late);
            event.AddListener([&](int m) { calls.push_back("new " + std::to_string(m)); });
            event.Invoke(2);
        }
    });
    late = event.AddListener([&](int n) { calls.push_back("late " + std::to_string(n)); });
    event.Invoke(1);
    // The inner raise no longer has "late" and already has "new"; the outer one still calls
    // "late", the listener it began with, and not "new".
    EXPECT_EQ(calls, (std::vector<std::string>{"a 1", "a 2", "new 2", "late 1"}));
    EXPECT_EQ(event.listenerCount(), 2);
}

TEST(UIEvent, AThrowingListenerStopsTheRaiseAndLeavesTheEventWhole) {
    Event event;
    std::vector<std::string> calls;
    int doomed = 0;
    event.AddListener([&](int n) {
        calls.push_back("first " + std::to_string(n));
        if (n == 1) {
            event.RemoveListener(doomed);
            throw std::runtime_error("listener failed");
        }
    });
    doomed = event.AddListener([&](int n) { calls.push_back("doomed " + std::to_string(n)); });
    EXPECT_THROW(event.Invoke(1), std::runtime_error);
    // The removal made before the throw still counts: two listeners less one. The throw kept
    // "doomed" from running in that raise, and the removal keeps it out of the next.
    EXPECT_EQ(event.listenerCount(), 1);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2"}));
}

TEST(UIEvent, RemovingAllWhileRaisingEndsThemFromTheNextRaise) {
    Event event;
    int calls = 0;
    event.AddListener([&](int) {
        ++calls;
        event.RemoveAllListeners();
    });
    event.AddListener([&](int) { ++calls; });
    // 0 stands for no listener, so real ids must differ from it.
    EXPECT_EQ(event.AddListener({}), 0) << "an empty function is not added";
    event.Invoke(1);
    // The second listener still runs in the raise during which the first removed them both.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(event.listenerCount(), 0);
    event.Invoke(2);
    EXPECT_EQ(calls, 2);
}

}  // namespace
