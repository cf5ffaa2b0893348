#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/Color.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/combat/AnimationLibrary.h"
#include "game/combat/HeroData.h"
#include "game/combat/HeroLook.h"

namespace game {

class HeroBase;

/// What the hero templates of one scene are built from: the look, the animators, and the effect
/// templates every hero of a tier shares. Used by the template builders of each tier.
struct HeroParts {
    HeroParts(engine::Scene& scene, const AnimationLibrary& animations)
        : scene(scene), look(scene), animations(animations) {}

    engine::Scene& scene;
    HeroLook look;
    const AnimationLibrary& animations;

    /// A child point of `parent` at `local`.
    engine::Object& point(engine::Object& parent, const std::string& name, engine::Vec3 local);
    /// An animator on `owner` playing the library's `controller` on `rig`.
    engine::Animator& animator(engine::Object& owner, engine::Object& rig,
                               const std::string& controller);
    /// A template of a particle effect (with the left-over marker) of one burst or a loop.
    engine::Ref<engine::Object> particles(const std::string& name, engine::Color color,
                                          float duration, bool loop = false,
                                          bool playOnEnable = true, float size = 1.0f);
    /// A template of a lightning-bolt line effect (with the left-over marker), inactive.
    engine::Ref<engine::Object> bolt(const std::string& name, engine::Color color, float width);
    /// A template of an elemental area of `classType` with its explosion effects.
    engine::Ref<engine::Object> area(const std::string& name);
    /// A projectile of `Kind` on `object`, of `classType`, at the speed of the hero's entry (the
    /// kind's own speed when the entry names none).
    template <class Kind>
    Kind& projectile(engine::Object& object, const HeroEntry& entry, WeaponClass classType) {
        auto& made = object.addComponent<Kind>();
        made.speed = entry.projectile ? entry.projectile->speed : made.speed;
        made.classType = classType;
        return made;
    }
    /// A beam (line and impact glow) under `parent`, hidden until used.
    void beam(engine::Object& parent, engine::Color color, float width,
              engine::Ref<engine::LineRenderer>& line, engine::Ref<engine::ParticleEffect>& impact);
};

/// Builds the rare, super and legendary fighting parts onto a hero template whose class was
/// added and filled from its entry. `model` is the hero's dressed model.
void buildRareHero(HeroParts& parts, engine::Object& root, engine::Object& model,
                   const HeroEntry& entry, const std::string& name);
void buildSuperHero(HeroParts& parts, engine::Object& root, engine::Object& model,
                    const HeroEntry& entry, const std::string& name);
void buildLegendaryHero(HeroParts& parts, engine::Object& root, engine::Object& model,
                        const HeroEntry& entry, const std::string& name);
/// The pulse of a hero whose own attack deals nothing.
void addPulse(HeroParts& parts, engine::Object& root, const PulseEntry& pulse,
              const std::string& name, bool withBolt);

}  // namespace game
