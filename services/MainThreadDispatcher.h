#pragma once
// Hands work from platform services to the main (frame) thread. Post() may be called from any thread;
// the queue is drained once per frame by the dispatcher component, in posting order. Work posted while
// draining waits for the next frame, so one event never runs inside another's handler.
#include <functional>

#include "engine/Component.h"

class MainThreadDispatcher : public Component {
public:
    static void Post(std::function<void()> work);
    // Runs everything posted so far; returns how many ran.
    static int Drain();
    static int Pending();
    static void Clear();

    void Update() override { Drain(); }
};
