#pragma once

#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class BuildManager;

/// Turns one-finger taps on the board into node selections: a tap selects the node it both
/// began and ended on; a touch that begins off the board or ends elsewhere deselects.
class TouchManager final : public engine::ComponentOf<TouchManager> {
public:
    static constexpr const char* kClassName = "TouchManager";
    /// How far a touch ray reaches into the board: far enough for the farthest tile of the
    /// slanted whole-board view.
    static constexpr float kRayLength = 80.0f;

    engine::Ref<BuildManager> buildManager;
    engine::Ref<engine::MeshRenderer> go;  // renderer last hit by a touch ray
    /// The node hit at the last touch-down that hit one; only a successful selection clears it.
    engine::Ref<engine::Object> temp;

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;
    void onFrame(float deltaTime) override;

private:
    /// What the ray through screen point `pixel` hits on the node layer, or nullptr.
    engine::Object* nodeUnder(engine::Vec2 pixel) const;
};

}  // namespace game
