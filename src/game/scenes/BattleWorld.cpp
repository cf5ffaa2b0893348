/*
 * Fills the scene with the camera rig, the sun, the node tiles and the decorations, and prepares
 * the looks the battle can switch between. Everything is placed from the standard BoardLayout, so
 * tiles and road agree on positions. One Theme row per difficulty goes through dressing(), which
 * makes the node materials itself and calls the two template helpers for the road and the
 * surroundings. The tiles start with a plain grey look; the dressings are returned in BattleWorld
 * and not applied here. The raw pointers in the result refer to objects created in the scene.
 */
#include "game/scenes/BattleWorld.h"

#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/board/BoardLayout.h"
#include "game/effects/CameraFraming.h"
#include "game/scenes/SceneParts.h"

namespace game {

namespace {

using engine::Color;
using engine::Mesh;
using engine::Vec3;

// One difficulty's look. The name is more than a label: it becomes part of the object and material
// names, and environmentTemplate() compares it to choose the prop shape, so a renamed theme falls
// through to the orb.
struct Theme {
    const char* name;
    std::shared_ptr<const Mesh> tile;
    Color bright;
    Color dark;
    Color path;
    Color ground;
    Color prop;
};

// The road the enemies walk: one flat slab per leg between consecutive points. A leg covers the
// square at its start and stops short of the one at its end, which the next leg covers, so that
// no two slabs share ground: overlapping at one height, they would flicker in stripes.
engine::Ref<engine::Object> pathTemplate(engine::Scene& scene, const Theme& theme,
                                         const BoardLayout& board) {
    constexpr float kWidth = 1.4f;
    engine::Object& root = scene.createTemplate(std::string(theme.name) + "Path");
    auto material =
        std::make_shared<engine::Material>(std::string(theme.name) + "Road", theme.path);
    // Worked example for a first leg from x = 0 to x = 10: its slab is 10 long and centred on 4.3,
    // so it covers -0.7 to 9.3, and the next leg begins at 9.3. If the leg is also the last, it is
    // 11.4 long, centred on 5, and covers -0.7 to 10.7, the end square included.
    Vec3 from = board.spawn;
    for (size_t i = 0; i < board.checkpoints.size(); ++i) {
        const Vec3 to = board.checkpoints[i];
        const bool last = i + 1 == board.checkpoints.size();
        const float length = glm::length(to - from);
        // Two equal points in a row would divide by zero and spread NaN into the slab's size and
        // place; a zero direction gives a slab without area instead.
        const Vec3 along = length > 0.0f ? (to - from) / length : Vec3(0.0f);
        // Swapping x and z gives the direction across the leg, and the absolute value keeps the
        // extent positive on legs that run backwards. The slab is never rotated, so this holds for
        // legs parallel to the x or z axis.
        const Vec3 across = glm::abs(Vec3(along.z, 0.0f, along.x));
        const float size = last ? length + kWidth : length;
        const Vec3 extent = glm::abs(along) * size + across * kWidth;
        const Vec3 middle = (from + to) * 0.5f - (last ? Vec3(0.0f) : along * (kWidth * 0.5f));
        auto slab = Mesh::box("roadSlab", {extent.x, 0.06f, extent.z});
        engine::Object& leg = scene.createObject("Road" + std::to_string(i), &root);
        leg.addComponent<engine::MeshRenderer>(slab, material);
        leg.setLocalPosition(middle);
        from = to;
    }
    return root;
}

// Ground under the board and a ring of props around it, in the difficulty's colours.
engine::Ref<engine::Object> environmentTemplate(engine::Scene& scene, const Theme& theme) {
    engine::Object& root = scene.createTemplate(std::string(theme.name) + "Environment");
    meshObject(scene, "Ground", &root, Mesh::box("ground", {52.0f, 0.2f, 36.0f}), theme.ground,
               {16.5f, -0.12f, 1.0f});
    // The name is wrapped in a std::string so that the text is compared and not the pointer. The
    // one mesh chosen is shared by both rows of props.
    const auto prop = std::string(theme.name) == "Easy"   ? Mesh::cone("tree", 0.7f, 2.2f, 7)
                      : std::string(theme.name) == "Hard" ? Mesh::box("tower", {1.0f, 2.4f, 1.0f})
                      : std::string(theme.name) == "Hell" ? Mesh::cone("spire", 0.6f, 2.6f, 5)
                                                          : Mesh::sphere("orb", 0.6f, 4, 8);
    // Twelve props a side, from x = 1.5 to 32.3 on the left. The right row is shifted by 1.4, half
    // the spacing, so the two rows are staggered.
    for (int i = 0; i < 12; ++i) {
        const float x = 1.5f + static_cast<float>(i) * 2.8f;
        meshObject(scene, "PropLeft" + std::to_string(i), &root, prop, theme.prop,
                   {x, 1.0f, -5.6f});
        meshObject(scene, "PropRight" + std::to_string(i), &root, prop, theme.prop,
                   {x + 1.4f, 1.0f, 7.2f});
    }
    return root;
}

// Turns one theme into the set the battle controller takes. Each material is made once per theme,
// for example brightEasyNode and darkEasyNode, to be shared by the nodes that wear it, and the
// tile mesh is passed on by pointer rather than copied.
GameManager::Dressing dressing(engine::Scene& scene, const Theme& theme, const BoardLayout& board) {
    GameManager::Dressing result;
    result.nodeMesh = theme.tile;
    result.brightNode = std::make_shared<engine::Material>(
        std::string("bright") + theme.name + "Node", theme.bright);
    result.darkNode =
        std::make_shared<engine::Material>(std::string("dark") + theme.name + "Node", theme.dark);
    result.path = pathTemplate(scene, theme, board);
    result.environment = environmentTemplate(scene, theme);
    return result;
}

}  // namespace

BattleWorld BattleWorld::build(engine::Scene& scene) {
    const BoardLayout& board = BoardLayout::standard();
    BattleWorld world;

    engine::Object& rig = scene.createObject("CameraRig");
    rig.setPosition({6.27f, 15.03f, 0.7f});
    engine::Object& cameraObject = scene.createObject("Main Camera", &rig);
    cameraObject.setTag("MainCamera");
    CameraFraming& framing = cameraObject.addComponent<CameraFraming>();
    // The layout's values have to be in place before frame() is called. The Camera component is
    // added only after that call, so the first framing runs while this object has no camera yet.
    framing.lowPitch = board.cameraLowPitch;
    framing.highPitch = board.cameraHighPitch;
    framing.highFieldOfView = board.cameraHighFieldOfView;
    framing.frame();
    engine::Camera& camera = cameraObject.addComponent<engine::Camera>();
    camera.setFieldOfView(60.0f);
    camera.setBackgroundColor(Color(0.05f, 0.07f, 0.1f));

    engine::Object& sun = scene.createObject("Directional Light");
    sun.setRotation(engine::fromEulerDegrees({55.0f, -30.0f, 0.0f}));
    sun.addComponent<engine::Light>().setIntensity(1.0f);
    world.cameraRig = &rig;
    world.sun = &sun;

    const float size = board.nodeSize;
    // The colours follow the order of Theme's fields: bright, dark, path, ground, prop. The
    // cylinder tiles take a radius, not a width: with a node size of 2 the six-sided one has
    // radius 1.12, so it is 2.24 from corner to corner. The tallest tile is 0.3 high, which is
    // also the collider height buildBoard() uses; a taller tile needs that constant raised too.
    const Theme themes[] = {
        {"Easy", Mesh::box("grassTile", {size, 0.22f, size}), Color(0.55f, 0.8f, 0.38f),
         Color(0.36f, 0.62f, 0.27f), Color(0.82f, 0.7f, 0.5f), Color(0.25f, 0.45f, 0.2f),
         Color(0.2f, 0.55f, 0.25f)},
        {"Hard", Mesh::box("castleTile", {size, 0.3f, size}), Color(0.72f, 0.72f, 0.76f),
         Color(0.48f, 0.49f, 0.55f), Color(0.55f, 0.42f, 0.32f), Color(0.3f, 0.3f, 0.34f),
         Color(0.6f, 0.58f, 0.55f)},
        {"Hell", Mesh::cylinder("hellTile", size * 0.56f, 0.28f, 6), Color(0.55f, 0.2f, 0.16f),
         Color(0.3f, 0.1f, 0.1f), Color(0.46f, 0.4f, 0.38f), Color(0.12f, 0.05f, 0.05f),
         Color(0.9f, 0.35f, 0.1f)},
        {"Inf", Mesh::cylinder("infTile", size * 0.55f, 0.26f, 8), Color(0.45f, 0.5f, 0.95f),
         Color(0.27f, 0.25f, 0.6f), Color(0.35f, 0.85f, 0.9f), Color(0.08f, 0.08f, 0.2f),
         Color(0.7f, 0.5f, 1.0f)},
    };
    // The rows are picked by position, so reordering the table would give a difficulty another
    // one's look.
    world.easy = dressing(scene, themes[0], board);
    world.hard = dressing(scene, themes[1], board);
    world.hell = dressing(scene, themes[2], board);
    world.inf = dressing(scene, themes[3], board);

    engine::Object& tiles = scene.createObject("NodeTiles");
    auto plainTile = Mesh::box("tile", {size, 0.22f, size});
    auto plainMaterial = std::make_shared<engine::Material>("tile", Color(0.6f, 0.6f, 0.6f));
    // Tiles are created in layout order, and the number in the name, the position and the bright
    // or dark tag all come from the same index i.
    for (size_t i = 0; i < board.nodes.size(); ++i) {
        engine::Object& tile = scene.createObject("Node" + std::to_string(i), &tiles);
        tile.setTag(board.isBright(i) ? "Bright Node" : "Dark Node");
        tile.setLocalPosition(board.nodes[i]);
        tile.addComponent<engine::MeshRenderer>(plainTile, plainMaterial);
    }
    world.nodeTiles = &tiles;

    // Makes a thin, translucent slab and leaves it inactive until it is wanted. It spans y = -0.02
    // to 0, right on top of the environment's ground, whose upper face is at -0.02. Returning the
    // address is sound because the object belongs to the scene, not to the lambda.
    auto glow = [&](const char* name, Color color) {
        engine::Object& object =
            meshObject(scene, name, nullptr, Mesh::box(name, {36.0f, 0.02f, 12.0f}), color,
                       {16.5f, -0.01f, 0.8f});
        object.setActive(false);
        return &object;
    };
    world.easyGlowingGround = glow("EasyGlowingGround", Color(0.5f, 0.9f, 0.4f, 0.3f));
    world.hardGlowingGround = glow("HardGlowingGround", Color(0.7f, 0.7f, 0.9f, 0.3f));
    world.hellGlowingGround = glow("HellGlowingGround", Color(1.0f, 0.3f, 0.1f, 0.3f));
    engine::Object& burning = scene.createObject("BurningGround");
    burning.setPosition({16.5f, 0.2f, 0.8f});
    engine::ParticleEffect& embers = burning.addComponent<engine::ParticleEffect>();
    // With play-on-enable and looping set, activating the object is enough to start the embers and
    // keep them going.
    embers.setPlayOnEnable(true);
    embers.setLoop(true);
    embers.setColor(Color(1.0f, 0.45f, 0.1f));
    burning.setActive(false);
    world.burningGround = &burning;
    return world;
}

}  // namespace game
