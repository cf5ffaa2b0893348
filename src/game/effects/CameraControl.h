#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Text.h"

namespace game {

/// The battle camera rig: in the zoomed-in view a one-finger vertical drag pans it along the
/// board within bounds; the view button switches to a fixed view of the whole board and back.
class CameraControl final : public engine::ComponentOf<CameraControl> {
public:
    static constexpr const char* kClassName = "CameraControl";

    static constexpr engine::Vec3 kZoomedInPosition{6.27f, 15.03f, 0.7f};
    static constexpr engine::Vec3 kFittedPosition{16.7f, 28.7f, 3.08f};
    static constexpr float kDragLow = 6.0f;
    static constexpr float kDragHigh = 11.8f;
    static constexpr float kReleaseHigh = 11.72f;
    static constexpr float kFieldOfViewDivisor = 130.0f;

    float speed = 0.03f;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Text> cameraText;
    engine::Ref<engine::Object> sideBar;
    engine::Ref<engine::Object> sideBarStable;
    engine::Ref<engine::Object> infoButton;
    bool cond = false;
    engine::Ref<engine::Animator> anim;
    std::string mode;

    /// The view button: zoomed-in to fitted and back. The animator is not used.
    void SettingsCameraButton(engine::Animator* unused = nullptr);

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;
    void onFrame(float deltaTime) override;
};

/// Makes the scene light pulse in Hell.
class LightControl final : public engine::ComponentOf<LightControl> {
public:
    static constexpr const char* kClassName = "LightControl";

    engine::Ref<engine::Light> light;

    void describe(engine::FieldVisitor& v) override { v.value("light", light); }
    void onFirstFrame() override;

private:
    engine::Routine pulse();
};

}  // namespace game
