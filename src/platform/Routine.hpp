#pragma once
// Timed routines: C++20 coroutines that wait on the game clock.
//
//   Routine GameManager::Wait() {
//       co_await seconds(0.1f);
//       Check();
//       startRoutine("BeginCheckEndGame", BeginCheckEndGame());
//   }
//
// A routine runs at once until its first wait when started, is resumed by the
// scheduler of its world, and is destroyed with its owner's object.
#include <coroutine>
#include <exception>
#include <utility>

namespace gr {

class Scheduler;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;  // set by the scheduler when started
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }
    bool valid() const { return bool(h_); }

    // co_await another routine: it starts now and the caller resumes when it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{release()}; }

private:
    Handle h_;
};

// Waits measured on the game clock (stand still at time scale 0).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
// Waits on the unscaled clock (menus that must run while the game is paused).
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

inline WaitSeconds seconds(float s) { return {s}; }
inline WaitRealSeconds realSeconds(float s) { return {s}; }
inline WaitNextFrame nextFrame() { return {}; }
inline WaitEndOfFrame endOfFrame() { return {}; }

}  // namespace gr
