#pragma once
// Timed sequences: C++20 coroutines owned by the component that started them.
//
//   Sequence Fade() { while (alpha > 0) { alpha -= ...; co_await NextFrame(); } }
//   StartSequence(Fade());
//
// A sequence runs at once up to its first wait, in the frame that starts it. Afterwards it is resumed
// once per frame, after every Update, when its wait is over: NextFrame() in the next frame,
// WaitSeconds(s) once the frame times since the wait add up to s, WaitUntil(pred) in the first frame in
// which pred() holds (at once if it holds already). A sequence may co_await another Sequence, which
// then runs as part of it. A sequence captures only its owner's `this`; other objects are held by Ref<T>
// and checked after every co_await. Stopping a sequence, or destroying its owner, destroys the coroutine
// frame (locals' destructors run); it is never resumed again.
//
// A finished child hands back to its parent through the runner, not by symmetric transfer: that would
// need guaranteed tail calls, which WebAssembly has only in the newest browsers.
#include <functional>
#include <utility>
#include <vector>
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro_std = std;
#else
#include <experimental/coroutine>  // the browser build's standard library
namespace coro_std = std::experimental;
#endif

class Sequence {
public:
    struct promise_type;
    using Handle = coro_std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Frame, Seconds, Until };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        float secondsLeft = 0;
        std::function<bool()> until;
        Handle child;   // the sequence this one is awaiting, if any
        Handle parent;  // who awaits this one, if anyone

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        coro_std::suspend_always initial_suspend() noexcept { return {}; }
        // Stays suspended when done: the runner resumes the parent (see Awaiter).
        coro_std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };

    Sequence() = default;
    explicit Sequence(Handle h) : handle(h) {}
    Sequence(Sequence&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Destroy(); }

    // Awaiting a sequence runs it as part of the awaiting one: at once up to its first wait, and the
    // parent goes on in the same resume when the child is done.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        bool await_suspend(Handle parent) {
            child.promise().parent = parent;
            parent.promise().child = child;
            child.resume();
            if (!child.done()) return true;
            parent.promise().child = {};
            return false;
        }
        void await_resume() noexcept {}
    };
    Awaiter operator co_await() & noexcept { return {handle}; }
    Awaiter operator co_await() && noexcept { return {handle}; }

    Handle Release() { return std::exchange(handle, {}); }
    bool Valid() const { return static_cast<bool>(handle); }

private:
    void Destroy() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait = Sequence::WaitKind::Frame; }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = Sequence::WaitKind::Seconds;
        h.promise().secondsLeft = seconds;
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Sequence::Handle h) {
        h.promise().wait = Sequence::WaitKind::Until;
        h.promise().until = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

// Identifies one started sequence so that it can be stopped alone.
struct SequenceId {
    unsigned long long value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const SequenceId&) const = default;
};

// The sequences of one owner. Resume() is called once per frame by the runtime.
class SequenceRunner {
public:
    SequenceRunner() = default;
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;
    ~SequenceRunner() { StopAll(); }

    SequenceId Start(Sequence sequence, unsigned long long frame);
    void Stop(SequenceId id);
    void StopAll();
    // The owner is being destroyed: nothing resumes any more, even later in this frame, while the
    // coroutine frames are left for StopAll at the end of the frame.
    void Abandon();
    // Advances every sequence whose wait is over; `frame` sequences started in this frame wait.
    void Resume(float deltaTime, unsigned long long frame);
    bool Empty() const { return entries.empty(); }
    int Count() const;

private:
    struct Entry {
        Sequence::Handle root;
        SequenceId id;
        unsigned long long startFrame = 0;
        bool stopRequested = false;
    };
    bool Step(Entry& e);  // resumes once; false when finished
    void Reap();
    std::vector<Entry> entries;
    unsigned long long nextId = 1;
    int running = 0;  // > 0 while a sequence of this runner executes
};
