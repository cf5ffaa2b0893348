#pragma once

#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"

namespace game {

/// How far short of its target a beam's impact effect sits.
inline constexpr float kBeamImpactOffset = 0.3f;

/// Points a laser beam from `start` at `target`: the line shows (its impact starting to play the
/// first time), and the impact sits `kBeamImpactOffset` short of the target, turned toward
/// `facing` (the hero, or the beam's own start).
void aimBeam(engine::LineRenderer& line, engine::ParticleEffect& impact, engine::Vec3 start,
             engine::Vec3 facing, engine::Vec3 target);

}  // namespace game
