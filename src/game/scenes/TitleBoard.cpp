/*
 * Builds the scenery behind the title menus from the standard board layout: camera and sun first,
 * then ground, road, node tiles, guards, towers and torches. The layout supplies the road points,
 * node positions and tile size, while the other measures are fixed here. The tiles are left plain
 * but tagged bright or dark, and their parent, the castle mesh and the two node materials go to
 * the title manager for restyling them.
 */
#include "game/scenes/TitleBoard.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/board/BoardLayout.h"
#include "game/combat/HeroLook.h"
#include "game/scenes/SceneParts.h"

namespace game {

namespace {

using engine::Color;
using engine::Mesh;
using engine::Vec3;

void road(engine::Scene& scene, const BoardLayout& board) {
    engine::Object& root = scene.createObject("TitleRoad");
    auto material = std::make_shared<engine::Material>("titleRoad", Color(0.55f, 0.44f, 0.34f));
    Vec3 from = board.spawn;
    for (size_t i = 0; i < board.checkpoints.size(); ++i) {
        const Vec3 to = board.checkpoints[i];
        const Vec3 span = glm::abs(to - from);
        engine::Object& leg = scene.createObject("RoadLeg" + std::to_string(i), &root);
        leg.addComponent<engine::MeshRenderer>(
            Mesh::box("titleRoadSlab", {span.x + 1.4f, 0.06f, span.z + 1.4f}), material);
        leg.setLocalPosition((from + to) * 0.5f);
        from = to;
    }
}

void torch(engine::Scene& scene, const std::string& name, Vec3 at, Color flame) {
    meshObject(scene, name + "Post", nullptr, Mesh::cylinder("torchPost", 0.12f, 1.6f, 6),
               Color(0.35f, 0.25f, 0.18f), at + Vec3(0.0f, 0.8f, 0.0f));
    engine::Object& fire = scene.createObject(name, nullptr);
    // The post is 1.6 tall and centred at 0.8, so it stands on the given point and the flame sits
    // 0.15 above its top.
    fire.setPosition(at + Vec3(0.0f, 1.75f, 0.0f));
    engine::Light& light = fire.addComponent<engine::Light>();
    light.setKind(engine::LightKind::Point);
    light.setColor(flame);
    light.setIntensity(1.6f);
    light.setRange(9.0f);
    engine::ParticleEffect& sparks = fire.addComponent<engine::ParticleEffect>();
    sparks.setLoop(true);
    sparks.setPlayOnEnable(true);
    sparks.setColor(flame);
    fire.setLocalScale(Vec3(0.5f));
}

}  // namespace

void buildTitleBoard(engine::Scene& scene, TitleSceneManager& manager) {
    const BoardLayout& board = BoardLayout::standard();

    // The camera stands past the end of the road and looks back along the board, low and slanted.
    engine::Object& cameraObject = scene.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.setPosition({-6.5f, 15.5f, 0.9f});
    cameraObject.setRotation(engine::fromEulerDegrees({47.0f, 90.0f, 0.0f}));
    engine::Camera& camera = cameraObject.addComponent<engine::Camera>();
    camera.setFieldOfView(58.0f);
    camera.setBackgroundColor(Color(0.03f, 0.04f, 0.09f));

    engine::Object& sun = scene.createObject("Directional Light");
    sun.setRotation(engine::fromEulerDegrees({50.0f, 60.0f, 0.0f}));
    engine::Light& sunLight = sun.addComponent<engine::Light>();
    sunLight.setIntensity(0.9f);
    sunLight.setColor(Color(1.0f, 0.9f, 0.75f));

    // The slab's top lies at -0.12 + 0.1 = -0.02, just under height zero, so it does not share a
    // plane with things placed there.
    meshObject(scene, "TitleGround", nullptr, Mesh::box("titleGround", {60.0f, 0.2f, 40.0f}),
               Color(0.22f, 0.34f, 0.2f), {16.5f, -0.12f, 1.0f});
    road(scene, board);

    engine::Object& nodes = scene.createObject("TitleNodes");
    auto plain = Mesh::box("titlePlainTile", {board.nodeSize, 0.22f, board.nodeSize});
    auto plainMaterial = std::make_shared<engine::Material>("titlePlain", Color(0.6f, 0.6f, 0.6f));
    for (size_t i = 0; i < board.nodes.size(); ++i) {
        engine::Object& tile = scene.createObject("TitleNode" + std::to_string(i), &nodes);
        // Bright and dark tiles look the same at this stage; the tag is what tells them apart.
        tile.setTag(board.isBright(i) ? "Bright Node" : "Dark Node");
        tile.setLocalPosition(board.nodes[i]);
        tile.addComponent<engine::MeshRenderer>(plain, plainMaterial);
    }
    manager.nodes = nodes;
    manager.castleNodeMesh = Mesh::box("titleCastleTile", {board.nodeSize, 0.34f, board.nodeSize});
    manager.brightNodeMat =
        std::make_shared<engine::Material>("titleBrightNode", Color(0.78f, 0.76f, 0.72f));
    manager.darkNodeMat =
        std::make_shared<engine::Material>("titleDarkNode", Color(0.45f, 0.45f, 0.52f));

    // A hero of each tier keeps watch on the board.
    HeroLook look(scene);
    const struct {
        size_t node;
        WeaponClass weapon;
        size_t tier;
    } guards[] = {{1, WeaponClass::Fire, 3},     {6, WeaponClass::Ice, 2},
                  {9, WeaponClass::Sword, 1},    {14, WeaponClass::Laser, 0},
                  {3, WeaponClass::Electric, 1}, {12, WeaponClass::Firearm, 2}};
    for (const auto& guard : guards) {
        // A layout with fewer nodes drops the guards it has no place for; with 12 nodes those at
        // 12 and 14 are left out.
        if (guard.node >= board.nodes.size()) {
            continue;
        }
        engine::Object& hero = scene.createObject("TitleGuard" + std::to_string(guard.node));
        // The lift of 0.17 is half the height of the 0.34 castle tile, not of the 0.22 plain tile,
        // so change it together with castleNodeMesh.
        hero.setPosition(board.nodes[guard.node] + Vec3(0.0f, 0.17f, 0.0f));
        hero.setRotation(engine::fromEulerDegrees({0.0f, 90.0f, 0.0f}));
        hero.setLocalScale(Vec3(1.5f));
        look.dressHero(hero, guard.weapon, guard.tier);
    }

    // Castle towers along both sides, torches between them.
    auto tower = Mesh::box("titleTower", {1.2f, 3.0f, 1.2f});
    auto roof = Mesh::cone("titleTowerRoof", 1.0f, 1.4f, 6);
    for (int i = 0; i < 7; ++i) {
        // The pairs stand at x = 2, 7 and so on up to 32. A tower 3 tall is centred at 1.5, and
        // its roof, 1.4 tall, at 3 + 0.7 = 3.7, so the roof rests on the tower.
        const float x = 2.0f + static_cast<float>(i) * 5.0f;
        for (const float z : {-6.4f, 8.2f}) {
            const std::string side = z < 0.0f ? "Left" : "Right";
            meshObject(scene, "Tower" + side + std::to_string(i), nullptr, tower,
                       Color(0.62f, 0.6f, 0.58f), {x, 1.5f, z});
            meshObject(scene, "TowerRoof" + side + std::to_string(i), nullptr, roof,
                       Color(0.62f, 0.18f, 0.16f), {x, 3.7f, z});
        }
    }
    torch(scene, "TorchNear", {2.5f, 0.0f, -4.6f}, Color(1.0f, 0.62f, 0.25f));
    torch(scene, "TorchFar", {2.5f, 0.0f, 6.4f}, Color(1.0f, 0.62f, 0.25f));
    torch(scene, "TorchMiddle", {14.0f, 0.0f, 1.2f}, Color(0.5f, 0.7f, 1.0f));
}

}  // namespace game
