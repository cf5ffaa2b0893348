/*
 * Stretches a two-point line from start to target and places the impact effect just short of the
 * target.
 */
#include "game/combat/Beam.h"

#include "engine/core/Object.h"

namespace game {

void aimBeam(engine::LineRenderer& line, engine::ParticleEffect& impact, engine::Vec3 start,
             engine::Vec3 facing, engine::Vec3 target) {
    if (!line.enabled()) {
        line.setEnabled(true);
        impact.play();
    }
    line.setPointCount(2);
    line.setPoint(0, start);
    line.setPoint(1, target);
    const engine::Vec3 toward = facing - target;
    const float length = glm::length(toward);
    engine::Object& spot = impact.object();
    // With the target at x = 10 and `facing` at x = 0, the impact sits at 9.7; a zero length would
    // otherwise divide by zero.
    spot.setPosition(length > 0.0f ? target + toward / length * kBeamImpactOffset : target);
    spot.setRotation(engine::lookRotation(toward));
}

}  // namespace game
