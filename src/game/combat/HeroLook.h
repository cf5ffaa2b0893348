#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/state/WeaponClass.h"

namespace game {

/// The low-poly look of heroes and their projectiles, built from generated meshes. The weapon
/// class shows as the silhouette of what the hero holds (a blade, a flame, a crystal, a coil, a
/// barrel with a lens, a cannon), the tier as its colour (common grey, rare
/// blue, super purple, legendary gold, the colours of the slot machine), carried by the body, a
/// base with a glow under it and the trim. Meshes and materials are shared between all heroes.
class HeroLook {
public:
    /// The hero's model is drawn this much larger than its parts are given below, and raised so
    /// that its plinth still stands on the tile.
    static constexpr float kModelScale = 1.4f;
    static constexpr engine::Vec3 kModelLift{0.0f, 0.45f * (kModelScale - 1.0f), 0.0f};
    /// Where the muzzle sits on every hero, in the hero's own space (forward is +z).
    static constexpr engine::Vec3 kMuzzle{0.0f, kModelLift.y + 0.05f * kModelScale,
                                          0.62f * kModelScale};

    explicit HeroLook(engine::Scene& scene) : scene_(scene) {}

    static engine::Color tierColor(size_t tier);
    static engine::Color classColor(WeaponClass classType);

    /// The simple shapes of the tiers' attack objects.
    enum class Shape { Blade, Wing, Ball, Block, Bomb, Missile, Shell, Marker, Orb };

    /// Adds the tier's base and glow, and the body, the weapon (unless the hero holds it in a
    /// head of its own) and the tier's trim under a "Model" child of a hero object; returns the
    /// model, which the hero's animators move.
    engine::Object& dressHero(engine::Object& hero, WeaponClass classType, size_t tier,
                              bool holdsWeapon = true);
    /// The turning head of a LASER hero: housing, barrel and lens (two of each from super on).
    engine::Object& dressLaserHead(engine::Object& head, size_t tier);
    /// One shape under `parent`, `size` times its own size; returns it.
    engine::Object& dressShape(engine::Object& parent, Shape shape, engine::Color color,
                               float size = 1.0f);
    /// Adds the small mesh of a projectile of this class and tier.
    void dressProjectile(engine::Object& projectile, WeaponClass classType, size_t tier);

private:
    engine::Object& part(engine::Object& parent, const std::string& name,
                         std::shared_ptr<const engine::Mesh> mesh, engine::Color color,
                         engine::Vec3 position, engine::Vec3 eulerDegrees = {0.0f, 0.0f, 0.0f},
                         engine::Vec3 scale = {1.0f, 1.0f, 1.0f});
    std::shared_ptr<engine::Material> material(engine::Color color);
    std::shared_ptr<const engine::Mesh> cylinder(float radius, float height, int segments = 10);
    std::shared_ptr<const engine::Mesh> cone(float radius, float height, int segments = 8);
    std::shared_ptr<const engine::Mesh> sphere(float radius, int rings = 4, int segments = 8);
    std::shared_ptr<const engine::Mesh> box(engine::Vec3 size);
    std::shared_ptr<const engine::Mesh> cached(
        const std::string& key, const std::function<std::shared_ptr<const engine::Mesh>()>& make);

    void weapon(engine::Object& hero, WeaponClass classType, engine::Color color);
    void trim(engine::Object& hero, size_t tier, engine::Color color);

    engine::Scene& scene_;
    std::map<std::string, std::shared_ptr<const engine::Mesh>> meshes_;
    std::map<std::string, std::shared_ptr<engine::Material>> materials_;
};

}  // namespace game
