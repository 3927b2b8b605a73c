#pragma once
// Event<Args...>: how a lower layer reports what happened to whoever listens, without knowing them.
//
//   Event<int> marbleFailed;                                   // a public member of the reporter
//   marbleFailed.Connect(this, [this](int i) { ... });         // a listener, until it is destroyed
//   marbleFailed.Emit(3);
//
// Handlers run in the order they were connected. A connection ends when Disconnect() is called on it,
// when its owner (a Component or GameObject) is destroyed (marked: its Refs read empty), or when the
// event goes. During Emit a handler may connect (the new one hears the next Emit), disconnect any
// connection, destroy owners, emit again or destroy the event itself: a handler that is gone by its
// turn is skipped.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Ref.h"

namespace event_detail {
struct SlotBase {
    bool connected = true;
    std::shared_ptr<LifeToken> owner;  // none: lives as long as the connection
    bool Live() const { return connected && (!owner || owner->alive); }
};
}  // namespace event_detail

// One handler's subscription; copies refer to the same one. Dropping it does not disconnect.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<event_detail::SlotBase> s) : slot(std::move(s)) {}
    void Disconnect() {
        if (auto s = slot.lock()) s->connected = false;
        slot.reset();
    }
    bool Connected() const {
        auto s = slot.lock();
        return s && s->Live();
    }

private:
    std::weak_ptr<event_detail::SlotBase> slot;
};

template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { state->alive = false; }

    Connection Connect(std::function<void(Args...)> handler) { return Add(nullptr, std::move(handler)); }
    // Ends when `owner` is destroyed.
    template <class Owner>
    Connection Connect(const Owner* owner, std::function<void(Args...)> handler) {
        return Add(owner ? owner->LifeTokenOf() : nullptr, std::move(handler));
    }

    void Emit(Args... args) {
        // The state outlives this call even if a handler destroys the event.
        const std::shared_ptr<State> s = state;
        const size_t count = s->slots.size();
        ++s->emitting;
        for (size_t i = 0; i < count && s->alive; ++i) {
            const std::shared_ptr<Slot> slot = s->slots[i];
            if (slot->Live()) slot->handler(args...);
        }
        --s->emitting;
        Prune(*s);
    }

    // Live connections.
    int Count() const {
        int n = 0;
        for (const auto& slot : state->slots)
            n += slot->Live() ? 1 : 0;
        return n;
    }
    void DisconnectAll() {
        for (const auto& slot : state->slots)
            slot->connected = false;
        Prune(*state);
    }

private:
    struct Slot : event_detail::SlotBase {
        std::function<void(Args...)> handler;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
        int emitting = 0;
        bool alive = true;
    };

    Connection Add(const std::shared_ptr<LifeToken>& owner, std::function<void(Args...)> handler) {
        Prune(*state);
        auto slot = std::make_shared<Slot>();
        slot->owner = owner;
        slot->handler = std::move(handler);
        state->slots.push_back(slot);
        return Connection(slot);
    }
    // Ended connections are dropped (their handlers freed) only outside Emit, where none is running.
    static void Prune(State& s) {
        if (s.emitting > 0) return;
        std::erase_if(s.slots, [](const std::shared_ptr<Slot>& slot) { return !slot->Live(); });
    }

    std::shared_ptr<State> state = std::make_shared<State>();
};
