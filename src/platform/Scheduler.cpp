/*
 * Runs coroutines and delayed calls on a frame clock. An awaiter writes what its routine waits for
 * into the RoutineState and reports it through noteWait; resumeDue or resumeEndOfFrame later finds
 * the wait met, and run resumes the innermost coroutine on that state's stack. Starting, stopping
 * and cancelling work while a pass walks the lists, because entries are held by pointer, only
 * marked as ended, and erased by sweep once the walk is over.
 */
#include "platform/Scheduler.hpp"

#include <algorithm>

#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"

namespace gr {

namespace {
// Tolerance in seconds for clock sums that land just short: a wait due at 0.3 counts as met at
// 0.2999995.
constexpr double kEps = 1e-6;

std::string ownerText(const RoutineState* s) {
    if (!s) return "?";
    auto* c = dynamic_cast<Component*>(s->owner.object());
    std::string where = c ? std::string(c->typeName()) + " on " + c->gameObject()->path() : "?";
    return s->name.empty() ? where : where + " (" + s->name + ")";
}
}  // namespace

// Logging without rethrowing sends the coroutine on to its final suspend point, so a routine
// waiting for it continues as if it had finished normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error("routine of " + ownerText(state) + " failed: " + e.what());
    } catch (...) {
        Log::error("routine of " + ownerText(state) + " failed");
    }
}

// The child shares its parent's state and goes on the stack before it first runs, so a wait inside
// it is recorded for the whole chain.
bool Routine::Awaiter::await_suspend(Handle parent) {
    RoutineState* s = parent.promise().state;
    child.promise().state = s;
    s->stack.push_back(child);
    s->wait = RoutineState::Wait::None;
    child.resume();
    if (child.done() && !s->stack.empty() && s->stack.back() == child) {
        s->stack.pop_back();
        child.destroy();
        return false;  // finished at once: the caller goes on
    }
    // The child is waiting: it stays on top, and run pops it when it ends and then resumes the
    // parent.
    return true;
}

void WaitSeconds::await_suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    s->wait = RoutineState::Wait::Seconds;
    s->resumeAt = s->scheduler->time().time() + seconds;
    s->queuedFrame = s->scheduler->frame();
    s->scheduler->noteWait(*s);
}

void WaitRealSeconds::await_suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    s->wait = RoutineState::Wait::RealSeconds;
    s->resumeAt = s->scheduler->time().unscaledTime() + seconds;
    s->queuedFrame = s->scheduler->frame();
    s->scheduler->noteWait(*s);
}

void WaitNextFrame::await_suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    s->wait = RoutineState::Wait::NextFrame;
    // Compared with the current frame in resumeDue, so a wait begun in frame 7 is met in frame 8,
    // not later in the same pass.
    s->queuedFrame = s->scheduler->frame();
    s->scheduler->noteWait(*s);
}

void WaitEndOfFrame::await_suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    s->wait = RoutineState::Wait::EndOfFrame;
    s->queuedFrame = s->scheduler->frame();
    s->scheduler->noteWait(*s);
}

Scheduler::~Scheduler() { clear(); }

// Only ever lowers the earliest times and raises the flags; the passes reset them before walking
// the lists.
void Scheduler::noteWait(const RoutineState& s) {
    if (s.finished) return;
    switch (s.wait) {
    case RoutineState::Wait::Seconds: earliestGame_ = std::min(earliestGame_, s.resumeAt); break;
    case RoutineState::Wait::RealSeconds: earliestReal_ = std::min(earliestReal_, s.resumeAt); break;
    case RoutineState::Wait::NextFrame: nextFrameWaiters_ = true; break;
    case RoutineState::Wait::EndOfFrame: endOfFrameWaiters_ = true; break;
    case RoutineState::Wait::None: break;
    }
}

void Scheduler::clear() {
    for (auto& s : routines_) {
        for (auto it = s->stack.rbegin(); it != s->stack.rend(); ++it) it->destroy();
        s->stack.clear();
    }
    routines_.clear();
    invocations_.clear();
    owned_.clear();
    // Back to the initial values, which make the next pass walk the lists instead of skipping
    // them.
    earliestGame_ = earliestReal_ = earliestCall_ = 0;
    nextFrameWaiters_ = endOfFrameWaiters_ = true;
}

