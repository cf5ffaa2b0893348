#include "game/waves/HealthBarPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"

namespace game {

void HealthBarPlacement::describe(engine::FieldVisitor& v) {
    v.value("boxMin.x", boxMin.x);
    v.value("boxMin.y", boxMin.y);
    v.value("boxMin.z", boxMin.z);
    v.value("boxMax.x", boxMax.x);
    v.value("boxMax.y", boxMax.y);
    v.value("boxMax.z", boxMax.z);
    v.value("margin", margin);
    v.value("coveredTop", coveredTop);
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

engine::Vec3 HealthBarPlacement::placeInView(engine::Vec3 feet, engine::Quat turn,
                                             const engine::Camera& camera,
                                             float barHalfHeight) const {
    // How far in front of the figure's nearest corner a kept bar stands, so it is drawn over it.
    constexpr float kInFront = 0.05f;
    const engine::Object& eye = camera.object();
    const engine::Vec3 over = placeFor(feet, turn, eye.up());
    if (coveredTop <= 0.0f) {
        return over;
    }
    // In the camera's own space (x right, y up, z ahead) the covered top's edge is the slope
    // y = z * edge: a point below it shows.
    const engine::Quat eyeTurn = eye.rotation();
    const engine::Quat toEye = glm::conjugate(eyeTurn);
    const engine::Vec3 eyeAt = eye.position();
    const float edge = (1.0f - 2.0f * coveredTop / engine::Camera::kScreenHeight) *
                       std::tan(glm::radians(camera.fieldOfView() * 0.5f));
    const engine::Vec3 bar = toEye * (over - eyeAt);
    if (bar.z <= 0.0f || bar.y + barHalfHeight <= bar.z * edge) {
        return over;  // behind the camera, or the whole bar shows over the figure
    }
    float nearest = std::numeric_limits<float>::max();
    bool figureShows = false;
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vec3 local((corner & 1) != 0 ? boxMax.x : boxMin.x,
                                 (corner & 2) != 0 ? boxMax.y : boxMin.y,
                                 (corner & 4) != 0 ? boxMax.z : boxMin.z);
        const engine::Vec3 seen = toEye * (feet + turn * local - eyeAt);
        if (seen.z > 0.0f) {
            nearest = std::min(nearest, seen.z);
            figureShows = figureShows || seen.y < seen.z * edge;
        }
    }
    const float depth = std::min(bar.z, nearest - kInFront);
    if (!figureShows || depth <= 0.0f) {
        return over;  // the figure is hidden too: so is its bar
    }
    // On the same line of sight across, with the bar's top on the covered edge.
    const engine::Vec3 kept(bar.x * depth / bar.z, depth * edge - barHalfHeight, depth);
    return eyeAt + eyeTurn * kept;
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
    const engine::Image* image = object().getComponent<engine::Image>();
    const float barHalfHeight =
        image != nullptr ? image->size().y * 0.5f * object().worldScaleMax() : 0.0f;
    const engine::Object& eye = camera_->object();
    static_assert(sizeof(Placed) == 43 * sizeof(float), "compared bit for bit");
    Placed now{enemy->worldMatrix(),
               enemy->position(),
               enemy->rotation(),
               eye.position(),
               eye.rotation(),
               camera_->fieldOfView(),
               boxMin,
               boxMax,
               margin,
               coveredTop,
               barHalfHeight,
               object().localPosition()};
    if (placed_ && std::memcmp(&now, &*placed_, sizeof(Placed)) == 0) {
        return;
    }
    object().setPosition(placeInView(now.feet, now.turn, *camera_, barHalfHeight));
    now.localPosition = object().localPosition();
    placed_ = now;
}

}  // namespace game
