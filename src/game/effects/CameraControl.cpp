#include "game/effects/CameraControl.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiHitTest.h"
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
        // Touches come in with y down the screen; the drag is measured with y up it.
        const float dy = -touch.deltaPosition.y;
        if ((dy < 0.0f && position.x < kDragLow) || (dy > 0.0f && position.x > kDragHigh)) {
            return;
        }
        const float step = speed * camera->fieldOfView() / kFieldOfViewDivisor * dy;
        object().setPosition(position + object().right() * step);
    } else if (touch.phase == engine::TouchPhase::Ended) {
        if (position.x < kDragLow) {
            object().setPosition({kDragLow, position.y, position.z});
        } else if (position.x > kReleaseHigh) {
            object().setPosition({kReleaseHigh, position.y, position.z});
        }
    }
}

void CameraControl::SettingsCameraButton(engine::Animator*) {
    if (mode == kZoomedIn) {
        cameraText->setText(Localization::Translation("zoomedOut"));
        mode = kFitToScreen;
        object().setPosition(kFittedPosition);
        sideBarStable->setActive(true);
        infoButton->setActive(false);
    } else {
        cameraText->setText(Localization::Translation("zoomedIn"));
        mode = kZoomedIn;
        object().setPosition(kZoomedInPosition);
        sideBarStable->setActive(false);
        infoButton->setActive(true);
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