void Scheduler::start(const Object* owner, std::string name, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    auto state = std::make_unique<RoutineState>();
    state->scheduler = this;
    state->owner.reset(owner);
    state->ownerKey = owner;
    own(owner);
    state->name = std::move(name);
    state->stack.push_back(h);
    h.promise().state = state.get();
    // The state lives on the heap, so this reference holds even if the routine starts others and
    // the list grows.
    RoutineState& s = *state;
    routines_.push_back(std::move(state));
    s.queuedFrame = frame_;
    run(s);
}

void Scheduler::run(RoutineState& s) {
    // Tells stop and stopAll to mark this routine only: destroying a coroutine while it executes
    // is undefined, so the cleanup waits until it has suspended.
    s.running = true;
    s.wait = RoutineState::Wait::None;
    s.stack.back().resume();
    // Unwind routines that ended; each one's caller resumes where it waited.
    while (!s.cancelled && !s.stack.empty() && s.stack.back().done()) {
        // With A waiting for B, B's end pops it and resumes A. If A then waits for C, C is on top
        // and not done, so the loop stops there.
        Routine::Handle done = s.stack.back();
        s.stack.pop_back();
        done.destroy();
        if (s.stack.empty()) break;
        s.wait = RoutineState::Wait::None;
        s.stack.back().resume();
    }
    s.running = false;
    if (s.cancelled || s.stack.empty()) finishChild(s);
}

void Scheduler::finishChild(RoutineState& s) {
    for (auto it = s.stack.rbegin(); it != s.stack.rend(); ++it) it->destroy();
    s.stack.clear();
    s.finished = true;
}

// The name must match exactly; an empty one finds unnamed routines, not all of them as in
// cancelInvoke.
void Scheduler::stop(const Object* owner, const std::string& name) {
    for (auto& s : routines_) {
        if (s->finished || s->owner.object() != owner || s->name != name) continue;
        s->cancelled = true;
        if (!s->running) finishChild(*s);
    }
}

// Balances one own call. Erasing at zero is what lets stopAll treat a missing key as nothing to
// stop.
void Scheduler::disown(const Object* owner) {
    auto it = owned_.find(owner);
    if (it != owned_.end() && --it->second == 0) owned_.erase(it);
}

void Scheduler::stopAll(const Object* owner) {
    if (!owned_.contains(owner)) return;  // nothing of it in either list
    for (auto& s : routines_) {
        if (s->finished || s->owner.object() != owner) continue;
        s->cancelled = true;
        if (!s->running) finishChild(*s);
    }
    cancelInvoke(owner, {});
}

int Scheduler::countRunning(const Object* owner, const std::string& name) const {
    int n = 0;
    for (auto& s : routines_)
        if (!s->finished && s->owner.object() == owner && (name.empty() || s->name == name)) ++n;
    return n;
}

void Scheduler::invoke(const Object* owner, std::string name, float delay, float interval,
                       std::function<void()> fn) {
    auto inv = std::make_unique<Invocation>();
    inv->owner.reset(owner);
    inv->ownerKey = owner;
    own(owner);
    inv->name = std::move(name);
    // A negative delay counts as zero. For the interval, a negative value means once and zero
    // means on every pass where the clock has moved.
    inv->nextAt = time_.time() + std::max(0.0f, delay);
    inv->interval = interval;
    inv->fn = std::move(fn);
    earliestCall_ = std::min(earliestCall_, inv->nextAt);
    invocations_.push_back(std::move(inv));
}

void Scheduler::cancelInvoke(const Object* owner, const std::string& name) {
    for (auto& i : invocations_)
        if (i->owner.object() == owner && (name.empty() || i->name == name)) i->cancelled = true;
}

bool Scheduler::isInvoking(const Object* owner, const std::string& name) const {
    for (auto& i : invocations_)
        if (!i->cancelled && i->owner.object() == owner && (name.empty() || i->name == name)) return true;
    return false;
}

