// The board dressed for the difficulty at battle start: tile meshes and materials, the path and
// environment copies, the burning ground of Hell.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BattleSession.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/GameManager.h"
#include "game/board/BoardLayout.h"

namespace battle_test {
namespace {

// Starts battles under chosen difficulties and compares the live scene with the four dressings
// held by the game manager. The helpers gather the tile renderers, the placed copies and the
// template names, and both suites below build on them. The first suite expects the tiles, path,
// environment and burning ground of the difficulty it started. The second loads the scene itself
// instead of calling startBattle, so that it can record the tiles before the first frame and show
// that an unknown difficulty changes none of them.
class BoardDressing : public BattleSession {
protected:
    std::vector<engine::MeshRenderer*> tiles() {
        return component<game::GameManager>()
            .nodeTiles->getComponentsInChildren<engine::MeshRenderer>();
    }

    // Live top-level objects copied from the template named `name`.
    std::vector<engine::Object*> copiesNamed(const std::string& name) {
        // The pointers are borrowed from the scene, so use them before anything removes objects or
        // loads another scene.
        std::vector<engine::Object*> found;
        for (const auto& object : scene().objects()) {
            // A template bears the same name as its copies, so without the isTemplate check it
            // could be counted as one of them.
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

void expectPlacedAt(const engine::Object& copy, engine::Vec3 position) {
    EXPECT_FLOAT_EQ(copy.position().x, position.x) << copy.name();
    EXPECT_FLOAT_EQ(copy.position().y, position.y) << copy.name();
    EXPECT_FLOAT_EQ(copy.position().z, position.z) << copy.name();
    // Near zero EXPECT_FLOAT_EQ leaves almost no tolerance, so the copy must be practically
    // unrotated.
    EXPECT_FLOAT_EQ(engine::angleBetween(copy.rotation(), engine::identityRotation()), 0.0f)
        << copy.name();
}

TEST_F(BoardDressing, EachDifficultyDressesEveryTileAndPlacesItsPathAndEnvironment) {
    const char* difficulties[] = {"Easy", "Hard", "Hell", "Inf"};
    for (const char* difficulty : difficulties) {
        SCOPED_TRACE(difficulty);
        startBattle(difficulty);
        // Fetched after startBattle in every pass, so that nothing here points into the battle of
        // the previous pass.
        game::GameManager& manager = component<game::GameManager>();
        const std::map<std::string, const game::GameManager::Dressing*> byName = {
            {"Easy", &manager.easy},
            {"Hard", &manager.hard},
            {"Hell", &manager.hell},
            {"Inf", &manager.inf}};
        const game::GameManager::Dressing& dressing = *byName.at(difficulty);

        const std::vector<engine::MeshRenderer*> renderers = tiles();
        ASSERT_EQ(renderers.size(), game::BoardLayout::standard().nodes.size());
        EXPECT_EQ(manager.children.size(), renderers.size());
        int bright = 0;
        int dark = 0;
        for (engine::MeshRenderer* tile : renderers) {
            EXPECT_EQ(tile->mesh(), dressing.nodeMesh) << tile->object().name();
            // The tag decides which material is expected. A tile with neither tag lands in the
            // else branch and fails on its tag there.
            if (tile->object().tag() == "Bright Node") {
                ++bright;
                EXPECT_EQ(tile->sharedMaterial(), dressing.brightNode) << tile->object().name();
            } else {
                ++dark;
                EXPECT_EQ(tile->object().tag(), "Dark Node");
                EXPECT_EQ(tile->sharedMaterial(), dressing.darkNode) << tile->object().name();
            }
        }
        // Without both counts, one of the material checks above could pass by never having run.
        EXPECT_GT(bright, 0);
        EXPECT_GT(dark, 0);

        EXPECT_EQ(manager.burningGround->activeSelf(), std::string(difficulty) == "Hell");

        const std::string pathName = dressing.path->name();
        const std::string environmentName = dressing.environment->name();
        // For Hard, say, its own two names need one copy each, and the names of the other three
        // difficulties need none.
        for (const std::string& name : allTemplateNames()) {
            const std::vector<engine::Object*> copies = copiesNamed(name);
            if (name != pathName && name != environmentName) {
                EXPECT_TRUE(copies.empty()) << "another difficulty's " << name;
                continue;
            }
            // This has to stop the test, since the next lines read copies[0].
            ASSERT_EQ(copies.size(), 1u) << name;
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

TEST_P(UndressedBoard, KeepsThePlainTilesAndPlacesNoCopies) {
    // Both values are stored before the load, so they are in place when the scene comes up. With
    // an empty parameter this test stores no difficulty at all.
    run("set TutorialDone int 1");
    if (GetParam()) {
        run("set Difficulty string " + *GetParam());
    }
    run("load 1");
    // The addresses serve only for comparing identity and are never dereferenced. They are taken
    // before frames(1), so a mesh or material swapped during that frame shows up as a difference.
    std::vector<std::pair<const engine::Mesh*, const engine::Material*>> built;
    for (engine::MeshRenderer* tile : tiles()) {
        built.emplace_back(tile->mesh().get(), tile->sharedMaterial().get());
    }
    ASSERT_FALSE(built.empty());
    frames(1);

    const std::vector<engine::MeshRenderer*> renderers = tiles();
    // The loop pairs tiles by index, so it needs equal counts and the same tile order from both
    // calls to tiles().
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

// The cases are an unknown word, a known one in the wrong case, which shows that matching is
// case-sensitive, and no value.
INSTANTIATE_TEST_SUITE_P(Difficulties, UndressedBoard,
                         ::testing::Values(std::optional<std::string>("Xyz"),
                                           std::optional<std::string>("easy"),
                                           std::optional<std::string>()),
                         [](const auto& info) {
                             // The value becomes part of the test name, as in Stored_Xyz, so a new
                             // one may hold only letters, digits and underscores.
                             return info.param ? "Stored_" + *info.param
                                               : std::string("NoneStored");
                         });

}  // namespace
}  // namespace battle_test
