// The board dressed for the difficulty at battle start: tile meshes and materials, the path and
// environment copies, the burning ground of Hell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BattleSession.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/GameManager.h"
#include "game/board/BoardLayout.h"
#include "game/board/BuildManager.h"

namespace battle_test {
namespace {

// Checks how the board is dressed by comparing live scene objects with the four dressings held by
// the game manager. Each test starts or loads a battle first, because the helpers read the manager
// and the scene of the battle then running. The difficulty tests go from the tiles to the
// top-level copies, while the road and colour tests read the templates and materials of all four
// themes within one Easy battle. The helpers tell copies from templates by name, parent and
// template flag, so the checks rest on copies keeping their template's name.
class BoardDressing : public BattleSession {
protected:
    std::vector<engine::MeshRenderer*> tiles() {
        return component<game::GameManager>()
            .nodeTiles->getComponentsInChildren<engine::MeshRenderer>();
    }

    // Live top-level objects copied from the template named `name`.
    std::vector<engine::Object*> copiesNamed(const std::string& name) {
        std::vector<engine::Object*> found;
        // A template carries the same name as its copies, so without the isTemplate test it would
        // be counted as one. The parent test keeps out a nested child that happens to share the
        // name.
        for (const auto& object : scene().objects()) {
            if (object->name() == name && object->parent() == nullptr && !object->isTemplate()) {
                found.push_back(object.get());
            }
        }
        return found;
    }

