/*
 * A single process-wide queue under one mutex holds posted callables until Drain runs them or
 * Clear drops them.
 */
#include "services/MainThreadDispatcher.h"

#include <mutex>
#include <vector>

namespace {
std::mutex queueMutex;
std::vector<std::function<void()>> queue;
}  // namespace

void MainThreadDispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(queueMutex);
    queue.push_back(std::move(work));
}

int MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex);
        // Swapping empties the queue under the lock, so callables run unlocked and may call Post
        // without deadlock.
        batch.swap(queue);
    }
    for (auto& work : batch)
        work();
    return static_cast<int>(batch.size());
}

int MainThreadDispatcher::Pending() {
    std::lock_guard lock(queueMutex);
    return static_cast<int>(queue.size());
}

void MainThreadDispatcher::Clear() {
    std::lock_guard lock(queueMutex);
    queue.clear();
}
