/*
 * Starts and stops a component's routines and timers through the scene's scheduler. Each is
 * registered under handleId(), which is how the stop-all and cancel-all calls find those of this
 * component.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"

namespace engine {

Component::Component(const Component& other) : Handled(other), enabled_(other.enabled_) {}

Component::~Component() = default;

RoutineId Component::startRoutine(Routine routine) {
    // A finished routine is never handed to the scheduler; its error, if any, is moved out of the
    // promise and thrown again inside Scene::guarded.
    if (routine.done()) {
        // Ran to its end without waiting; surface an error it may have ended with.
        if (routine.handle() && routine.handle().promise().error) {
            std::exception_ptr error = routine.handle().promise().error;
            routine.handle().promise().error = nullptr;
            Scene::guarded(*this, "routine", [error] { std::rethrow_exception(error); });
        }
        // No routine was registered, so there is no id to stop later.
        return 0;
    }
    return scene().scheduler().addRoutine(handleId(), std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    scene().scheduler().stopRoutine(id);
}

void Component::stopAllRoutines() {
    scene().scheduler().stopRoutinesOf(handleId());
}

TimerId Component::repeat(float delay, float period, std::function<void()> action) {
    return scene().scheduler().addTimer(handleId(), delay, period, std::move(action));
}

void Component::cancelRepeat(TimerId id) {
    scene().scheduler().cancelTimer(id);
}

void Component::cancelAllRepeats() {
    scene().scheduler().cancelTimersOf(handleId());
}

}  // namespace engine
