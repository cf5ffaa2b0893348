/*
 * Owns coroutine frames and records, in a suspended routine's promise, what it waits for: a
 * suspend hook resets the wait, then fills in a deadline or a condition.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"

namespace engine {

Routine::promise_type::promise_type() {
    if (Engine::exists()) {
        const Time& time = Engine::current().time();
        gameBase = time.gameTime;
        realBase = time.realTime;
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far is destroyed before the other is taken over, and the source is
        // emptied so that one Routine owns each frame.
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

namespace detail {

namespace {
RoutineWait& beginWait(Routine::Handle handle, RoutineWait::Kind kind) {
    RoutineWait& wait = handle.promise().wait;
    wait.kind = kind;
    wait.frame = Engine::exists() ? Engine::current().time().frame : 0;
    wait.condition = nullptr;
    return wait;
}
}  // namespace

void setCondition(Routine::Handle handle, std::function<bool()> condition) {
    beginWait(handle, RoutineWait::Kind::Condition).condition = std::move(condition);
}

void WaitAwaiter::await_suspend(Routine::Handle handle) const {
    Routine::promise_type& promise = handle.promise();
    RoutineWait& wait = beginWait(handle, kind);
    if (kind == RoutineWait::Kind::GameSeconds) {
        if (seconds <= 0.0f) {
            wait.kind = RoutineWait::Kind::NextFrame;
        }
        // Counts from the routine's base, not from the current time: with a base of 10.0, a wait
        // of 0.5 ends at 10.5 even if it began at 10.02.
        wait.deadline = promise.gameBase + seconds;
    } else if (kind == RoutineWait::Kind::RealSeconds) {
        if (seconds <= 0.0f) {
            wait.kind = RoutineWait::Kind::NextFrame;
        }
        wait.deadline = promise.realBase + seconds;
    }
}

}  // namespace detail

}  // namespace engine
