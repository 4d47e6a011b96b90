/*
 * Checks the messenger, which keeps listeners in a global table under an event name and calls them
 * when that event is broadcast. The template arguments of Messenger give the argument types, while
 * the result type comes from the listener or from the callback that collects results; together
 * they form the one signature an event accepts. Misuse is described as data: each Violation
 * provokes an error, and a single parameterized test compares the exception's kind and full text.
 * The other tests register listeners that write to a list, then compare that list to prove who ran
 * and in what order.
 */
#include "game/ui/messenger/Messenger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Trickfield {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The event table is global: every test starts and ends with it empty.
class MessengerTest : public ::testing::Test {
protected:
    void SetUp() override { MessengerInternal::eventTable.clear(); }
    // Listeners left in the table may point at the fixture or at locals of the finished test, so
    // they are dropped before another test can broadcast to them.
    void TearDown() override { MessengerInternal::eventTable.clear(); }

    // Uses find because operator[] would insert an entry and so change the table being checked. An
    // absent event and one with an empty list both give 0; tests that must tell them apart look at
    // the table itself.
    static std::size_t ListenerCount(const std::string& eventType) {
        const auto found = MessengerInternal::eventTable.find(eventType);
        return found == MessengerInternal::eventTable.end() ? 0 : found->second.handlers.size();
    }

    // A listener that writes its name into `calls` each time it runs.
    MessengerHandler<void()> Recorder(const std::string& name) {
        // Holds `this`, so the handler must not be called after the fixture is gone. Each call
        // wraps a new callable, so two recorders with the same name are still different listeners.
        return [this, name] { calls.push_back(name); };
    }

    std::vector<std::string> calls;
};

// Plain functions with three different signatures, void(int), int(int) and void(), to be set
// against each other. A plain function is recognised by its address, so it can be removed without
// keeping a handler.
void IgnoreInt(int) {}
int DoubleInt(int value) {
    return value * 2;
}
void IgnoreNothing() {}

// Global because a plain function cannot capture anything. The fixture does not reset it, so a
// test that uses it starts by setting it to 0.
int plainCalls = 0;
void CountPlainCall() {
    ++plainCalls;
}

// One way to misuse the messenger and the error it must cause. The name becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct Violation {
    std::string name;
    std::function<void()> provoke;  // sets up the event "ev" and then misuses it
    bool listenerKind;              // ListenerException rather than BroadcastException
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Violation. It makes reports show the name instead of the struct's raw bytes.
void PrintTo(const Violation& violation, std::ostream* out) {
    *out << violation.name;
}

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class MessengerViolationTest : public MessengerTest,
                               public ::testing::WithParamInterface<Violation> {};

