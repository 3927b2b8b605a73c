/*
 * Runs one owner's coroutines: Start steps a new one at once, and Resume steps it again when the
 * wait stored in its innermost child is over. Stopping only marks an entry, and Reap destroys the
 * frames of marked or finished ones. Start, Stop and StopAll hold Reap back while `running` is
 * above zero, because a coroutine must not be destroyed while it executes. Code run by a step can
 * grow the vector, so entries are looked up again by id afterwards.
 */
#include "engine/Sequence.h"

#include <algorithm>

namespace {
// The deepest child holds the wait that counts; its ancestors are merely suspended until it
// finishes.
Sequence::Handle Innermost(Sequence::Handle h) {
    while (h.promise().child)
        h = h.promise().child;
    return h;
}
}  // namespace

bool SequenceRunner::Step(Entry& e) {
    ++running;
    Sequence::Handle h = Innermost(e.root);
    h.resume();
    // A child that finished hands on to its parent, which may then finish too.
    while (h.done() && h.promise().parent) {
        // Read before the resume: once the parent goes on, it can destroy the awaited Sequence and
        // with it the child's frame.
        Sequence::Handle parent = h.promise().parent;
        parent.promise().child = {};
        parent.resume();
        h = parent;
    }
    --running;
    return !e.root.done();
}

SequenceId SequenceRunner::Start(Sequence sequence, unsigned long long frame) {
    Sequence::Handle h = sequence.Release();
    if (!h) return {};
    const SequenceId id{nextId++};
    entries.push_back({h, id, frame, false});
    // The entry may move while the sequence runs (it may start others), so step a copy and write back.
    Entry copy = entries.back();
    const bool alive = Step(copy);
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& x) { return x.id == id; });
    if (it != entries.end()) {
        // Or-ed in, so that a stop requested on the stored entry while the copy ran is not lost.
        it->stopRequested = it->stopRequested || !alive;
    }
    if (running == 0) Reap();
    return id;
}

void SequenceRunner::Stop(SequenceId id) {
    for (auto& e : entries)
        if (e.id == id) e.stopRequested = true;
    if (running == 0) Reap();
}

void SequenceRunner::StopAll() {
    for (auto& e : entries)
        e.stopRequested = true;
    if (running == 0) Reap();
}

void SequenceRunner::Abandon() {
    for (auto& e : entries)
        e.stopRequested = true;
}

int SequenceRunner::Count() const {
    int n = 0;
    for (const auto& e : entries)
        n += e.stopRequested ? 0 : 1;
    return n;
}

void SequenceRunner::Reap() {
    // Destroying a frame can run destructors that stop or start sequences: collect first.
    std::vector<Sequence::Handle> dead;
    auto keep = std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) {
        if (e.stopRequested || e.root.done()) {
            dead.push_back(e.root);
            return true;
        }
        return false;
    });
    // Entries leave the vector before their frames are destroyed, so a nested Reap cannot destroy
    // the same frame twice.
    entries.erase(keep, entries.end());
    for (auto h : dead)
        h.destroy();
}

void SequenceRunner::Resume(float deltaTime, unsigned long long frame) {
    // Only the sequences present now are advanced; ones started meanwhile wait for the next frame.
    const size_t count = entries.size();
    std::vector<SequenceId> ids;
    ids.reserve(count);
    for (size_t i = 0; i < count; ++i)
        ids.push_back(entries[i].id);
    for (const SequenceId id : ids) {
        auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& x) { return x.id == id; });
        if (it == entries.end() || it->stopRequested || it->startFrame == frame) continue;
        Sequence::Handle inner = Innermost(it->root);
        auto& p = inner.promise();
        bool ready = false;
        switch (p.wait) {
            case Sequence::WaitKind::None:
            case Sequence::WaitKind::Frame:
                ready = true;
                break;
            case Sequence::WaitKind::Seconds:
                p.secondsLeft -= deltaTime;
                // With 0.05 s to wait and frames of 0.02 s, 0.03, 0.01 and -0.01 are left, so the
                // third frame resumes it. The tolerance keeps a rounding remainder from costing an
                // extra frame.
                ready = p.secondsLeft <= 1e-5f;
                break;
            case Sequence::WaitKind::Until:
                ready = p.until && p.until();
                break;
        }
        if (!ready) continue;
        // Cleared before the step, since a child that finishes in it may take this promise with
        // it.
        p.wait = Sequence::WaitKind::None;
        p.until = nullptr;
        Entry copy = *it;
        const bool alive = Step(copy);
        if (!alive) {
            auto again =
                std::find_if(entries.begin(), entries.end(), [&](const Entry& x) { return x.id == id; });
            if (again != entries.end()) again->stopRequested = true;
        }
    }
    Reap();
}
