#include "game/effects/CameraControl.h"

#include <algorithm>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Ray.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/UiHitTest.h"
#include "game/effects/CameraFit.h"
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
    v.value("pathEndX", pathEndX);
    v.value("endRoom", endRoom);
    v.value("endInSight", endInSight);
    v.action("SettingsCameraButton", [this] { SettingsCameraButton(); });
}

void CameraControl::onFirstFrame() {
    // Each start begins in the draggable view, whatever mode was described, and the camera is
    // taken from the rig's own children.
    mode = kZoomedIn;
    camera = object().getComponentInChildren<engine::Camera>();
}

void CameraControl::onFrame(float) {
    if (mode == kFitToScreen) {
        return;
    }
    // On the real clock: a panel opened while the battle is paused still moves the view.
    keepThePathsEndInSight(engine::Engine::current().time().realDeltaTime);
    if (BattleFlags::boxIsOpen) {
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
    const float low = lowestInSight();
    if (touch.phase == engine::TouchPhase::Moved && camera) {
        const float step = dragStep(touch);
        if ((step < 0.0f && position.x < low) || (step > 0.0f && position.x > dragHigh)) {
            return;
        }
        object().setPosition(position + engine::Vec3(step, 0.0f, 0.0f));
    } else if (touch.phase == engine::TouchPhase::Ended) {
        // Let go with the end of the path behind a panel, the view goes on to the nearer of the
        // places that show it above them or leave it below the screen.
        if (camera) {
            endInSight = position.x - low <= endOffTheScreen() - position.x;
        }
        if (position.x < low) {
            object().setPosition({low, position.y, position.z});
        } else if (position.x > releaseHigh) {
            object().setPosition({releaseHigh, position.y, position.z});
        }
    }
}

namespace {

// Where a ray from the camera meets the ground plane; none when it looks away from the ground.
std::optional<engine::Vec3> groundUnder(const engine::Camera& camera, engine::Vec2 pixel) {
    const engine::Ray ray = camera.screenPointToRay(pixel);
    // A level or rising ray never meets the ground ahead, and a nearly level one would give a huge
    // distance. This also keeps zero out of the division below.
    if (ray.direction().y >= -1e-4f) {
        return std::nullopt;
    }
    // The ground is the plane y = 0. From a height of 10 with a direction y of -0.5, the ray meets
    // it at 20 along the ray.
    return ray.pointAt(-ray.origin().y / ray.direction().y);
}

}  // namespace

float CameraControl::dragStep(const engine::Touch& touch) const {
    // The ground point under the finger stays under it: the rig moves back by as much as that
    // point would have moved along the board.
    const std::optional<engine::Vec3> from =
        groundUnder(*camera, touch.position - touch.deltaPosition);
    const std::optional<engine::Vec3> to = groundUnder(*camera, touch.position);
    // Both the previous and the current finger position must hit the ground. With from.x = 4 and
    // to.x = 5 the step is -1, moving the rig toward lower x. If either ray misses, the step is
    // estimated from the field of view and the finger's vertical movement.
    if (from && to) {
        return from->x - to->x;
    }
    // Touches come in with y down the screen.
    return speed * camera->fieldOfView() / kFieldOfViewDivisor * touch.deltaPosition.y;
}

float CameraControl::lowestPanelTopPixel() const {
    const engine::CanvasSpace& space = engine::CanvasSpace::current();
    float top = space.height();
    for (const engine::Ref<engine::Widget>& panel : lowerPanels) {
        if (!panel || !panel->object().activeInHierarchy()) {
            continue;
        }
        // A window slid off the side of the screen covers nothing.
        const engine::UiRect rect = panel->worldRect();
        const engine::Vec2 left = engine::canvasToPixel(rect.min());
        const engine::Vec2 right = engine::canvasToPixel(rect.max());
        if (right.x <= 0.0f || left.x >= space.width()) {
            continue;
        }
        top = std::min(top, right.y);
    }
    return top;
}

float CameraControl::lowestInSight() const {
    if (!camera) {
        return dragLow;
    }
    const float ahead = groundAheadOfRig(*camera, object(), lowestPanelTopPixel() - panelGap);
    const float low = std::min(pathEndX - endRoom - ahead, dragHigh);
    // With the action bar alone this is the fitted bound, but for rounding.
    return std::abs(low - dragLow) < 1e-3f ? dragLow : low;
}

float CameraControl::endOffTheScreen() const {
    return pathEndX - groundAheadOfRig(*camera, object(), engine::CanvasSpace::current().height());
}

void CameraControl::keepThePathsEndInSight(float deltaTime) {
    if (!camera || engine::Engine::current().input().touchCount() > 0) {
        return;  // the finger holds the view
    }
    const engine::Vec3 position = object().position();
    const float low = lowestInSight();
    const float off = endOffTheScreen();
    float target = position.x;
    if (position.x < low) {
        target = low;  // a panel closed: the view comes back down to the end
    } else if (position.x < off) {
        target = endInSight ? low : off;
    }
    if (target == position.x) {
        return;
    }
    constexpr float kCloseEnough = 0.01f;
    float x = position.x + (target - position.x) * std::min(1.0f, deltaTime * kFollowRate);
    if (std::abs(target - x) < kCloseEnough) {
        x = target;
    }
    object().setPosition({x, position.y, position.z});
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

bool CameraControl::showsWholeBoard() const {
    return mode == kFitToScreen;
}

void CameraControl::SettingsCameraButton(engine::Animator*) {
    // Both branches put the rig at a set position, so returning to the zoomed-in view does not
    // restore where the player had dragged it.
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
    // On any other difficulty no routine starts and the light keeps its intensity.
    if (storedDifficulty() == "Hell") {
        startRoutine(pulse());
    }
}

engine::Routine LightControl::pulse() {
    // Each amount is applied ten times, and the four runs cancel out, so the light does not drift
    // apart from rounding. Starting at 1.0 it goes to 0.8, back to 1.0, up to 1.2 and back to 1.0,
    // in 40 steps of 0.07 s, about 2.8 s.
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