TEST_P(MessengerViolationTest, ThrowsItsKindWithTheExactMessage) {
    const Violation& violation = GetParam();
    // Written as try and catch because EXPECT_THROW would check the type but not the text. An
    // exception of another type escapes and GoogleTest reports it as a failure.
    try {
        violation.provoke();
        FAIL() << "no exception was thrown";
    } catch (const MessengerInternal::ListenerException& e) {
        EXPECT_TRUE(violation.listenerKind) << "a ListenerException was thrown";
        // The right-hand side is a std::string, so the characters are compared and not the
        // pointers.
        EXPECT_EQ(e.what(), violation.message);
    } catch (const MessengerInternal::BroadcastException& e) {
        EXPECT_FALSE(violation.listenerKind) << "a BroadcastException was thrown";
        EXPECT_EQ(e.what(), violation.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryMisuse, MessengerViolationTest,
    ::testing::Values(
        Violation{"AddWithOtherArguments",
                  [] {
                      // The first listener fixes the signature of "ev" as void(int); the second,
                      // which takes no argument, is then refused.
                      Messenger<int>::AddListener("ev", &IgnoreInt);
                      Messenger<>::AddListener("ev", &IgnoreNothing);
                  },
                  true,
                  "Attempting to add listener with inconsistent signature for event type ev. "
                  "Current listeners have type void(int) and listener being added has type "
                  "void()"},
        Violation{"AddReturningBesideNonReturning",
                  [] {
                      // The arguments agree here, so the result type alone is enough to make the
                      // signatures differ.
                      Messenger<int>::AddListener("ev", &IgnoreInt);
                      Messenger<int>::AddListener("ev", &DoubleInt);
                  },
                  true,
                  "Attempting to add listener with inconsistent signature for event type ev. "
                  "Current listeners have type void(int) and listener being added has type "
                  "int(int)"},
        Violation{"AddOtherResultType",
                  [] {
                      // Result types are deduced from the lambdas: std::string for the first and,
                      // because of the f suffix, float for the second.
                      Messenger<std::string>::AddListener("ev", [](std::string s) { return s; });
                      Messenger<std::string>::AddListener("ev", [](std::string) { return 1.5f; });
                  },
                  true,
                  "Attempting to add listener with inconsistent signature for event type ev. "
                  "Current listeners have type std::string(std::string) and listener being "
                  "added has type float(std::string)"},
        Violation{"RemoveFromUnknownEvent",
                  [] { Messenger<int>::RemoveListener("ev", &IgnoreInt); }, true,
                  "Attempting to remove listener for type ev but Messenger doesn't know about "
                  "this event type."},
        Violation{"RemoveAfterTheLastListenerLeft",
                  [] {
                      // Removing the last listener takes the event out of the table, so the second
                      // removal fails just as it does for an event that was never added.
                      Messenger<int>::AddListener("ev", &IgnoreInt);
                      Messenger<int>::RemoveListener("ev", &IgnoreInt);
                      Messenger<int>::RemoveListener("ev", &IgnoreInt);
                  },
                  true,
                  "Attempting to remove listener for type ev but Messenger doesn't know about "
                  "this event type."},
        Violation{"RemoveFromEventWithoutListeners",
                  [] {
                      // operator[] creates an entry with no listeners. Adding and then removing a
                      // listener does not lead to this state, since the last removal erases the
                      // entry.
                      MessengerInternal::eventTable["ev"];
                      Messenger<int>::RemoveListener("ev", &IgnoreInt);
                  },
                  true,
                  "Attempting to remove listener with for event type ev but current listener "
                  "is null."},
        Violation{"RemoveWithOtherSignature",
                  [] {
                      // DoubleInt was never added, but the error is about its signature: that is
                      // compared before any search for the handler.
                      Messenger<int>::AddListener("ev", &IgnoreInt);
                      Messenger<int>::RemoveListener("ev", &DoubleInt);
                  },
                  true,
                  "Attempting to remove listener with inconsistent signature for event type ev. "
                  "Current listeners have type void(int) and listener being removed has type "
                  "int(int)"},
        Violation{"BroadcastWithoutListener", [] { Messenger<>::Broadcast("ev"); }, false,
                  "Broadcasting message ev but no listener found."},
        Violation{"ReturningBroadcastWithoutListener",
                  [] { Messenger<int>::Broadcast("ev", 1, [](int) {}); }, false,
                  "Broadcasting message ev but no listener found."},
        Violation{"BroadcastWithArgumentToListenersWithout",
                  [] {
                      Messenger<>::AddListener("ev", &IgnoreNothing);
                      Messenger<int>::Broadcast("ev", 1);
                  },
                  false,
                  "Broadcasting message ev but listeners have a different signature than the "
                  "broadcaster."},
        Violation{"BroadcastCollectingFromNonReturningListeners",
                  [] {
                      // Passing a callback for results asks for listeners that return something,
                      // which void(int) does not.
                      Messenger<int>::AddListener("ev", &IgnoreInt);
                      Messenger<int>::Broadcast("ev", 1, [](int) {});
                  },
                  false,
                  "Broadcasting message ev but listeners have a different signature than the "
                  "broadcaster."},
        Violation{"BroadcastIgnoringResultsOfReturningListeners",
                  [] {
                      // The reverse case: without a callback the broadcast expects void(int), so
                      // results are not silently thrown away.
                      Messenger<int>::AddListener("ev", &DoubleInt);
                      Messenger<int>::Broadcast("ev", 1);
                  },
                  false,
                  "Broadcasting message ev but listeners have a different signature than the "
                  "broadcaster."},
        Violation{"BroadcastCollectingOtherResultType",
                  [] {
                      // The callback's parameter decides the expected result type, here
                      // std::string, while the listener returns int.
                      Messenger<int>::AddListener("ev", &DoubleInt);
                      Messenger<int>::Broadcast("ev", 1, [](const std::string&) {});
                  },
                  false,
                  "Broadcasting message ev but listeners have a different signature than the "
                  "broadcaster."},
        Violation{"WrongSignatureEvenWhenListenerIsOptional",
                  [] {
                      // DONT_REQUIRE_LISTENER excuses a missing event but not listeners of another
                      // signature.
                      Messenger<>::AddListener("ev", &IgnoreNothing);
                      Messenger<float>::Broadcast("ev", 1.0f, MessengerMode::DONT_REQUIRE_LISTENER);
                  },
                  false,
                  "Broadcasting message ev but listeners have a different signature than the "
                  "broadcaster."},
        Violation{"EventPresentWithoutListeners",
                  [] {
                      // An entry that exists but is empty counts as a signature mismatch even in
                      // the optional mode, unlike an event missing from the table.
                      MessengerInternal::eventTable["ev"];
                      Messenger<>::Broadcast("ev", MessengerMode::DONT_REQUIRE_LISTENER);
                  },
                  false,
                  "Broadcasting message ev but listeners have a different signature than the "
                  "broadcaster."}),
    [](const ::testing::TestParamInfo<Violation>& info) { return info.param.name; });

TEST_F(MessengerTest, FailedAddAndRemoveLeaveTheListenersAsTheyWere) {
    int count = 0;
    Messenger<int>::AddListener("ev", [&](int) { ++count; });

    EXPECT_THROW(Messenger<int>::AddListener("ev", &DoubleInt),
                 MessengerInternal::ListenerException);
    EXPECT_THROW(Messenger<>::RemoveListener("ev", &IgnoreNothing),
                 MessengerInternal::ListenerException);
    // An empty function is rejected with a different exception type, as a bad argument and not as
    // a conflict with other listeners.
    EXPECT_THROW(Messenger<>::AddListener("other", std::function<void()>{}), std::invalid_argument);
    ASSERT_EQ(ListenerCount("ev"), 1u);
    // The refused add must not leave an empty entry behind, because even an optional broadcast
    // throws on one.
    EXPECT_FALSE(MessengerInternal::eventTable.contains("other"));

    Messenger<int>::Broadcast("ev", 3);
    EXPECT_EQ(count, 1);
}

TEST_F(MessengerTest, BroadcastWithoutListenersDoesNothingWhenNotRequired) {
    EXPECT_NO_THROW(Messenger<>::Broadcast("ev", MessengerMode::DONT_REQUIRE_LISTENER));
    using ThreeArguments = Messenger<int, float, bool>;
    EXPECT_NO_THROW(
        ThreeArguments::Broadcast("ev", 1, 2.0f, true, MessengerMode::DONT_REQUIRE_LISTENER));
    // The callback runs once per listener result, so with no listeners it must not run at all.
    int results = 0;
    EXPECT_NO_THROW(Messenger<int>::Broadcast(
        "ev", 1, [&](int) { ++results; }, MessengerMode::DONT_REQUIRE_LISTENER));
    EXPECT_EQ(results, 0);
    // Broadcasting looks the event up without creating it.
    EXPECT_THAT(MessengerInternal::eventTable, IsEmpty());
}

TEST_F(MessengerTest, ListenersRunInOrderOfAdditionWithTheBroadcastArguments) {
    std::vector<std::string> seen;
    // Packs all three arguments into one string, so 7, "x" and true give "a7xT"; the leading
    // letter tells the two listeners apart.
    Messenger<int, std::string, bool>::AddListener("ev", [&](int n, std::string s, bool b) {
        seen.push_back("a" + std::to_string(n) + s + (b ? "T" : "F"));
    });
    Messenger<int, std::string, bool>::AddListener("ev", [&](int n, std::string s, bool b) {
        seen.push_back("b" + std::to_string(n) + s + (b ? "T" : "F"));
    });

    Messenger<int, std::string, bool>::Broadcast("ev", 7, "x", true);
    Messenger<int, std::string, bool>::Broadcast("ev", 8, "y", false,
                                                 MessengerMode::REQUIRE_LISTENER);

    EXPECT_THAT(seen, ElementsAre("a7xT", "b7xT", "a8yF", "b8yF"));
}

TEST_F(MessengerTest, EachListenerGetsItsOwnCopyOfTheArguments) {
    std::vector<std::string> seen;
    // Each listener empties the string it was given. If that were shared, or moved into the first
    // listener, the second would record an empty text.
    auto takeAndClear = [&](std::string text) {
        seen.push_back(text);
        text.clear();
    };
    Messenger<std::string>::AddListener("ev", takeAndClear);
    Messenger<std::string>::AddListener("ev", takeAndClear);

    Messenger<std::string>::Broadcast("ev", std::string("a long text that is not kept inline"));

    EXPECT_THAT(seen, ElementsAre("a long text that is not kept inline",
                                  "a long text that is not kept inline"));
}

TEST_F(MessengerTest, SameHandlerAddedTwiceIsCalledTwiceAndRemovedOneAtATime) {
    plainCalls = 0;
    Messenger<>::AddListener("ev", &CountPlainCall);
    // The function's name without & decays to the same pointer, so this is the same listener
    // again. Duplicates are kept, which makes two calls per broadcast.
    Messenger<>::AddListener("ev", CountPlainCall);
    Messenger<>::Broadcast("ev");
    EXPECT_EQ(plainCalls, 2);

    Messenger<>::RemoveListener("ev", &CountPlainCall);
    Messenger<>::Broadcast("ev");
    // One of the two entries is left, so this broadcast adds a single call to the earlier two.
    EXPECT_EQ(plainCalls, 3);

    Messenger<>::RemoveListener("ev", &CountPlainCall);
    EXPECT_THAT(MessengerInternal::eventTable, IsEmpty());
}

TEST_F(MessengerTest, RemovingTakesTheLastOccurrence) {
    const auto a = Recorder("a");
    const auto b = Recorder("b");
    Messenger<>::AddListener("ev", a);
    Messenger<>::AddListener("ev", b);
    Messenger<>::AddListener("ev", a);

    // From a, b, a the last entry goes, leaving a, b. Taking the first match would leave b, a,
    // which the order below would reveal.
    Messenger<>::RemoveListener("ev", a);
    Messenger<>::Broadcast("ev");

    EXPECT_THAT(calls, ElementsAre("a", "b"));
}

TEST_F(MessengerTest, WrappedCallablesAreIdentifiedByTheHandlerNotByTheirCode) {
    const auto kept = Recorder("kept");
    Messenger<>::AddListener("ev", kept);
    Messenger<>::AddListener("ev", Recorder("other"));

    // An equal but separately wrapped callable is a different listener and is not removed.
    Messenger<>::RemoveListener("ev", Recorder("kept"));
    // Removing an unknown handler from a known event with the right signature does nothing and
    // does not throw.
    ASSERT_EQ(ListenerCount("ev"), 2u);

    // A copy of a handler keeps its identity, so it can remove the original.
    const MessengerHandler<void()> copy = kept;
    Messenger<>::RemoveListener("ev", copy);
    Messenger<>::Broadcast("ev");
    EXPECT_THAT(calls, ElementsAre("other"));
}

TEST_F(MessengerTest, ListenerListIsTakenBeforeTheFirstCall) {
    const auto late = Recorder("late");
    // Begins with an empty body because the real one has to name `first` itself. It is captured by
    // reference, so this local must outlive the broadcasts.
    MessengerHandler<void()> first = [] {};
    first = [&, this] {
        calls.push_back("first");
        Messenger<>::RemoveListener("ev", first);
        Messenger<>::AddListener("ev", late);
    };
    Messenger<>::AddListener("ev", first);
    Messenger<>::AddListener("ev", Recorder("second"));

    // The running broadcast works through the list as it was at the start: "second" still runs
    // although an entry before it was removed, and "late" waits for the next broadcast.
    Messenger<>::Broadcast("ev");
    EXPECT_THAT(calls, ElementsAre("first", "second"));

    calls.clear();
    Messenger<>::Broadcast("ev");
    EXPECT_THAT(calls, ElementsAre("second", "late"));
}

TEST_F(MessengerTest, ReturningListenersFeedTheReturnCallInOrder) {
    std::vector<std::string> log;
    Messenger<int>::AddListener("ev", [&](int n) {
        log.push_back("first");
        return n + 1;
    });
    Messenger<int>::AddListener("ev", [&](int n) {
        log.push_back("second");
        return n * 10;
    });

    // Each result is handed over before the next listener runs: 4 + 1 gives "5" ahead of "second",
    // then 4 * 10 gives "40".
    Messenger<int>::Broadcast("ev", 4, [&](int result) { log.push_back(std::to_string(result)); });
    EXPECT_THAT(log, ElementsAre("first", "5", "second", "40"));

    log.clear();
    // const and the reference are left out of the comparison, so a callback taking const int&
    // still matches listeners that return int.
    std::function<void(const int&)> collect = [&](const int& result) {
        log.push_back(std::to_string(result));
    };
    Messenger<int>::Broadcast("ev", 1, collect, MessengerMode::REQUIRE_LISTENER);
    EXPECT_THAT(log, ElementsAre("first", "2", "second", "10"));
}

TEST_F(MessengerTest, ReturningListenersWithoutArguments) {
    // The std::string is spelled out because a bare literal would make the result type const
    // char*, which the callback below would not match.
    Messenger<>::AddListener("ev", [] { return std::string("hi"); });
    std::vector<std::string> results;
    Messenger<>::Broadcast("ev", [&](std::string s) { results.push_back(s); });
    EXPECT_THAT(results, ElementsAre("hi"));
}

TEST_F(MessengerTest, ListenerExceptionEndsTheBroadcastAndReachesTheBroadcaster) {
    Messenger<int>::AddListener("ev", [this](int) { calls.push_back("before"); });
    // Fails only for positive values, so the same listeners can serve the failing broadcast and
    // the later one with 0.
    Messenger<int>::AddListener("ev", [](int n) {
        if (n > 0) {
            throw std::runtime_error("listener failed");
        }
    });
    Messenger<int>::AddListener("ev", [this](int) { calls.push_back("after"); });

    // EXPECT_THROW checks the type alone, so the inner catch compares the text and then throws the
    // exception on.
    EXPECT_THROW(
        {
            try {
                Messenger<int>::Broadcast("ev", 1);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "listener failed");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_THAT(calls, ElementsAre("before"));

    // The listeners are still registered afterwards.
    calls.clear();
    Messenger<int>::Broadcast("ev", 0);
    EXPECT_THAT(calls, ElementsAre("before", "after"));
}

TEST_F(MessengerTest, EventsAreIndependent) {
    Messenger<>::AddListener("one", Recorder("one"));
    // The signature belongs to the event, so "two" may take an int beside "one", which takes
    // nothing.
    Messenger<int>::AddListener("two", [this](int) { calls.push_back("two"); });

    Messenger<>::Broadcast("one");
    EXPECT_THAT(calls, ElementsAre("one"));
}

TEST(MessengerHandlerTest, EmptyHandlersAreRefused) {
    using Function = void (*)(int);
    // The null pointer is given a function pointer type so that it arrives as a plain function.
    // Both forms are refused on construction, before any event is involved.
    EXPECT_THROW(MessengerHandler<void(int)>(Function{nullptr}), std::invalid_argument);
    EXPECT_THROW(MessengerHandler<void(int)>(std::function<void(int)>{}), std::invalid_argument);
}

}  // namespace
}  // namespace Trickfield
