#include "game/effects/CameraFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"

namespace game {

void CameraFraming::describe(engine::FieldVisitor& v) {
    v.value("lowHeight", lowHeight);
    v.value("highHeight", highHeight);
    v.value("lowPitch", lowPitch);
    v.value("highPitch", highPitch);
    v.value("lowFieldOfView", lowFieldOfView);
    v.value("highFieldOfView", highFieldOfView);
}

void CameraFraming::frame() {
    engine::Object* rig = object().parent();
    if (rig == nullptr) {
        return;
    }
    const float height = rig->position().y;
    const float span = highHeight - lowHeight;
    // The fitted view may lie above or below the zoomed-in one.
    const float t =
        std::abs(span) > 1e-4f ? std::clamp((height - lowHeight) / span, 0.0f, 1.0f) : 0.0f;
    const float pitch = lowPitch + (highPitch - lowPitch) * t;
    // Screen up is world +x: yaw the downward look by 90 degrees.
    object().setLocalRotation(engine::fromEulerDegrees({pitch, 90.0f, 0.0f}));
    object().setLocalPosition({-height * std::tan(glm::radians(90.0f - pitch)), 0.0f, 0.0f});
    if (auto* camera = object().getComponent<engine::Camera>()) {
        camera->setFieldOfView(lowFieldOfView + (highFieldOfView - lowFieldOfView) * t);
    }
}

}  // namespace game
