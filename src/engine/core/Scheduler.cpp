#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

namespace {
// A routine that keeps finding its wait already over is cut off after this many resumes in one
// frame rather than hanging the frame.
constexpr int kMaxResumesPerFrame = 10000;
constexpr float kMinTimerPeriod = 0.001f;
// Frame times add up with rounding errors (thirty frames of 1/60 s come to just under 0.5 s), so a
// deadline this close counts as reached; otherwise a wait could end one frame late.
constexpr double kDeadlineSlack = 1e-6;
}  // namespace

unsigned long Scheduler::addRoutine(HandleId owner, Routine routine) {
    const unsigned long id = nextId_++;
    routines_.push_back({id, owner, std::move(routine)});
    return id;
}

unsigned long Scheduler::addTimer(HandleId owner, float delay, float period,
                                  std::function<void()> action) {
    const unsigned long id = nextId_++;
    timers_.push_back({id, owner, time_.gameTime + std::max(delay, 0.0f),
                       std::max(period, kMinTimerPeriod), std::move(action)});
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

bool Scheduler::reached(double deadline) const {
    return time_.gameTime >= deadline - kDeadlineSlack;
}

bool Scheduler::ready(Routine::promise_type& promise) const {
    const RoutineWait& wait = promise.wait;
    switch (wait.kind) {
        case RoutineWait::Kind::None:
            return false;
        case RoutineWait::Kind::NextFrame:
            return time_.frame > wait.frame;
        case RoutineWait::Kind::GameSeconds:
            return reached(wait.deadline);
        case RoutineWait::Kind::RealSeconds:
            return time_.realTime >= wait.deadline - kDeadlineSlack;
        case RoutineWait::Kind::Condition:
            return time_.frame > wait.frame && wait.condition && wait.condition();
    }
    return false;
}

bool Scheduler::readyGuarded(size_t index, Routine::promise_type& promise, const Guard& guard) {
    if (promise.wait.kind != RoutineWait::Kind::Condition) {
        return ready(promise);
    }
    // A condition is game code and may throw (a removed target, say). The routine then can never
    // resume, so it is stopped after the error is logged.
    bool isReady = false;
    bool threw = true;
    guard(routines_[index].owner, "routine condition", [&] {
        isReady = ready(promise);
        threw = false;
    });
    if (threw) {
        routines_[index].owner = {};
        return false;
    }
    return isReady;
}

void Scheduler::run(const std::function<bool(HandleId)>& isActive, const Guard& guard) {
    // Timers first, in the order they were set.
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        if (HandleTable::lookup(timers_[i].owner) == nullptr) {
            timers_[i].cancelled = true;
        }
        while (!timers_[i].cancelled && reached(timers_[i].next)) {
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
            if (!readyGuarded(i, promise, guard)) {
                break;
            }
            const RoutineWait::Kind kind = promise.wait.kind;
            promise.gameBase =
                kind == RoutineWait::Kind::GameSeconds ? promise.wait.deadline : time_.gameTime;
            promise.realBase =
                kind == RoutineWait::Kind::RealSeconds ? promise.wait.deadline : time_.realTime;
            promise.wait.kind = RoutineWait::Kind::None;
            promise.wait.condition = nullptr;
            guard(owner, "routine", [&handle, &promise] {
                Routine::Handle(handle).resume();  // a copy: handle is const here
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
