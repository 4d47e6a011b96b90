/*
 * Checks that handlers run in the order they were added, and that changes made to the list during
 * a raise count only from the next one.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Event.h"

namespace {

TEST(EventTest, RaiseCallsHandlersInOrderAndNothingWithoutSubscribers) {
    engine::Event<int> event;
    EXPECT_FALSE(event.HasSubscribers());
    event.Raise(1);  // no subscribers: nothing happens
    std::vector<int> seen;
    event.Add([&](int v) { seen.push_back(v); });
    event.Add([&](int v) { seen.push_back(v * 10); });
    event.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 20}));
}

TEST(EventTest, HandlersMayRemoveThemselvesAndOthersDuringARaise) {
    engine::Event<> event;
    std::vector<char> seen;
    engine::EventToken a = 0;
    engine::EventToken b = 0;
    // The tokens are captured by reference because a gets its value only after Add has returned.
    a = event.Add([&] {
        seen.push_back('a');
        event.Remove(a);
        event.Remove(b);
    });
    b = event.Add([&] { seen.push_back('b'); });
    event.Add([&] {
        seen.push_back('c');
        event.Add([&] { seen.push_back('d'); });
    });
    event.Raise();
    // The raise walks the list as it was when it began.
    EXPECT_EQ(seen, (std::vector<char>{'a', 'b', 'c'}));
    seen.clear();
    event.Raise();
    // This raise adds a second d, which is not called yet.
    EXPECT_EQ(seen, (std::vector<char>{'c', 'd'}));
    event.RemoveAll();
    EXPECT_FALSE(event.HasSubscribers());
}

}  // namespace
