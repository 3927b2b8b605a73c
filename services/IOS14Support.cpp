/*
 * Keeps consent handlers in a static map, independent of any IOS14Support instance, until they are
 * unsubscribed by id.
 */
#include "services/IOS14Support.h"

#include <map>

namespace {
std::map<int, std::function<void()>>& Handlers() {
    static std::map<int, std::function<void()>> handlers;
    return handlers;
}
// Starts at 1, so SplashControl can use 0 for no subscription.
int nextId = 1;
}  // namespace

int IOS14Support::SubscribeTrackingStatusChanged(std::function<void()> handler) {
    const int id = nextId++;
    Handlers()[id] = std::move(handler);
    return id;
}

void IOS14Support::UnsubscribeTrackingStatusChanged(int id) {
    Handlers().erase(id);
}

void IOS14Support::Awake() {
    trackControlEnabled = false;
}

Sequence IOS14Support::Init() {
    co_return;
}