    // The names of the path and environment templates of every difficulty.
    std::vector<std::string> allTemplateNames() {
        game::GameManager& manager = component<game::GameManager>();
        std::vector<std::string> names;
        for (const game::GameManager::Dressing* dressing :
             {&manager.easy, &manager.hard, &manager.hell, &manager.inf}) {
            names.push_back(dressing->path->name());
            names.push_back(dressing->environment->name());
        }
        return names;
    }
};

// Position is compared per axis, and rotation as a single angle from identity, so a copy turned
// about any axis fails.
void expectPlacedAt(const engine::Object& copy, engine::Vec3 position) {
    EXPECT_FLOAT_EQ(copy.position().x, position.x) << copy.name();
    EXPECT_FLOAT_EQ(copy.position().y, position.y) << copy.name();
    EXPECT_FLOAT_EQ(copy.position().z, position.z) << copy.name();
    EXPECT_FLOAT_EQ(engine::angleBetween(copy.rotation(), engine::identityRotation()), 0.0f)
        << copy.name();
}

TEST_F(BoardDressing, EachDifficultyDressesEveryTileAndPlacesItsPathAndEnvironment) {
    const char* difficulties[] = {"Easy", "Hard", "Hell", "Inf"};
    for (const char* difficulty : difficulties) {
        SCOPED_TRACE(difficulty);
        startBattle(difficulty);
        game::GameManager& manager = component<game::GameManager>();
        const std::map<std::string, const game::GameManager::Dressing*> byName = {
            {"Easy", &manager.easy},
            {"Hard", &manager.hard},
            {"Hell", &manager.hell},
            {"Inf", &manager.inf}};
        const game::GameManager::Dressing& dressing = *byName.at(difficulty);

        const std::vector<engine::MeshRenderer*> renderers = tiles();
        ASSERT_EQ(renderers.size(), game::BoardLayout::standard().nodes.size());
        // UndressedBoard finds this list empty when no difficulty matches, so a full count here
        // shows that the dressing reached every tile.
        EXPECT_EQ(manager.children.size(), renderers.size());
        int bright = 0;
        int dark = 0;
        for (engine::MeshRenderer* tile : renderers) {
            EXPECT_EQ(tile->mesh(), dressing.nodeMesh) << tile->object().name();
            if (tile->object().tag() == "Bright Node") {
                ++bright;
                EXPECT_EQ(tile->sharedMaterial(), dressing.brightNode) << tile->object().name();
            } else {
                // Whatever is not tagged bright has to be tagged dark; a tile with a missing or
                // misspelt tag fails here instead of slipping through.
                ++dark;
                EXPECT_EQ(tile->object().tag(), "Dark Node");
                EXPECT_EQ(tile->sharedMaterial(), dressing.darkNode) << tile->object().name();
            }
        }
        // Without these two counts, a board tagged all in one shade would pass the loop above.
        EXPECT_GT(bright, 0);
        EXPECT_GT(dark, 0);

        // The std::string makes this a comparison of text; two char pointers would be compared by
        // address.
        EXPECT_EQ(manager.burningGround->activeSelf(), std::string(difficulty) == "Hell");

        const std::string pathName = dressing.path->name();
        const std::string environmentName = dressing.environment->name();
        // Walks the templates of all four themes, so a copy belonging to another difficulty is
        // caught as well as a missing one of its own.
        for (const std::string& name : allTemplateNames()) {
            const std::vector<engine::Object*> copies = copiesNamed(name);
            if (name != pathName && name != environmentName) {
                EXPECT_TRUE(copies.empty()) << "another difficulty's " << name;
                continue;
            }
            // Stops the test before copies[0] is read from an empty list, and also rejects a
            // dressing placed twice.
            ASSERT_EQ(copies.size(), 1u) << name;
            // The path lies 0.04 above the origin, where the environment is placed.
            expectPlacedAt(*copies[0],
                           name == pathName ? engine::Vec3(0.0f, 0.04f, 0.0f) : engine::Vec3(0.0f));
            EXPECT_EQ(copies[0]->childCount(),
                      (name == pathName ? *dressing.path : *dressing.environment).childCount());
        }
    }
}

// A difficulty that is none of the four leaves the board as it was built.
class UndressedBoard : public BoardDressing,
                       public ::testing::WithParamInterface<std::optional<std::string>> {};

// The stored values are set before the load so that the battle starts with them; an empty
// parameter leaves Difficulty unset. The value "easy" shows that the match is case-sensitive.
TEST_P(UndressedBoard, KeepsThePlainTilesAndPlacesNoCopies) {
    run("set TutorialDone int 1");
    if (GetParam()) {
        run("set Difficulty string " + *GetParam());
    }
    run("load 1");
    // Mesh and material pointers are taken after the load but before the first frame, so the
    // comparison below shows whether that frame swapped either of them.
    std::vector<std::pair<const engine::Mesh*, const engine::Material*>> built;
    for (engine::MeshRenderer* tile : tiles()) {
        built.emplace_back(tile->mesh().get(), tile->sharedMaterial().get());
    }
    ASSERT_FALSE(built.empty());
    frames(1);

    const std::vector<engine::MeshRenderer*> renderers = tiles();
    ASSERT_EQ(renderers.size(), built.size());
    for (size_t i = 0; i < renderers.size(); ++i) {
        EXPECT_EQ(renderers[i]->mesh().get(), built[i].first) << renderers[i]->object().name();
        EXPECT_EQ(renderers[i]->sharedMaterial().get(), built[i].second)
            << renderers[i]->object().name();
    }
    game::GameManager& manager = component<game::GameManager>();
    EXPECT_TRUE(manager.children.empty());
    EXPECT_FALSE(manager.burningGround->activeSelf());
    for (const std::string& name : allTemplateNames()) {
        EXPECT_TRUE(copiesNamed(name).empty()) << name;
    }
    // The counters start as for a finite difficulty other than Easy.
    const json stats = dump()["PlayerStats"];
    EXPECT_EQ(stats["Lives"], 10);
    EXPECT_EQ(stats["Diamond"], 2);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, UndressedBoard,
                         ::testing::Values(std::optional<std::string>("Xyz"),
                                           std::optional<std::string>("easy"),
                                           std::optional<std::string>()),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique: Stored_Xyz, Stored_easy and
                             // NoneStored.
                             return info.param ? "Stored_" + *info.param
                                               : std::string("NoneStored");
                         });

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

// The road's legs, as rectangles on the ground: where two overlapped at one height they would
// flicker in stripes; together they must still cover every point of the path.
TEST_F(BoardDressing, EachThemesRoadCoversThePathWithLegsThatNeverOverlap) {
    // Bounds along the ground axes only; height is left out.
    struct Footprint {
        float minX, maxX, minZ, maxZ;
    };
    const game::BoardLayout& board = game::BoardLayout::standard();
    startBattle("Easy");
    game::GameManager& manager = component<game::GameManager>();
    for (const game::GameManager::Dressing* dressing :
         {&manager.easy, &manager.hard, &manager.hell, &manager.inf}) {
        SCOPED_TRACE(dressing->path->name());
        std::vector<Footprint> legs;
        for (engine::MeshRenderer* leg :
             dressing->path->getComponentsInChildren<engine::MeshRenderer>(true)) {
            // The bounds start inside out, so the first vertex sets all four. With x values -1 and
            // 3, minX ends at -1 and maxX at 3.
            Footprint f{1e9f, -1e9f, 1e9f, -1e9f};
            for (const engine::Vec3 p : leg->mesh()->positions()) {
                // Only the leg's own offset is added, so the footprint holds for legs directly
                // under the path that are neither rotated nor scaled.
                const engine::Vec3 at = leg->object().localPosition() + p;
                f = {std::min(f.minX, at.x), std::max(f.maxX, at.x), std::min(f.minZ, at.z),
                     std::max(f.maxZ, at.z)};
            }
            legs.push_back(f);
        }
        // The spawn and n checkpoints make n + 1 points and so n stretches, with one leg for each.
        ASSERT_EQ(legs.size(), board.checkpoints.size());
        for (size_t a = 0; a < legs.size(); ++a) {
            for (size_t b = a + 1; b < legs.size(); ++b) {
                // Spans 0 to 4 and 3 to 6 give 4 - 3 = 1, an overlap; 0 to 4 and 4 to 8 give 0, a
                // shared edge, which is allowed. Legs collide only when both axes overlap by more
                // than the tolerance.
                const float overlapX =
                    std::min(legs[a].maxX, legs[b].maxX) - std::max(legs[a].minX, legs[b].minX);
                const float overlapZ =
                    std::min(legs[a].maxZ, legs[b].maxZ) - std::max(legs[a].minZ, legs[b].minZ);
                EXPECT_FALSE(overlapX > 1e-3f && overlapZ > 1e-3f) << "legs " << a << " and " << b;
            }
        }
        std::vector<engine::Vec3> points = {board.spawn};
        points.insert(points.end(), board.checkpoints.begin(), board.checkpoints.end());
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            // An eighth is exact in binary, so t lands on 1 and both ends of the stretch are among
            // its nine samples. A step of 0.1 would drift and could miss the end.
            for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
                const engine::Vec3 p = points[i] + (points[i + 1] - points[i]) * t;
                bool covered = false;
                for (const Footprint& f : legs) {
                    covered = covered || (p.x >= f.minX - 1e-3f && p.x <= f.maxX + 1e-3f &&
                                          p.z >= f.minZ - 1e-3f && p.z <= f.maxZ + 1e-3f);
                }
                EXPECT_TRUE(covered) << "the road has a gap at " << p.x << ", " << p.z;
            }
        }
    }
}

// A selected tile stands out from both of its theme's tile colours in every difficulty: some
// channel of its tint differs from each by a third of the scale.
TEST_F(BoardDressing, TheSelectedTileStandsOutInEveryTheme) {
    startBattle("Easy");
    game::GameManager& manager = component<game::GameManager>();
    const engine::Color selected = game::BuildManager::instance->touchColor;
    // The largest difference in any one channel, alpha ignored. For (1, 0.5, 0) and (0.8, 0.5,
    // 0.4) the differences are 0.2, 0 and 0.4, so the result is 0.4, which passes the 0.33 limit.
    const auto apart = [](engine::Color a, engine::Color b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    };
    const std::pair<const char*, const game::GameManager::Dressing*> themes[] = {
        {"Easy", &manager.easy},
        {"Hard", &manager.hard},
        {"Hell", &manager.hell},
        {"Inf", &manager.inf}};
    for (const auto& [name, dressing] : themes) {
        SCOPED_TRACE(name);
        EXPECT_GE(apart(selected, dressing->brightNode->color()), 0.33f);
        EXPECT_GE(apart(selected, dressing->darkNode->color()), 0.33f);
    }
}

}  // namespace
}  // namespace battle_test
