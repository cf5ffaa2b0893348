#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

namespace {
// A routine that keeps finding its wait already over is cut off after this many resumes in one
// frame rather than hanging the frame.
constexpr int kMaxResumesPerFrame = 10000;
constexpr float kMinTimerPeriod = 0.001f;
}  // namespace

unsigned long Scheduler::addRoutine(HandleId owner, Routine routine) {
    const unsigned long id = nextId_++;
    routines_.push_back({id, owner, std::move(routine)});
    return id;
}

unsigned long Scheduler::addTimer(HandleId owner, float delay, float period, std::function<void()> action) {
    const unsigned long id = nextId_++;
    timers_.push_back({id, owner, time_.gameTime + std::max(delay, 0.0f), std::max(period, kMinTimerPeriod),
                       std::move(action)});
    return id;
}

void Scheduler::stopRoutine(unsigned long id) {
    for (RoutineEntry& entry : routines_) {
        if (entry.id == id) {
            entry.owner = {};
        }
    }
}

void Scheduler::cancelTimer(unsigned long id) {
    for (TimerEntry& entry : timers_) {
        if (entry.id == id) {
            entry.cancelled = true;
        }
    }
}

void Scheduler::stopRoutinesOf(HandleId owner) {
    for (RoutineEntry& entry : routines_) {
        if (entry.owner == owner) {
            entry.owner = {};
        }
    }
}

void Scheduler::cancelTimersOf(HandleId owner) {
    for (TimerEntry& entry : timers_) {
        if (entry.owner == owner) {
            entry.cancelled = true;
        }
    }
}

bool Scheduler::ready(Routine::promise_type& promise) const {
    const RoutineWait& wait = promise.wait;
    switch (wait.kind) {
        case RoutineWait::Kind::None:
            return false;
        case RoutineWait::Kind::NextFrame:
            return time_.frame > wait.frame;
        case RoutineWait::Kind::GameSeconds:
            return time_.gameTime >= wait.deadline;
        case RoutineWait::Kind::RealSeconds:
            return time_.realTime >= wait.deadline;
        case RoutineWait::Kind::Condition:
            return time_.frame > wait.frame && wait.condition && wait.condition();
    }
    return false;
}

void Scheduler::run(const std::function<bool(HandleId)>& isActive,
                    const std::function<void(HandleId, const char*, const std::function<void()>&)>& guard) {
    // Timers first, in the order they were set.
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        if (HandleTable::lookup(timers_[i].owner) == nullptr) {
            timers_[i].cancelled = true;
        }
        while (!timers_[i].cancelled && time_.gameTime >= timers_[i].next) {
            timers_[i].next += timers_[i].period;
            if (isActive(timers_[i].owner)) {
                const std::function<void()> action = timers_[i].action;
                guard(timers_[i].owner, "timer", action);
            }
        }
    }
    std::erase_if(timers_, [](const TimerEntry& entry) { return entry.cancelled; });

    // Then routines. A routine may start or stop routines while it runs, so entries are reached
    // by index and only swept at the end.
    const size_t routineCount = routines_.size();
    for (size_t i = 0; i < routineCount; ++i) {
        for (int resumes = 0; resumes < kMaxResumesPerFrame; ++resumes) {
            const HandleId owner = routines_[i].owner;
            const Routine::Handle handle = routines_[i].routine.handle();
            if (HandleTable::lookup(owner) == nullptr || !handle || handle.done()) {
                break;
            }
            Routine::promise_type& promise = handle.promise();
            if (!ready(promise)) {
                break;
            }
            const RoutineWait::Kind kind = promise.wait.kind;
            promise.gameBase = kind == RoutineWait::Kind::GameSeconds ? promise.wait.deadline : time_.gameTime;
            promise.realBase = kind == RoutineWait::Kind::RealSeconds ? promise.wait.deadline : time_.realTime;
            promise.wait.kind = RoutineWait::Kind::None;
            promise.wait.condition = nullptr;
            guard(owner, "routine", [&handle, &promise] {
                handle.resume();
                if (promise.error) {
                    std::exception_ptr error = promise.error;
                    promise.error = nullptr;
                    std::rethrow_exception(error);
                }
            });
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& entry) {
        return HandleTable::lookup(entry.owner) == nullptr || entry.routine.done();
    });
}

}  // namespace engine
