/*
 * Puts together the pieces that heroes attack with: anchor points, animators, effect and area
 * templates, and beams. What is made through createTemplate is handed out as a reference for a
 * component to keep as its pattern, while `point` and `beam` add ordinary children to a given
 * parent. `addPulse` ties these together, filling an AreaPulse from a hero's data and building the
 * templates it needs.
 */
#include "game/combat/HeroParts.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/combat/AreaPulse.h"
#include "game/combat/BulletMultipleDamage.h"
#include "game/effects/SelfDestroy.h"
#include "platform/LightningBolt.h"

namespace game {

using engine::Color;
using engine::Vec3;

engine::Object& HeroParts::point(engine::Object& parent, const std::string& name, Vec3 local) {
    engine::Object& made = scene.createObject(name, &parent);
    made.setLocalPosition(local);
    return made;
}

engine::Animator& HeroParts::animator(engine::Object& owner, engine::Object& rig,
                                      const std::string& controller) {
    auto& made = owner.addComponent<engine::Animator>();
    made.setController(animations.get(controller));
    made.rig = rig;
    return made;
}

engine::Ref<engine::Object> HeroParts::particles(const std::string& name, Color color,
                                                 float duration, bool loop, bool playOnEnable,
                                                 float size) {
    engine::Object& effect = scene.createTemplate(name);
    effect.setLocalScale(Vec3(size));
    auto& burst = effect.addComponent<engine::ParticleEffect>();
    burst.setColor(color);
    burst.setDuration(duration);
    burst.setLoop(loop);
    burst.setPlayOnEnable(playOnEnable);
    effect.addComponent<SelfDestroy>();
    return effect;
}

// Colour and width go to the line and to the LightningBolt alike, so both must be changed
// together. The template is switched off after its components are in place.
engine::Ref<engine::Object> HeroParts::bolt(const std::string& name, Color color, float width) {
    engine::Object& root = scene.createTemplate(name);
    auto& line = root.addComponent<engine::LineRenderer>();
    line.setColor(color);
    line.setWidth(width);
    auto& effect = root.addComponent<platform::LightningBolt>();
    effect.color = color;
    effect.width = width;
    root.addComponent<SelfDestroy>();
    root.setActive(false);
    return root;
}

// The three effects are templates of their own, named after the area: Frost would give
// FrostIceExplosion. They are filled in whatever the class of the pulse; the two explosions play
// once, the build-up loops.
engine::Ref<engine::Object> HeroParts::area(const std::string& name) {
    engine::Object& root = scene.createTemplate(name);
    auto& area = root.addComponent<BulletMultipleDamage>();
    area.iceExplosion =
        particles(name + "IceExplosion", Color{0.7f, 0.92f, 1.0f}, 0.9f, false, true, 3.0f);
    area.iceBuildupEffect =
        particles(name + "IceBuildup", Color{0.5f, 0.8f, 1.0f, 0.8f}, 1.0f, true, true, 2.0f);
    area.fireExplosion =
        particles(name + "FireExplosion", Color{1.0f, 0.5f, 0.12f}, 0.8f, false, true, 3.0f);
    root.addComponent<SelfDestroy>();
    return root;
}

// The two components are handed back through `line` and `impact`. Both start off, the strip
// disabled and the glow not playing on enable, so whoever holds them has to switch them on.
void HeroParts::beam(engine::Object& parent, Color color, float width,
                     engine::Ref<engine::LineRenderer>& line,
                     engine::Ref<engine::ParticleEffect>& impact) {
    engine::Object& beamObject = scene.createObject("LaserBeam", &parent);
    auto& strip = beamObject.addComponent<engine::LineRenderer>();
    strip.setPointCount(2);
    strip.setWidth(width);
    strip.setColor(color);
    strip.setEnabled(false);
    line = strip;

    engine::Object& impactObject = scene.createObject("LaserImpact", &parent);
    auto& glow = impactObject.addComponent<engine::ParticleEffect>();
    glow.setColor(color);
    glow.setLoop(true);
    glow.setDuration(0.4f);
    glow.setPlayOnEnable(false);
    impact = glow;
}

// Copies the values out of `entry`, so it need not outlive the call. Without a bolt, boltTemplate
// and boltStart keep their defaults; with one, the bolt's start is a child of `root`, 6 units
// above it, and moves along.
void addPulse(HeroParts& parts, engine::Object& root, const PulseEntry& entry,
              const std::string& name, bool withBolt) {
    auto& pulse = root.addComponent<AreaPulse>();
    pulse.period = entry.period;
    pulse.damageShare = entry.damageShare;
    pulse.radius = entry.radius;
    pulse.areaClass = entry.areaClass;
    pulse.areaTemplate = parts.area(name + "PulseArea");
    if (withBolt) {
        pulse.boltTemplate = parts.bolt(name + "StormBolt", Color{0.85f, 0.8f, 1.0f}, 0.14f);
        pulse.boltStart = parts.point(root, "boltStart", {0.0f, 6.0f, 0.0f});
    }
}

}  // namespace game
