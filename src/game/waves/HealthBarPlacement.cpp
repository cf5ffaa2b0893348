#include "game/waves/HealthBarPlacement.h"

#include <algorithm>
#include <limits>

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
    // the turned box lies below the bar.
    const engine::Vec3 top = feet + engine::Vec3(0.0f, boxMax.y, 0.0f);
    float highest = std::numeric_limits<float>::lowest();
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vec3 local{(corner & 1) ? boxMax.x : boxMin.x,
                                 (corner & 2) ? boxMax.y : boxMin.y,
                                 (corner & 4) ? boxMax.z : boxMin.z};
        highest = std::max(highest, glm::dot(feet + turn * local - top, screenUp));
    }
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
    object().setPosition(placeFor(enemy->position(), enemy->rotation(), camera_->object().up()));
}

}  // namespace game
