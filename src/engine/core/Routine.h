#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>

namespace engine {

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds, Condition };
    Kind kind = Kind::None;
    double deadline = 0.0;  // for the two timed kinds
    long frame = 0;         // the frame in which the routine suspended
    std::function<bool()> condition;
};

/// A timed routine: a coroutine that waits game time, real time, a frame or a condition, and
/// resumes between frames on the main thread. Start one with `Component::startRoutine`:
///
///     engine::Routine FadeIn() {
///         co_await engine::WaitSeconds(2.1f);
///         blackScreen->setActive(false);
///     }
///
/// A wait's deadline counts from the end of the previous wait, not from the frame that noticed it,
/// so a chain of short waits keeps exact time (twenty waits of 0.025 s take half a second).
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        double gameBase = 0.0;  // where the next game-time wait starts counting
        double realBase = 0.0;
        std::exception_ptr error;

        promise_type();
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

namespace detail {

/// The awaiter of the timed waits and of the next-frame wait. It holds only plain values.
struct WaitAwaiter {
    RoutineWait::Kind kind;
    float seconds = 0.0f;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Hands a condition to the promise of the routine that waits for it.
void setCondition(Routine::Handle handle, std::function<bool()> condition);

/// The awaiter of `WaitUntil`. It keeps its condition by value, so the awaiter is the one object
/// alive in the `co_await` expression while the routine waits.
template <class Predicate>
struct ConditionAwaiter {
    Predicate predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const { setCondition(handle, predicate); }
    void await_resume() const noexcept {}
};

}  // namespace detail

/// Waits `seconds` of game time: stopped by a time scale of 0, halved by a time scale of 2.
inline detail::WaitAwaiter WaitSeconds(float seconds) {
    return {RoutineWait::Kind::GameSeconds, seconds};
}
/// Waits `seconds` of real time, whatever the time scale.
inline detail::WaitAwaiter WaitRealSeconds(float seconds) {
    return {RoutineWait::Kind::RealSeconds, seconds};
}
/// Waits until the next frame.
inline detail::WaitAwaiter NextFrame() {
    return {RoutineWait::Kind::NextFrame, 0.0f};
}
/// A condition a routine may wait for: it captures only handles, pointers and plain values.
///
/// Why: GCC 12 destroys the temporaries of a `co_await` expression a second time when a routine
/// suspended in it is destroyed (its scene unloaded, its object removed). A condition that owned
/// something (a `std::shared_ptr`, a `std::string`, a `std::function`) would be released twice,
/// so the build refuses one. The routine's own parameters and locals are not affected: keep owned
/// state there and let the condition point at it, or reach objects through handles.
template <class Predicate>
concept RoutineCondition = std::is_invocable_r_v<bool, const Predicate&> &&
    std::is_trivially_copyable_v<Predicate> && std::is_trivially_destructible_v<Predicate>;

/// Waits until `condition()` holds, tested once a frame from the next frame on.
template <RoutineCondition Predicate>
detail::ConditionAwaiter<Predicate> WaitUntil(Predicate condition) {
    return {condition};
}

}  // namespace engine
