/*
 * Runs delayed removals on a helper object of their own, so the wait does not depend on the object
 * that asked.
 */
#include "game/combat/DelayedRemoval.h"

#include "engine/core/Scene.h"

namespace game {

void DelayedRemoval::schedule(engine::Object& object, float seconds) {
    engine::Scene& scene = object.scene();
    // A helper left from another scene is replaced, since removeLater removes through its own
    // scene.
    if (!instance || &instance->scene() != &scene) {
        instance = scene.createObject(kClassName).addComponent<DelayedRemoval>();
    }
    instance->startRoutine(instance->removeLater(object, seconds));
}

engine::Routine DelayedRemoval::removeLater(engine::Ref<engine::Object> object, float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (object) {
        scene().remove(*object);
    }
}

}  // namespace game
