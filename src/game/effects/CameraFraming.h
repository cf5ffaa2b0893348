#pragma once

#include "engine/core/Component.h"

namespace game {

/// Keeps the battle camera aimed at the ground below its rig: low over the board it looks along
/// the board at a slant, high above it looks straight down, and in between it blends. The camera
/// sits back from the rig by as much as the slant needs, so the view stays centred on the rig's x
/// at every height. The field of view blends with the slant.
class CameraFraming final : public engine::ComponentOf<CameraFraming> {
public:
    static constexpr const char* kClassName = "CameraFraming";

    float lowHeight = 15.03f;  // rig height of the zoomed-in view
    float highHeight = 28.7f;  // rig height of the fitted view
    float lowPitch = 68.0f;    // degrees below the horizon
    float highPitch = 90.0f;
    // Vertical fields of view in degrees; the battle sets the fitted view's from the board data.
    float lowFieldOfView = 60.0f;
    float highFieldOfView = 70.0f;

    /// Aims the camera for the rig's current height.
    void frame();

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override { frame(); }
    void onFrame(float) override { frame(); }
};

}  // namespace game
