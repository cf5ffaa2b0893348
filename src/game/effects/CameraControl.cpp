#include "game/effects/CameraControl.h"

#include <algorithm>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Ray.h"
#include "engine/input/Input.h"
#include "engine/ui/UiHitTest.h"
#include "game/effects/CameraFraming.h"
#include "game/state/BattleFlags.h"
#include "game/state/Settings.h"
#include "game/title/Localization.h"

namespace game {

namespace {
constexpr const char* kZoomedIn = "ZOOMED IN";
constexpr const char* kFitToScreen = "FIT TO SCREEN";
}  // namespace

void CameraControl::describe(engine::FieldVisitor& v) {
    v.value("speed", speed);
    v.value("camera", camera);
    v.value("cameraText", cameraText);
    v.value("sideBar", sideBar);
    v.value("sideBarStable", sideBarStable);
    v.value("infoButton", infoButton);
    v.value("cond", cond);
    v.value("anim", anim);
    v.value("mode", mode);
    v.value("dragLow", dragLow);
    v.value("dragHigh", dragHigh);
    v.value("releaseHigh", releaseHigh);
    v.action("SettingsCameraButton", [this] { SettingsCameraButton(); });
}

void CameraControl::onFirstFrame() {
    mode = kZoomedIn;
    camera = object().getComponentInChildren<engine::Camera>();
}

void CameraControl::onFrame(float) {
    if (BattleFlags::boxIsOpen || mode == kFitToScreen) {
        return;
    }
    const engine::Input& input = engine::Engine::current().input();
    if (input.touchCount() != 1) {
        return;
    }
    const engine::Touch& touch = input.touch(0);
    if (engine::isPointerOverInterface(scene(), touch.position)) {
        return;
    }
    const engine::Vec3 position = object().position();
    if (touch.phase == engine::TouchPhase::Moved && camera) {
        const float step = dragStep(touch);
        if ((step < 0.0f && position.x < dragLow) || (step > 0.0f && position.x > dragHigh)) {
            return;
        }
        object().setPosition(position + engine::Vec3(step, 0.0f, 0.0f));
    } else if (touch.phase == engine::TouchPhase::Ended) {
        if (position.x < dragLow) {
            object().setPosition({dragLow, position.y, position.z});
        } else if (position.x > releaseHigh) {
            object().setPosition({releaseHigh, position.y, position.z});
        }
    }
}

namespace {

// Where a ray from the camera meets the ground plane; none when it looks away from the ground.
std::optional<engine::Vec3> groundUnder(const engine::Camera& camera, engine::Vec2 pixel) {
    const engine::Ray ray = camera.screenPointToRay(pixel);
    if (ray.direction().y >= -1e-4f) {
        return std::nullopt;
    }
    return ray.pointAt(-ray.origin().y / ray.direction().y);
}

}  // namespace

float CameraControl::dragStep(const engine::Touch& touch) const {
    // The ground point under the finger stays under it: the rig moves back by as much as that
    // point would have moved along the board.
    const std::optional<engine::Vec3> from =
        groundUnder(*camera, touch.position - touch.deltaPosition);
    const std::optional<engine::Vec3> to = groundUnder(*camera, touch.position);
    if (from && to) {
        return from->x - to->x;
    }
    // Touches come in with y down the screen.
    return speed * camera->fieldOfView() / kFieldOfViewDivisor * touch.deltaPosition.y;
}

void CameraControl::keepViewAfterRefit() {
    const engine::Vec3 position = object().position();
    if (mode == kFitToScreen) {
        object().setPosition(fittedPosition);
    } else {
        object().setPosition(
            {std::clamp(position.x, dragLow, dragHigh), zoomedInPosition.y, zoomedInPosition.z});
    }
    if (CameraFraming* framing = object().getComponentInChildren<CameraFraming>()) {
        framing->frame();
    }
}

void CameraControl::SettingsCameraButton(engine::Animator*) {
    if (mode == kZoomedIn) {
        cameraText->setText(Localization::Translation("zoomedOut"));
        mode = kFitToScreen;
        object().setPosition(fittedPosition);
        sideBarStable->setActive(true);
        infoButton->setActive(false);
    } else {
        cameraText->setText(Localization::Translation("zoomedIn"));
        mode = kZoomedIn;
        object().setPosition(zoomedInPosition);
        sideBarStable->setActive(false);
        infoButton->setActive(true);
    }
    // The camera takes its new aim at once, not at its next frame.
    if (CameraFraming* framing = object().getComponentInChildren<CameraFraming>()) {
        framing->frame();
    }
}

void LightControl::onFirstFrame() {
    light = object().getComponent<engine::Light>();
    if (storedDifficulty() == "Hell") {
        startRoutine(pulse());
    }
}

engine::Routine LightControl::pulse() {
    constexpr float kSteps[] = {-0.02f, 0.02f, 0.02f, -0.02f};
    for (;;) {
        for (const float amount : kSteps) {
            for (int i = 0; i < 10; ++i) {
                light->setIntensity(light->intensity() + amount);
                co_await engine::WaitSeconds(0.07f);
            }
        }
    }
}

}  // namespace game
