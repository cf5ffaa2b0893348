#pragma once

#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

struct Time;

/// Runs the timed routines and repeating timers of one scene between frames.
class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}

    unsigned long addRoutine(HandleId owner, Routine routine);
    unsigned long addTimer(HandleId owner, float delay, float period, std::function<void()> action);
    void stopRoutine(unsigned long id);
    void cancelTimer(unsigned long id);
    void stopRoutinesOf(HandleId owner);
    void cancelTimersOf(HandleId owner);
    /// Whether game time has reached `deadline`, as a game-time wait judges it.
    bool reached(double deadline) const;

    /// Fires due timers and resumes routines whose wait is over. `isActive` tells whether an
    /// owner takes part in play; timers of inactive owners keep time but do not fire.
    /// Runs a step of an owner and turns an exception escaping it into a log line.
    using Guard = std::function<void(HandleId, const char*, const std::function<void()>&)>;

    void run(const std::function<bool(HandleId)>& isActive, const Guard& guard);

    size_t routineCount() const { return routines_.size(); }

private:
    struct RoutineEntry {
        unsigned long id;
        HandleId owner;
        Routine routine;
    };
    struct TimerEntry {
        unsigned long id;
        HandleId owner;
        double next;
        float period;
        std::function<void()> action;
        bool cancelled = false;
    };

    bool ready(Routine::promise_type& promise) const;
    bool readyGuarded(size_t index, Routine::promise_type& promise, const Guard& guard);

    const Time& time_;
    unsigned long nextId_ = 1;
    std::vector<RoutineEntry> routines_;
    std::vector<TimerEntry> timers_;
};

}  // namespace engine
