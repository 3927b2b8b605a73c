// Events upward: handlers in connection order, connections ended by Disconnect, by their owner's
// destruction or by the event's, and every kind of change a handler may make while the event is emitted.
#include "engine/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/HeadlessRuntime.h"

using ::testing::ElementsAre;

namespace {
// Has no behaviour of its own; it gives a connection a component as its owner.
class Listener : public Component {};

// The component gets a game object to itself, so a test can end this listener by destroying that
// object without touching another one.
Listener* MakeListener(const std::string& name) {
    return CreateObject(name)->AddComponent<Listener>();
}
}  // namespace

TEST(Event, HandlersRunInConnectionOrderUntilDisconnected) {
    Event<int, const std::string&> event;
    std::vector<std::string> heard;
    Connection a =
        event.Connect([&](int n, const std::string& s) { heard.push_back("a" + s + std::to_string(n)); });
    Connection b =
        event.Connect([&](int n, const std::string& s) { heard.push_back("b" + s + std::to_string(n)); });
    event.Emit(1, ":");
    a.Disconnect();
    a.Disconnect();  // twice is harmless
    event.Emit(2, ":");
    EXPECT_THAT(heard, ElementsAre("a:1", "b:1", "b:2"));
    EXPECT_FALSE(a.Connected());
    EXPECT_TRUE(b.Connected());
    EXPECT_EQ(event.Count(), 1);
    event.DisconnectAll();
    EXPECT_FALSE(b.Connected());
    EXPECT_EQ(event.Count(), 0);
}

TEST(Event, AConnectionEndsWithItsOwner) {
    HeadlessRuntime h;
    Event<> event;
    Listener* component = MakeListener("component");
    GameObject* object = CreateObject("object");
    int componentHeard = 0, objectHeard = 0;
    // An owner may be a component or, as in the next connection, a game object. Only the first
    // connection is kept in a handle; the second shows that dropping the handle does not
    // disconnect.
    Connection c = event.Connect(component, [&] { ++componentHeard; });
    event.Connect(object, [&] { ++objectHeard; });
    event.Emit();
    Destroy(&component->gameObject());
    Destroy(object);
    event.Emit();  // marked, not yet freed: already deaf
    // This frame frees the marked objects, so the Emit after it runs with both owners gone and
    // must not reach through them.
    h.Frames(1);
    event.Emit();
    EXPECT_EQ(componentHeard, 1);
    EXPECT_EQ(objectHeard, 1);
    EXPECT_FALSE(c.Connected());
    EXPECT_EQ(event.Count(), 0);
}

TEST(Event, ConnectionsOutliveTheEventSafely) {
    // Declared outside the inner scope so that the handle is still there to be asked, and
    // disconnected, once the event is gone.
    Connection c;
    {
        Event<> event;
        c = event.Connect([] {});
        EXPECT_TRUE(c.Connected());
    }
    EXPECT_FALSE(c.Connected());
    c.Disconnect();
}

namespace {
// The change that handler B makes while round 1 is being emitted.
enum class During { DisconnectSelf, DisconnectLater, ConnectNew, DestroyLaterOwner, DestroyEvent, EmitAgain };
struct DuringCase {
    const char* name;
    During change;
    // Entries are the handler's letter and the emitted number, so "B1" is B called by Emit(1).
    std::vector<std::string> first, second;  // what the first and the next Emit reach
};
}  // namespace

class EventDuringEmit : public ::testing::TestWithParam<DuringCase> {};

// Three handlers A, B, C; B makes the change.
TEST_P(EventDuringEmit, AHandlerMayChangeTheEventWhileItIsEmitted) {
    HeadlessRuntime h;
    auto event = std::make_unique<Event<int>>();
    Listener* ownerOfC = MakeListener("c");
    std::vector<std::string> heard;
    const auto note = [&](const char* who, int round) { heard.push_back(who + std::to_string(round)); };
    // Declared before the handlers because B's lambda captures both by reference. They are read
    // during Emit, when both have been assigned.
    Connection b, c;
    event->Connect([&](int r) { note("A", r); });
    b = event->Connect([&](int r) {
        note("B", r);
        // The change belongs to round 1 alone. Round 2 then shows its lasting effect, and the
        // nested Emit(0) returns here instead of emitting again without end.
        if (r != 1) return;
        switch (GetParam().change) {
            case During::DisconnectSelf:
                b.Disconnect();
                break;
            case During::DisconnectLater:
                c.Disconnect();
                break;
            case During::ConnectNew:
                // D joins at the end of the list, but the emission already under way does not
                // reach it: D is first heard in round 2.
                event->Connect([&](int r2) { note("D", r2); });
                break;
            case During::DestroyLaterOwner:
                // This marks C's owner without freeing it, and that alone must keep C out of the
                // rest of this round.
                Destroy(&ownerOfC->gameObject());
                break;
            case During::DestroyEvent:
                // The event goes while its own Emit is still calling B, so Emit must not use the
                // event's members once B returns. C is not reached.
                event.reset();
                break;
            case During::EmitAgain:
                // The nested emission runs to its end before the outer one goes on, which gives
                // A1, B1, A0, B0, C0 and then C1.
                event->Emit(0);
                break;
        }
    });
    c = event->Connect(ownerOfC, [&](int r) { note("C", r); });
    event->Emit(1);
    EXPECT_EQ(heard, GetParam().first);
    heard.clear();
    // The pointer is null after DestroyEvent, whose second list is therefore empty.
    if (event) event->Emit(2);
    EXPECT_EQ(heard, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EventDuringEmit,
    ::testing::Values(
        DuringCase{"DisconnectSelf", During::DisconnectSelf, {"A1", "B1", "C1"}, {"A2", "C2"}},
        DuringCase{"DisconnectLater", During::DisconnectLater, {"A1", "B1"}, {"A2", "B2"}},
        DuringCase{"ConnectNew", During::ConnectNew, {"A1", "B1", "C1"}, {"A2", "B2", "C2", "D2"}},
        DuringCase{"DestroyLaterOwner", During::DestroyLaterOwner, {"A1", "B1"}, {"A2", "B2"}},
        DuringCase{"DestroyEvent", During::DestroyEvent, {"A1", "B1"}, {}},
        DuringCase{"EmitAgain", During::EmitAgain, {"A1", "B1", "A0", "B0", "C0", "C1"}, {"A2", "B2", "C2"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });
