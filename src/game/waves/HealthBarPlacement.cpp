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
                                             engine::Vec2 barHalfSize) const {
    // How far in front of the figure's nearest corner a kept bar stands, so it is drawn over it.
    constexpr float kInFront = 0.05f;
    const engine::Vec3 over = placeFor(feet, turn, camera.object().up());
    if (!covers || covers->empty()) {
        return over;
    }
    const auto covered = [&](engine::Vec2 at, engine::Vec2 half) {
        for (const ScreenBox& box : *covers) {
            if (at.x + half.x > box.left && at.x - half.x < box.right && at.y + half.y > box.top &&
                at.y - half.y < box.bottom) {
                return &box;
            }
        }
        return static_cast<const ScreenBox*>(nullptr);
    };
    const auto pixelSize = [&](float depth) { return barHalfSize * camera.pixelsPerUnitAt(depth); };

    const engine::Vec3 bar = camera.worldToScreenPoint(over);
    if (bar.z <= 0.0f) {
        return over;
    }
    engine::Vec2 at(bar.x, bar.y);
    if (covered(at, pixelSize(bar.z)) == nullptr) {
        return over;
    }
    float nearest = std::numeric_limits<float>::max();
    engine::Vec2 low(std::numeric_limits<float>::max());
    engine::Vec2 high(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vec3 local((corner & 1) != 0 ? boxMax.x : boxMin.x,
                                 (corner & 2) != 0 ? boxMax.y : boxMin.y,
                                 (corner & 4) != 0 ? boxMax.z : boxMin.z);
        const engine::Vec3 seen = camera.worldToScreenPoint(feet + turn * local);
        if (seen.z > 0.0f) {
            nearest = std::min(nearest, seen.z);
            low = glm::min(low, engine::Vec2(seen.x, seen.y));
            high = glm::max(high, engine::Vec2(seen.x, seen.y));
        }
    }
    // The figure shows if some of its outline on the screen does: looked at on a grid, so that
    // it is seen through a gap between two covers too.
    constexpr int kGrid = 6;
    bool figureShows = false;
    for (int i = 0; i <= kGrid && !figureShows && low.x <= high.x; ++i) {
        for (int j = 0; j <= kGrid && !figureShows; ++j) {
            const engine::Vec2 point =
                low + (high - low) * engine::Vec2(static_cast<float>(i), static_cast<float>(j)) /
                          static_cast<float>(kGrid);
            figureShows = covered(point, engine::Vec2(-coverRoom)) == nullptr;
        }
    }
    const float depth = std::min(bar.z, nearest - kInFront);
    if (!figureShows || depth <= 0.0f) {
        return over;  // the figure is hidden too: so is its bar
    }
    // Down the screen below whatever covers the bar, until nothing does.
    const engine::Vec2 half = pixelSize(depth);
    for (size_t pass = 0; pass < covers->size(); ++pass) {
        const ScreenBox* box = covered(at, half);
        if (box == nullptr) {
            break;
        }
        at.y = box->bottom + half.y;
    }
    return camera.screenPointToWorld(at, depth);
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
    const engine::Vec2 barHalfSize =
        image != nullptr ? image->size() * (0.5f * object().worldScaleMax()) : engine::Vec2(0.0f);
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
               barHalfSize,
               object().localPosition()};
    if (placed_ && placedCovers_ == covers && std::memcmp(&now, &*placed_, sizeof(Placed)) == 0) {
        return;
    }
    object().setPosition(placeInView(now.feet, now.turn, *camera_, barHalfSize));
    now.localPosition = object().localPosition();
    placed_ = now;
    placedCovers_ = covers;
}

}  // namespace game
