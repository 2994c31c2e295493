#pragma once
// One scheduler owns every timed routine and delayed call of a world. Entries
// removed while the lists are walked are only marked, and swept afterwards.
#include <functional>
#include <memory>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Object.hpp"
#include "platform/Routine.hpp"

namespace gr {

class Time;

struct RoutineState {
    enum class Wait { None, Seconds, RealSeconds, NextFrame, EndOfFrame };
    Scheduler* scheduler = nullptr;
    std::vector<Routine::Handle> stack;  // the routine, then the routines it waits for
    RefBase owner;
    const Object* ownerKey = nullptr;  // the owner as started, kept after it dies for the count below
    std::string name;
    Wait wait = Wait::None;
    double resumeAt = 0;
    long long queuedFrame = 0;
    bool running = false;
    bool finished = false;
    bool cancelled = false;
};

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();

    // Starts a routine for owner; it runs until its first wait before this returns.
    void start(const Object* owner, std::string name, Routine routine);
    void stop(const Object* owner, const std::string& name);  // every routine of that name
    void stopAll(const Object* owner);
    int countRunning(const Object* owner, const std::string& name = {}) const;

    // Delayed calls: once after delay, or every interval after delay (interval > 0).
    void invoke(const Object* owner, std::string name, float delay, float interval, std::function<void()> fn);
    void cancelInvoke(const Object* owner, const std::string& name);  // empty name: all of owner
    bool isInvoking(const Object* owner, const std::string& name) const;

    // Frame phases.
    void resumeDue(long long frame);       // game-clock waits, next-frame waits, delayed calls
    void resumeEndOfFrame(long long frame);
    void clear();                          // scene teardown of everything

    // Used by the awaiters.
    const Time& time() const { return time_; }
    long long frame() const { return frame_; }
    void finishChild(RoutineState& s);
    // A routine began waiting: when it is due is remembered, so frames with
    // nothing due skip the lists.
    void noteWait(const RoutineState& s);

private:
    struct Invocation {
        RefBase owner;
        const Object* ownerKey = nullptr;
        std::string name;
        double nextAt = 0;
        float interval = -1;
        std::function<void()> fn;
        bool cancelled = false;
    };
    void run(RoutineState& s);
    void sweep();
    void own(const Object* owner) { ++owned_[owner]; }
    void disown(const Object* owner);

    const Time& time_;
    long long frame_ = 0;
    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::vector<std::unique_ptr<Invocation>> invocations_;
    // Routines and delayed calls in the lists per owner, so that stopping an owner
    // with none (most destroyed components) skips the scans.
    std::unordered_map<const Object*, std::uint32_t> owned_;
    // The earliest a routine or a delayed call can be due; a pass over the lists
    // recomputes them. Too early is harmless, too late is not.
    double earliestGame_ = 0, earliestReal_ = 0, earliestCall_ = 0;
    bool nextFrameWaiters_ = true, endOfFrameWaiters_ = true;
};

}  // namespace gr
