/*
 * Builds heroes, laser heads, projectiles and attack shapes out of small coloured meshes hung
 * under the objects it is given. The dress methods choose shapes and sizes and pass them to
 * `part`, which creates a child object with a MeshRenderer and places it relative to its parent.
 * Meshes and materials come from two maps keyed by a text of their sizes or colour, so equal
 * requests share one object. Forward is +z; meshes that stand upright along y are laid forward by
 * a rotation.
 */
#include "game/combat/HeroLook.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/render/MeshRenderer.h"
#include "game/state/HeroTier.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec3;

constexpr Color kSteel{0.82f, 0.86f, 0.92f};
constexpr Color kDark{0.22f, 0.23f, 0.27f};
constexpr Color kHilt{0.55f, 0.36f, 0.18f};
constexpr Color kFlameTip{1.0f, 0.85f, 0.3f};
constexpr Color kShellGlow{1.0f, 0.45f, 0.12f};
// Enemies stand on the road at height 0; its surface lies a little above that.
constexpr float kAboveRoad = 0.1f;

// Turns an upright mesh (y) to lie along the hero's forward axis (+z).
constexpr Vec3 kAlongForward{90.0f, 0.0f, 0.0f};

// A negative amount darkens, as the plinth's -0.25 does. Channels are capped at 1, so 0.9 raised
// by 0.2 gives 1, and alpha is passed through.
Color brighter(Color color, float amount) {
    return {std::min(color.r + amount, 1.0f), std::min(color.g + amount, 1.0f),
            std::min(color.b + amount, 1.0f), color.a};
}

std::string key(const char* shape, std::initializer_list<float> sizes) {
    std::string text = shape;
    for (float size : sizes) {
        char number[32];
        std::snprintf(number, sizeof number, "_%.3f", static_cast<double>(size));
        text += number;
    }
    return text;
}

}  // namespace

Color HeroLook::tierColor(size_t tier) {
    return game::tierColor(static_cast<HeroTier>(std::min<size_t>(tier, 3)));
}

Color HeroLook::classColor(WeaponClass classType) {
    switch (classType) {
        case WeaponClass::Fire:
            return {1.0f, 0.45f, 0.1f};
        case WeaponClass::Ice:
            return {0.55f, 0.86f, 1.0f};
        case WeaponClass::Electric:
            return {0.72f, 0.5f, 1.0f};
        case WeaponClass::Firearm:
            return {0.42f, 0.45f, 0.52f};
        case WeaponClass::Laser:
            return {1.0f, 0.2f, 0.62f};
        case WeaponClass::Sword:
            break;
    }
    return kSteel;
}

// Looked up by colour, so parts of equal colour share one material and a change made to it would
// show on all of them.
std::shared_ptr<engine::Material> HeroLook::material(Color color) {
    const std::string name = key("hero", {color.r, color.g, color.b, color.a});
    auto& slot = materials_[name];
    if (!slot) {
        slot = std::make_shared<engine::Material>(name, color);
    }
    return slot;
}

// `make` runs when the name has no mesh yet; later calls return the stored one. The name must
// therefore hold everything that shapes the mesh, or two different meshes would be taken for one.
std::shared_ptr<const engine::Mesh> HeroLook::cached(
    const std::string& name, const std::function<std::shared_ptr<const engine::Mesh>()>& make) {
    auto& slot = meshes_[name];
    if (!slot) {
        slot = make();
    }
    return slot;
}

std::shared_ptr<const engine::Mesh> HeroLook::cylinder(float radius, float height, int segments) {
    const std::string name = key("cylinder", {radius, height, static_cast<float>(segments)});
    return cached(name, [&] { return engine::Mesh::cylinder(name, radius, height, segments); });
}

std::shared_ptr<const engine::Mesh> HeroLook::cone(float radius, float height, int segments) {
    const std::string name = key("cone", {radius, height, static_cast<float>(segments)});
    return cached(name, [&] { return engine::Mesh::cone(name, radius, height, segments); });
}

std::shared_ptr<const engine::Mesh> HeroLook::sphere(float radius, int rings, int segments) {
    const std::string name =
        key("sphere", {radius, static_cast<float>(rings), static_cast<float>(segments)});
    return cached(name, [&] { return engine::Mesh::sphere(name, radius, rings, segments); });
}

std::shared_ptr<const engine::Mesh> HeroLook::box(Vec3 size) {
    const std::string name = key("box", {size.x, size.y, size.z});
    return cached(name, [&] { return engine::Mesh::box(name, size); });
}

