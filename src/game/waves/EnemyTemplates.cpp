#include "game/waves/EnemyTemplates.h"

#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/waves/EndlessTables.h"
#include "game/waves/Enemy.h"
#include "game/waves/EnemyMovement.h"

namespace game {

namespace {

// The road's top; enemies stand on it.
constexpr float kRoadTop = 0.07f;

std::shared_ptr<const engine::Mesh> meshFor(const EnemySpec& spec) {
    const EnemyLook& look = spec.look;
    // The material starts at the endless templates' plain shade, so the vertex colours are
    // lifted by its inverse to show the designer's colour as written.
    const engine::Color base = kUntintedEnemy;
    const engine::Color color(look.color.r / base.r, look.color.g / base.g, look.color.b / base.b,
                              look.color.a);
    const float half = look.size * 0.5f;
    const std::string name = "enemy_" + spec.id;
    if (look.mesh == "box") {
        return engine::Mesh::box(name, {look.size, look.size, look.size}, color);
    }
    if (look.mesh == "cone") {
        return engine::Mesh::cone(name, half, look.size, 10, color);
    }
    if (look.mesh == "cylinder") {
        return engine::Mesh::cylinder(name, half, look.size, 10, color);
    }
    return engine::Mesh::sphere(name, half, 6, 10, color);
}

}  // namespace

const EnemyTemplates::Kind& EnemyTemplates::kind(const EnemySpec& spec) {
    auto found = kinds_.find(spec.id);
    if (found == kinds_.end()) {
        Kind made{meshFor(spec),
                  std::make_shared<engine::Material>("enemy_" + spec.id, kUntintedEnemy)};
        found = kinds_.emplace(spec.id, std::move(made)).first;
    }
    return found->second;
}

engine::Ref<engine::Object> EnemyTemplates::make(const EnemySpec& spec) {
    const Kind& look = kind(spec);
    engine::Object& root = scene_.createTemplate(spec.name);
    root.setTag("Enemy");
    root.setRotation(facing_);

    engine::Object& body = scene_.createObject("Body", &root);
    body.setLocalPosition({0.0f, kRoadTop + spec.look.size * 0.5f, 0.0f});
    body.addComponent<engine::MeshRenderer>(look.mesh, look.material);

    engine::Object& bar = scene_.createObject("HealthBar", &root);
    bar.setLocalPosition({0.0f, kRoadTop + healthBarHeight(spec.look), 0.0f});
    engine::Image& barImage = bar.addComponent<engine::Image>();
    barImage.setSize({1.0f, 0.14f});
    barImage.setColor(kFullBar);
    barImage.setRaycastTarget(false);

    engine::SphereCollider& collider = root.addComponent<engine::SphereCollider>();
    collider.center = {0.0f, kRoadTop + spec.look.size * 0.5f, 0.0f};
    collider.radius = spec.look.size * 0.5f;

    Enemy& enemy = root.addComponent<Enemy>();
    enemy.speed = spec.speed;
    enemy.startHealth = spec.startHealth;
    enemy.DPSUnit = spec.DPSUnit;
    enemy.name = spec.name;
    enemy.nameKR = spec.nameKR;
    enemy.healthBar = barImage;
    enemy.health = spec.startHealth;
    enemy.enemyImage = spec.image;

    EnemyMovement& movement = root.addComponent<EnemyMovement>();
    movement.isBoss = spec.isBoss;
    movement.healthbar = bar;
    movement.speed = spec.speed;
    return root;
}

std::vector<engine::Ref<engine::Object>> EnemyTemplates::makeAll(
    const std::vector<EnemySpec>& specs) {
    std::vector<engine::Ref<engine::Object>> templates;
    templates.reserve(specs.size());
    for (const EnemySpec& spec : specs) {
        templates.push_back(make(spec));
    }
    return templates;
}

}  // namespace game
