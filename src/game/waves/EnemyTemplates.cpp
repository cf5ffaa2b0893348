/*
 * Builds dormant enemy objects from designs: a drawn body, a health bar, a collider and the
 * gameplay components, wired to one another. The constructor measures the interface widgets once,
 * and the bars made afterwards share that list. Mesh, material and bounding box are built when a
 * design id is first met and then cached under it, while speed, health and names are copied from
 * each design. The body, the collider and the bar's box are all placed from the same road height
 * and figure size, so those must change together.
 */
#include "game/waves/EnemyTemplates.h"

#include <algorithm>
#include <limits>

#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"
#include "game/waves/EndlessTables.h"
#include "game/waves/Enemy.h"
#include "game/waves/EnemyModel.h"
#include "game/waves/EnemyMovement.h"
#include "game/waves/HealthBarPlacement.h"

namespace game {

namespace {

// The road's top; enemies stand on it.
constexpr float kRoadTop = 0.07f;
// Room between an enemy's figure and the centre of its health bar, as the player sees them.
constexpr float kBarMargin = 0.2f;
// Screen pixels between the interface and a health bar kept clear of it.
constexpr float kRoomAroundCovers = 6.0f;

// Model names are tried before the primitives, and any name matching nothing ends as a sphere, so
// a mesh always comes back.
std::shared_ptr<const engine::Mesh> meshFor(const EnemyDesign& design) {
    const EnemyLook& look = design.look;
    // The material starts at the endless templates' plain shade, so the vertex colours are
    // lifted by its inverse to show the designer's colour as written.
    const engine::Color base = kUntintedEnemy;
    // If the base red were 0.5, a designed red of 0.4 would be stored as 0.8, which the material
    // brings back to 0.4. Alpha is not divided. The base channels must not be zero.
    const engine::Color color(look.color.r / base.r, look.color.g / base.g, look.color.b / base.b,
                              look.color.a);
    const float half = look.size * 0.5f;
    const std::string name = "enemy_" + design.id;
    const std::vector<std::string>& models = enemyModelNames();
    if (std::find(models.begin(), models.end(), look.mesh) != models.end()) {
        return makeEnemyModel(name, look, base);
    }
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

EnemyTemplates::EnemyTemplates(engine::Scene& scene, engine::Quat facing)
    : scene_(scene), facing_(facing) {
    auto covers = std::make_shared<std::vector<ScreenBox>>();
    for (const char* name : {"CounterBar", "cameraTextButton", "PauseButton"}) {
        const engine::Object* object = scene.find(name);
        const engine::Widget* widget =
            object != nullptr ? object->getComponent<engine::Widget>() : nullptr;
        if (widget != nullptr) {
            // Pixel y grows downwards, so the canvas minimum gives left and bottom, the maximum
            // right and top. Corners at pixels (100, 80) and (300, 20) become left 94, top 14,
            // right 306, bottom 86.
            const engine::Vec2 lowLeft = engine::canvasToPixel(widget->worldRect().min());
            const engine::Vec2 highRight = engine::canvasToPixel(widget->worldRect().max());
            covers->push_back({lowLeft.x - kRoomAroundCovers, highRight.y - kRoomAroundCovers,
                               highRight.x + kRoomAroundCovers, lowLeft.y + kRoomAroundCovers});
        }
    }
    // With no widget found covers_ stays null, which the placement reads as nothing covered.
    if (!covers->empty()) {
        covers_ = std::move(covers);
    }
}

// Only the id is the key, so the first design with an id decides the look for all later ones. The
// returned reference stays valid as kinds are added, because std::map does not move its elements.
const EnemyTemplates::Kind& EnemyTemplates::kind(const EnemyDesign& design) {
    auto found = kinds_.find(design.id);
    if (found == kinds_.end()) {
        Kind made{meshFor(design),
                  std::make_shared<engine::Material>("enemy_" + design.id, kUntintedEnemy)};
        // The box starts inside out so that the first vertex sets both corners. It has to be
        // lowest(), as min() for a float is the smallest positive value.
        made.boxMin = engine::Vec3(std::numeric_limits<float>::max());
        made.boxMax = engine::Vec3(std::numeric_limits<float>::lowest());
        for (const engine::Vec3& p : made.mesh->positions()) {
            made.boxMin = glm::min(made.boxMin, p);
            made.boxMax = glm::max(made.boxMax, p);
        }
        found = kinds_.emplace(design.id, std::move(made)).first;
    }
    return found->second;
}

engine::Ref<engine::Object> EnemyTemplates::make(const EnemyDesign& design) {
    const Kind& look = kind(design);
    engine::Object& root = scene_.createTemplate(design.name);
    root.setTag("Enemy");
    root.setRotation(facing_);

    engine::Object& body = scene_.createObject("Body", &root);
    // Lifts the figure's centre by half its size: at size 2 it sits at 1.07, and the collider of
    // radius 1 below reaches down to the road at 0.07.
    body.setLocalPosition({0.0f, kRoadTop + design.look.size * 0.5f, 0.0f});
    body.addComponent<engine::MeshRenderer>(look.mesh, look.material);

    engine::Object& bar = scene_.createObject("HealthBar", &root);
    bar.setLocalPosition({0.0f, kRoadTop + healthBarHeight(design.look), 0.0f});
    engine::Image& barImage = bar.addComponent<engine::Image>();
    barImage.setSize({1.0f, 0.14f});
    barImage.setColor(kFullBar);
    barImage.setRaycastTarget(false);
    HealthBarPlacement& placement = bar.addComponent<HealthBarPlacement>();
    // Moves the mesh's box from the body's space into the enemy's, where the placement expects it.
    // Adding the position is enough only while the body has no rotation or scale of its own.
    placement.boxMin = body.localPosition() + look.boxMin;
    placement.boxMax = body.localPosition() + look.boxMax;
    placement.margin = kBarMargin;
    placement.covers = covers_;
    // Must equal the room added to the covers in the constructor, since the placement takes it off
    // again when testing whether the figure shows.
    placement.coverRoom = kRoomAroundCovers;

    engine::SphereCollider& collider = root.addComponent<engine::SphereCollider>();
    collider.center = {0.0f, kRoadTop + design.look.size * 0.5f, 0.0f};
    collider.radius = design.look.size * 0.5f;

    Enemy& enemy = root.addComponent<Enemy>();
    enemy.speed = design.speed;
    enemy.startHealth = design.startHealth;
    enemy.DPSUnit = design.DPSUnit;
    enemy.name = design.name;
    enemy.nameKR = design.nameKR;
    enemy.healthBar = barImage;
    enemy.health = design.startHealth;
    enemy.enemyImage = design.image;

    EnemyMovement& movement = root.addComponent<EnemyMovement>();
    movement.isBoss = design.isBoss;
    movement.healthbar = bar;
    movement.speed = design.speed;
    return root;
}

// Keeps the order of the designs, so entry i of the result belongs to entry i of the list.
std::vector<engine::Ref<engine::Object>> EnemyTemplates::makeAll(
    const std::vector<EnemyDesign>& designs) {
    std::vector<engine::Ref<engine::Object>> templates;
    templates.reserve(designs.size());
    for (const EnemyDesign& design : designs) {
        templates.push_back(make(design));
    }
    return templates;
}

}  // namespace game