void Scheduler::resumeDue(long long frame) {
    frame_ = frame;
    const double now = time_.time(), realNow = time_.unscaledTime();
    // These tests are the exact opposite of the due tests below, so a skipped pass cannot miss a
    // timed entry.
    if (!nextFrameWaiters_ && now + kEps < earliestGame_ && realNow + kEps < earliestReal_ &&
        now + kEps < earliestCall_)
        return;  // nothing due: the lists wait for the next pass
    constexpr double kNever = 1e300;
    // Rebuilt during the walk: a routine that stays waiting must be noted again, or later passes
    // would skip it.
    earliestGame_ = earliestReal_ = kNever;
    nextFrameWaiters_ = false;
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState& s = *routines_[i];
        if (s.finished) continue;
        if (s.running) {
            noteWait(s);
            continue;
        }
        if (!s.owner.object()) {
            finishChild(s);
            continue;
        }
        bool due = false;
        switch (s.wait) {
        case RoutineState::Wait::Seconds: due = now + kEps >= s.resumeAt; break;
        case RoutineState::Wait::RealSeconds: due = realNow + kEps >= s.resumeAt; break;
        case RoutineState::Wait::NextFrame: due = s.queuedFrame < frame; break;
        default: break;
        }
        if (due) run(s);  // its next wait is noted by the awaiter
        else noteWait(s);
    }

    earliestCall_ = kNever;

    // Counted after the routines ran, so a zero-delay call they add fires in this pass, while one
    // added by a delayed call waits for the next.
    std::size_t m = invocations_.size();
    for (std::size_t i = 0; i < m; ++i) {
        Invocation* inv = invocations_[i].get();
        // A repeating call catches up on missed intervals, at most 100 per pass. With interval
        // 0.1, next time 1.0 and now 1.25, it fires for 1.0, 1.1 and 1.2, then waits for 1.3.
        for (int guard = 0; guard < 100 && !inv->cancelled; ++guard) {
            if (!inv->owner.object()) {
                inv->cancelled = true;
                break;
            }
            if (now + kEps < inv->nextAt) break;
            // Marked before the call, so isInvoking no longer reports it and the function can
            // schedule itself again under the same name.
            if (inv->interval < 0) inv->cancelled = true;  // once
            auto fn = inv->fn;
            try {
                fn();
            } catch (const std::exception& e) {
                // Only logged; a repeating call that failed stays scheduled.
                auto* c = dynamic_cast<Component*>(inv->owner.object());
                Log::error("delayed call " + inv->name + " of " +
                           (c ? std::string(c->typeName()) + " on " + c->gameObject()->path() : "?") +
                           " failed: " + e.what());
            }
            inv = invocations_[i].get();  // the list may have grown
            if (inv->interval == 0) {
                // Two tolerances ahead is just out of reach of the due test, so it stays quiet
                // while the game clock stands still.
                inv->nextAt = now + kEps * 2;  // every frame
                break;
            }
            inv->nextAt += inv->interval;
        }
    }
    for (auto& inv : invocations_)
        if (!inv->cancelled) earliestCall_ = std::min(earliestCall_, inv->nextAt);
    sweep();
}

void Scheduler::resumeEndOfFrame(long long frame) {
    frame_ = frame;
    if (!endOfFrameWaiters_) return;
    // Lowered before the walk, so a routine that waits for the end of a frame again raises it for
    // the next one.
    endOfFrameWaiters_ = false;
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState& s = *routines_[i];
        if (s.finished || s.wait != RoutineState::Wait::EndOfFrame) continue;
        if (s.running) {
            endOfFrameWaiters_ = true;
            continue;
        }
        if (!s.owner.object()) {
            finishChild(s);
            continue;
        }
        run(s);
    }
    sweep();
}

// Counts drop by ownerKey, because the owner reference may already be empty. Must not run while a
// list is being walked.
void Scheduler::sweep() {
    std::erase_if(routines_, [this](const std::unique_ptr<RoutineState>& s) {
        if (s->finished) disown(s->ownerKey);
        return s->finished;
    });
    std::erase_if(invocations_, [this](const std::unique_ptr<Invocation>& i) {
        if (i->cancelled) disown(i->ownerKey);
        return i->cancelled;
    });
}

}  // namespace gr