// Position, rotation and scale are relative to `parent`. A part under the "Model" child therefore
// grows with kModelScale, while one placed directly on the hero's root keeps the size written
// here.
engine::Object& HeroLook::part(engine::Object& parent, const std::string& name,
                               std::shared_ptr<const engine::Mesh> mesh, Color color, Vec3 position,
                               Vec3 eulerDegrees, Vec3 scale) {
    engine::Object& object = scene_.createObject(name, &parent);
    object.addComponent<engine::MeshRenderer>(std::move(mesh), material(color));
    object.setLocalPosition(position);
    object.setLocalRotation(engine::fromEulerDegrees(eulerDegrees));
    object.setLocalScale(scale);
    return object;
}

engine::Object& HeroLook::dressHero(engine::Object& root, WeaponClass classType, size_t tier,
                                    bool holdsWeapon) {
    // The base and its glow carry the tier, so it reads from any angle and at any zoom.
    const Color body = tierColor(tier);
    Color glow = brighter(body, 0.2f);
    glow.a = 0.45f;
    // The base hangs on the root, outside the scaled model, so the model's lift and scale are
    // worked in by hand: 0.18 - 0.39 × 1.4 - 0.06 = -0.426, which is 0.06 below the plinth's
    // position of -0.366 in the same space.
    engine::Object& base = part(root, "TierBase", cylinder(0.5f, 0.1f, 16), body,
                                {0.0f, kModelLift.y - 0.39f * kModelScale - 0.06f, 0.0f});
    part(base, "TierGlow", cylinder(0.6f, 0.04f, 16), glow, {0.0f, 0.04f, 0.0f});

    engine::Object& hero = scene_.createObject("Model", &root);
    hero.setLocalPosition(kModelLift);
    hero.setLocalScale(Vec3(kModelScale));
    part(hero, "Plinth", cylinder(0.42f, 0.12f, 12), brighter(body, -0.25f), {0.0f, -0.39f, 0.0f});
    part(hero, "Body", cylinder(0.2f, 0.44f), body, {0.0f, -0.12f, 0.0f});
    part(hero, "Head", sphere(0.15f), body, {0.0f, 0.22f, 0.0f});
    if (holdsWeapon) {
        weapon(hero, classType, classColor(classType));
    }
    trim(hero, tier, brighter(body, 0.15f));
    return hero;
}

// Scaled like the hero's model but not lifted, so the height comes from where `head` stands. The
// lens ends up 0.62 × 1.4 = 0.868 ahead, the z of kMuzzle. From tier 2 on a second, shorter barrel
// sits 0.14 to the side.
engine::Object& HeroLook::dressLaserHead(engine::Object& head, size_t tier) {
    engine::Object& model = scene_.createObject("HeadModel", &head);
    model.setLocalScale(Vec3(kModelScale));
    const Color lens = classColor(WeaponClass::Laser);
    part(model, "Housing", box({0.2f, 0.16f, 0.2f}), brighter(tierColor(tier), -0.3f),
         {0.0f, 0.0f, 0.18f});
    part(model, "Barrel", cylinder(0.06f, 0.36f, 8), kDark, {0.0f, 0.0f, 0.4f}, kAlongForward);
    part(model, "Lens", sphere(0.08f), lens, {0.0f, 0.0f, 0.62f});
    if (tier >= 2) {
        part(model, "Barrel2", cylinder(0.05f, 0.3f, 8), kDark, {0.14f, 0.0f, 0.36f},
             kAlongForward);
        part(model, "Lens2", sphere(0.06f), lens, {0.14f, 0.0f, 0.54f});
    }
    return model;
}

