/*
 * Checks which listeners an Event calls when the list changes, above all while a raise is running.
 * A removal counts at once, even for a listener later in the same raise, while an addition waits
 * for the next raise. Each listener logs its call, so the logs show both order and omissions.
 */
#include "platform/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

TEST(Event, RaisesInSubscriptionOrderWithArguments) {
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    event.Subscribe([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    SubscriptionId b =
        event.Subscribe([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Raise(1, "x");
    event.Unsubscribe(b);
    event.Raise(2, "y");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "a2y"}));
    EXPECT_EQ(event.ListenerCount(), 1u);
    event.Unsubscribe(b);    // twice: harmless
    event.Unsubscribe(999);  // unknown: harmless
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(Event, UnsubscribeDuringRaiseTakesEffectAtOnce) {
    Event<> event;
    std::vector<char> calls;
    // Declared before the listeners because the first one captures them by reference; it reads the
    // ids at raise time, when both are set.
    SubscriptionId second = 0, self = 0;
    self = event.Subscribe([&] {
        calls.push_back('a');
        // The listener goes on using its captures after this call, so the event must not destroy a
        // callable that is still running.
        event.Unsubscribe(self);    // itself
        event.Unsubscribe(second);  // and one not yet called in this raise
    });
    second = event.Subscribe([&] { calls.push_back('b'); });
    event.Subscribe([&] { calls.push_back('c'); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'c', 'c'}));
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(Event, SubscribeDuringRaiseWaitsForTheNextRaise) {
    Event<> event;
    int added = 0, first = 0;
    event.Subscribe([&] {
        ++first;
        // Enough additions to force the listener storage to grow mid-raise.
        for (int i = 0; i < 16; ++i)
            event.Subscribe([&] { ++added; });
    });
    event.Raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0);
    // The first listener adds 16 more here, which wait again, so `added` is 16 and not 32.
    event.Raise();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(added, 16);
}

TEST(Event, NestedRaiseSweepsOnlyWhenTheOuterOneEnds) {
    Event<int> event;
    std::vector<int> calls;
    SubscriptionId victim = 0;
    event.Subscribe([&](int depth) {
        calls.push_back(depth);
        // Only the outer call raises again, otherwise the recursion would not end. The victim
        // still gets depth 1 as 11, is then removed, and the outer raise passes it over.
        if (depth == 0) {
            event.Raise(1);
            event.Unsubscribe(victim);
        }
    });
    victim = event.Subscribe([&](int depth) { calls.push_back(10 + depth); });
    event.Raise(0);
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 11}));  // the victim ran in the nested raise only
    EXPECT_EQ(event.ListenerCount(), 1u);
}

}  // namespace
}  // namespace qm
