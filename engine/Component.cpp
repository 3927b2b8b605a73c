/*
 * Ties a component to its owner, its sequences and its named handlers. The destructor marks the
 * shared token dead, so whoever still holds the token can tell that the component is gone.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

Component::~Component() {
    token->alive = false;
}

Transform& Component::transform() const {
    return owner->transform;
}

SequenceId Component::StartSequence(Sequence sequence) {
    if (!IsAlive()) return {};
    return sequences.Start(std::move(sequence), Time::frameCount);
}

void Component::StopSequence(SequenceId id) {
    sequences.Stop(id);
}
void Component::StopAllSequences() {
    sequences.StopAll();
}

void Component::Invoke(float delay, std::function<void()> fn) {
    Runtime::Current().ScheduleInvoke(this, delay, std::move(fn));
}

void Component::RegisterMessage(std::string name, std::function<void()> handler) {
    messages.emplace_back(std::move(name), std::move(handler));
}

// Handlers sharing a name all run, in registration order; liveness is checked before each, since
// an earlier one may end it.
bool Component::HandleMessage(const std::string& name) {
    bool handled = false;
    for (auto& [n, fn] : messages)
        if (n == name && IsAlive()) {
            fn();
            handled = true;
        }
    return handled;
}