// Simple shapes carry `size` on the part itself; Shell and Marker carry it on a group object, so
// the gaps between their pieces grow along: at size 2 the shell's nose sits at z 0.5 instead of
// 0.25. Bomb ignores `color` and is drawn dark.
engine::Object& HeroLook::dressShape(engine::Object& parent, Shape shape, Color color, float size) {
    const Vec3 scale{size, size, size};
    switch (shape) {
        case Shape::Blade:
            return part(parent, "Blade", box({0.07f, 0.03f, 0.5f}), color, {}, {}, scale);
        case Shape::Wing:
            return part(parent, "Wing", box({0.5f, 0.03f, 0.16f}), color, {}, {}, scale);
        case Shape::Ball:
            return part(parent, "Ball", sphere(0.14f), color, {}, {}, scale);
        case Shape::Block:
            return part(parent, "Block", box({0.6f, 0.6f, 0.6f}), color, {0.0f, 0.3f, 0.0f}, {},
                        scale);
        case Shape::Bomb:
            return part(parent, "Bomb", sphere(0.16f), kDark, {}, {}, scale);
        case Shape::Missile:
            return part(parent, "Missile", cylinder(0.08f, 0.45f, 8), color, {}, kAlongForward,
                        scale);
        case Shape::Shell: {
            // Nose first along the flight (+z): a body in `color`, a glowing nose and a dark band.
            engine::Object& shell = scene_.createObject("Shell", &parent);
            shell.setLocalScale(scale);
            part(shell, "ShellBody", cylinder(0.15f, 0.34f, 10), color, {0.0f, 0.0f, -0.05f},
                 kAlongForward);
            part(shell, "ShellNose", cone(0.15f, 0.26f, 10), kShellGlow, {0.0f, 0.0f, 0.25f},
                 kAlongForward);
            part(shell, "ShellBand", cylinder(0.16f, 0.06f, 10), kDark, {0.0f, 0.0f, -0.18f},
                 kAlongForward);
            return shell;
        }
        case Shape::Marker: {
            // A translucent disc with a crosshair on it, standing just above the road.
            engine::Object& marker = scene_.createObject("Marker", &parent);
            // The height is in the parent's units and is not touched by the scale set next, so a
            // large marker lies as low as a small one.
            marker.setLocalPosition({0.0f, kAboveRoad, 0.0f});
            marker.setLocalScale(scale);
            Color disc = color;
            // Multiplies the alpha it is given (1 becomes 0.45, 0.5 becomes 0.225), while the
            // cross is made opaque so that it stands out on a faint disc.
            disc.a *= 0.45f;
            part(marker, "MarkerDisc", cylinder(0.7f, 0.02f, 20), disc, {});
            Color cross = color;
            cross.a = 1.0f;
            part(marker, "MarkerRing", cylinder(0.16f, 0.04f, 12), cross, {0.0f, 0.01f, 0.0f});
            part(marker, "MarkerCrossX", box({1.5f, 0.03f, 0.08f}), cross, {0.0f, 0.02f, 0.0f});
            part(marker, "MarkerCrossZ", box({0.08f, 0.03f, 1.5f}), cross, {0.0f, 0.02f, 0.0f});
            return marker;
        }
        case Shape::Orb:
            return part(parent, "Orb", sphere(0.22f, 3, 6), color, {}, {}, scale);
    }
    return parent;
}

void HeroLook::weapon(engine::Object& hero, WeaponClass classType, Color color) {
    // In the model's own units, before its scale and lift.
    const float muzzleZ = 0.62f;
    // Together with muzzleZ this is kMuzzle before scale and lift: 0.05 × 1.4 + 0.18 = 0.25 up and
    // 0.62 × 1.4 = 0.868 forward. Change them together.
    const float y = 0.05f;
    switch (classType) {
        case WeaponClass::Sword:
            part(hero, "Blade", box({0.06f, 0.04f, 0.5f}), color, {0.0f, y, 0.36f});
            // The scale acts before the rotation, so the mesh's z, which runs vertically once the
            // cone is laid forward, is halved and the tip becomes flat like the blade.
            part(hero, "BladeTip", cone(0.05f, 0.12f, 4), color, {0.0f, y, muzzleZ}, kAlongForward,
                 {1.0f, 1.0f, 0.5f});
            part(hero, "Guard", box({0.3f, 0.05f, 0.05f}), kHilt, {0.0f, y, 0.1f});
            break;
        case WeaponClass::Fire:
            part(hero, "Flame", cone(0.16f, 0.36f), color, {0.0f, y, 0.38f}, kAlongForward);
            part(hero, "FlameTip", cone(0.08f, 0.2f, 6), kFlameTip, {0.0f, y, 0.56f},
                 kAlongForward);
            part(hero, "HeadFlame", cone(0.1f, 0.22f, 6), color, {0.0f, 0.4f, 0.0f});
            break;
        case WeaponClass::Ice:
            // Stretched along its own y, which the rotation then turns forward, so the crystal
            // grows long toward the front and not tall.
            part(hero, "Crystal", sphere(0.13f, 2, 4), color, {0.0f, y, 0.42f}, kAlongForward,
                 {1.0f, 1.9f, 1.0f});
            part(hero, "HeadCrystal", sphere(0.08f, 2, 4), color, {0.0f, 0.42f, 0.0f},
                 {0.0f, 45.0f, 0.0f}, {1.0f, 1.8f, 1.0f});
            break;
        case WeaponClass::Electric:
            part(hero, "Rod", cylinder(0.03f, 0.46f, 6), kDark, {0.0f, y, 0.36f}, kAlongForward);
            for (int ring = 0; ring < 3; ++ring) {
                part(hero, "Coil" + std::to_string(ring), cylinder(0.1f, 0.03f, 10), color,
                     {0.0f, y, 0.24f + 0.12f * static_cast<float>(ring)}, kAlongForward);
            }
            for (int spike = 0; spike < 3; ++spike) {
                // Gives -30, 0 and 30 degrees, a fan of three spikes from one point above the
                // head.
                const float tilt = -30.0f + 30.0f * static_cast<float>(spike);
                part(hero, "Spike" + std::to_string(spike), cone(0.04f, 0.18f, 5), color,
                     {0.0f, 0.38f, 0.0f}, {0.0f, 0.0f, tilt});
            }
            break;
        case WeaponClass::Laser:
            part(hero, "Housing", box({0.2f, 0.16f, 0.2f}), kDark, {0.0f, y, 0.18f});
            part(hero, "Barrel", cylinder(0.06f, 0.36f, 8), kDark, {0.0f, y, 0.4f}, kAlongForward);
            part(hero, "Lens", sphere(0.08f), color, {0.0f, y, muzzleZ});
            break;
        case WeaponClass::Firearm:
            part(hero, "Cannon", cylinder(0.13f, 0.5f, 10), color, {0.0f, y, 0.34f}, kAlongForward);
            part(hero, "Muzzle", cylinder(0.16f, 0.06f, 10), kDark, {0.0f, y, 0.58f},
                 kAlongForward);
            for (float side : {-1.0f, 1.0f}) {
                part(hero, side < 0.0f ? "WheelLeft" : "WheelRight", cylinder(0.15f, 0.05f, 10),
                     kDark, {0.25f * side, -0.22f, 0.2f}, {0.0f, 0.0f, 90.0f});
            }
            break;
    }
}

