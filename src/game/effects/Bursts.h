#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/render/Color.h"

namespace game {

/// Removes its object after `left` game seconds: the bursts of the game's moments clear
/// themselves.
class Fleeting final : public engine::ComponentOf<Fleeting> {
public:
    static constexpr const char* kClassName = "Fleeting";

    float left = 0.0f;

    void describe(engine::FieldVisitor& v) override;
    void onFrame(float deltaTime) override;
};

/// A burst of soft particles called `name` at `at`, `size` world units across, in `color`, for
/// `seconds`; the log says so ("moment: burst NAME"). Nothing when the moments are switched off.
void spawnBurst(engine::Scene& scene, const std::string& name, engine::Vec3 at, engine::Color color,
                float size, float seconds);

}  // namespace game
