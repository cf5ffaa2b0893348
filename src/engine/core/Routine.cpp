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

void WaitAwaiter::await_suspend(Routine::Handle handle) {
    Routine::promise_type& promise = handle.promise();
    RoutineWait& wait = promise.wait;
    wait.kind = kind;
    wait.frame = Engine::exists() ? Engine::current().time().frame : 0;
    wait.condition = std::move(condition);
    if (kind == RoutineWait::Kind::GameSeconds) {
        if (seconds <= 0.0f) {
            wait.kind = RoutineWait::Kind::NextFrame;
        }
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
