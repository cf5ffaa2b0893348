#include "game/waves/HealthBarPlacement.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace game {

void HealthBarPlacement::describe(engine::FieldVisitor& v) {
    v.value("boxMin.x", boxMin.x);
    v.value("boxMin.y", boxMin.y);
    v.value("boxMin.z", boxMin.z);
    v.value("boxMax.x", boxMax.x);
    v.value("boxMax.y", boxMax.y);
    v.value("boxMax.z", boxMax.z);
    v.value("margin", margin);
}

engine::Vec3 HealthBarPlacement::placeFor(engine::Vec3 feet, engine::Quat turn,
                                          engine::Vec3 screenUp) const {
    // Start over the top of the figure, then slide along the screen's up until every corner of
    // the turned box lies below the bar. The corner highest on the screen takes, along each of
    // the enemy's own axes, whichever side of the box lies further up the screen.
    const engine::Vec3 up = glm::conjugate(turn) * screenUp;
    float highest = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        highest += std::max(boxMin[axis] * up[axis], boxMax[axis] * up[axis]);
    }
    highest -= boxMax.y * up.y;  // measured from the top of the figure
    const engine::Vec3 top = feet + engine::Vec3(0.0f, boxMax.y, 0.0f);
    return top + screenUp * (std::max(highest, 0.0f) + margin);
}

void HealthBarPlacement::onFrame(float /*deltaTime*/) {
    const engine::Object* enemy = object().parent();
    if (enemy == nullptr) {
        return;
    }
    if (!camera_) {
        camera_ = engine::Camera::main(scene());
        if (!camera_) {
            return;
        }
    }
    static_assert(sizeof(Placed) == 36 * sizeof(float), "compared bit for bit");
    Placed now{enemy->worldMatrix(),
               enemy->position(),
               enemy->rotation(),
               camera_->object().up(),
               boxMin,
               boxMax,
               margin,
               object().localPosition()};
    if (placed_ && std::memcmp(&now, &*placed_, sizeof(Placed)) == 0) {
        return;
    }
    object().setPosition(placeFor(now.feet, now.turn, now.screenUp));
    now.localPosition = object().localPosition();
    placed_ = now;
}

}  // namespace game
