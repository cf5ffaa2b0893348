#pragma once

#include <coroutine>
#include <exception>
#include <functional>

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
struct WaitAwaiter {
    RoutineWait::Kind kind;
    float seconds = 0.0f;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of game time: stopped by a time scale of 0, halved by a time scale of 2.
inline detail::WaitAwaiter WaitSeconds(float seconds) {
    return {RoutineWait::Kind::GameSeconds, seconds, {}};
}
/// Waits `seconds` of real time, whatever the time scale.
inline detail::WaitAwaiter WaitRealSeconds(float seconds) {
    return {RoutineWait::Kind::RealSeconds, seconds, {}};
}
/// Waits until the next frame.
inline detail::WaitAwaiter NextFrame() {
    return {RoutineWait::Kind::NextFrame, 0.0f, {}};
}
/// Waits until `condition` holds, tested once a frame from the next frame on.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {RoutineWait::Kind::Condition, 0.0f, std::move(condition)};
}

}  // namespace engine