// The tests add up instead of excluding each other: tier 3 wears the band, the shoulders and the
// crown.
void HeroLook::trim(engine::Object& hero, size_t tier, Color color) {
    if (tier >= 1) {
        part(hero, "Band", cylinder(0.22f, 0.05f, 12), color, {0.0f, 0.0f, 0.0f});
    }
    if (tier >= 2) {
        for (float side : {-1.0f, 1.0f}) {
            part(hero, side < 0.0f ? "ShoulderLeft" : "ShoulderRight", cone(0.07f, 0.2f, 5), color,
                 {0.22f * side, 0.08f, 0.0f}, {0.0f, 0.0f, -35.0f * side});
        }
    }
    if (tier >= 3) {
        for (int point = 0; point < 5; ++point) {
            const float yaw = 72.0f * static_cast<float>(point);
            engine::Object& crown =
                part(hero, "Crown" + std::to_string(point), cone(0.035f, 0.12f, 4), color,
                     {0.0f, 0.0f, 0.0f}, {0.0f, yaw, 0.0f});
            // The spike is made at the origin and moved afterwards because its place depends on
            // its own rotation: the yaw swings the offset around the y axis, so the five stand 72
            // degrees apart on a circle of radius 0.11 at height 0.36.
            crown.setLocalPosition(crown.localRotation() * Vec3(0.0f, 0.36f, 0.11f));
        }
    }
}

void HeroLook::dressProjectile(engine::Object& projectile, WeaponClass classType, size_t tier) {
    const Color color = classColor(classType);
    // Tiers 0 to 3 give 1, 1.15, 1.3 and 1.45. The growth goes into the object's scale, so the
    // tiers share the cached mesh of their class.
    const float grow = 1.0f + 0.15f * static_cast<float>(tier);
    const Vec3 scale{grow, grow, grow};
    switch (classType) {
        case WeaponClass::Sword:
            part(projectile, "Shape", box({0.05f, 0.03f, 0.32f}), color, {}, {}, scale);
            break;
        case WeaponClass::Ice:
            part(projectile, "Shape", sphere(0.09f, 2, 4), color, {}, kAlongForward,
                 {grow, grow * 1.8f, grow});
            break;
        case WeaponClass::Firearm:
            part(projectile, "Shape", sphere(0.13f), kDark, {}, {}, scale);
            break;
        case WeaponClass::Electric:
            part(projectile, "Shape", sphere(0.08f, 2, 5), color, {}, {}, scale);
            break;
        case WeaponClass::Fire:
        case WeaponClass::Laser:  // a beam; no projectile is made for it
            part(projectile, "Shape", sphere(0.12f), color, {}, {}, scale);
            break;
    }
}

}  // namespace game
