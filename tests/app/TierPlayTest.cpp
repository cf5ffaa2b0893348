// Higher-tier heroes in a real battle, through the driver: summoned, fighting the first wave,
// and their left-over effects cleared at the next countdown once the hero is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "BattleSession.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/BuildManager.h"
#include "game/combat/HeroTiers.h"
#include "game/effects/SelfDestroy.h"

namespace battle_test {
namespace {

// The lowest and highest world height of the meshes drawn on `root` and its active descendants.
struct Heights {
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
};
void gatherHeights(const engine::Object& object, Heights& heights) {
    if (!object.activeSelf()) {
        return;
    }
    if (const auto* renderer = object.getComponent<engine::MeshRenderer>()) {
        const engine::Mat4 world = object.worldMatrix();
        for (const engine::Vec3& p : renderer->mesh()->positions()) {
            const float y = (world * engine::Vec4(p, 1.0f)).y;
            heights.low = std::min(heights.low, y);
            heights.high = std::max(heights.high, y);
        }
    }
    for (const engine::Object* child : object.children()) {
        gatherHeights(*child, heights);
    }
}
Heights heightsOf(const engine::Object& root) {
    Heights heights;
    gatherHeights(root, heights);
    return heights;
}

const engine::Object* descendant(const engine::Object& root, const std::string& name) {
    for (const engine::Object* child : root.children()) {
        if (child->name() == name) {
            return child;
        }
        if (const engine::Object* found = descendant(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

class TierPlay : public BattleSession {
protected:
    void SetUp() override {
        startBattle("Easy");
        frames(150);
        run("call GameManager.skipSlot");
        run("call CameraControl.SettingsCameraButton");  // the whole board in view
    }
    // Every summon draws `tier` (0 common ... 3 legendary).
    void onlyTier(int tier) {
        game::BuildManager& manager = *game::BuildManager::instance;
        manager.commonProbabililty = tier == 0 ? 1000 : 0;
        manager.rareProbabililty = tier == 1 ? 1000 : 0;
        manager.superProbability = tier == 2 ? 1000 : 0;
    }
    void summonOn(int node, int clock) {
        run("clock " + std::to_string(clock));
        run("tap " + std::to_string(node));
        run("call Node.BuildUnit");
        frames(6);
        run("tap " + std::to_string(node));
    }
};

TEST_F(TierPlay, EveryHigherTierFightsTheFirstWaveWithoutAFault) {
    for (int tier = 1; tier <= 3; ++tier) {
        SCOPED_TRACE(tier);
        onlyTier(tier);
        summonOn(15 + tier, 100 * tier);
    }
    json state = dump();
    ASSERT_EQ(state["heroes"].size(), 3u);
    EXPECT_EQ(state["heroes"][0]["name"].get<std::string>().back(), 'r');
    EXPECT_EQ(state["heroes"][1]["name"].get<std::string>().back(), 's');
    EXPECT_EQ(state["heroes"][2]["name"].get<std::string>().back(), 'l');
    const int found = framesUntil(
        [&] {
            for (const game::HeroBase* hero : scene().findComponents<game::HeroBase>()) {
                if (hero->target) {
                    return true;
                }
            }
            return false;
        },
        60 * 40);
    ASSERT_GT(found, 0) << "no enemy came within reach";
    frames(600);
    state = dump();
    // Nothing went wrong: the log holds only what the moments showed.
    for (const json& line : state["log"]) {
        EXPECT_EQ(line.get<std::string>().rfind("moment: ", 0), 0u) << line;
    }
}

// The legendary FIREARM hero's target marker lies on the road its target walks, not under it,
// and its shell comes down nose first.
TEST_F(TierPlay, TheLegendaryFirearmMarksItsTargetAboveTheRoadAndDropsItsShellNoseFirst) {
    onlyTier(3);
    summonOn(10, 0);  // the clock at 0 draws index 3: FIREARM
    ASSERT_EQ(dump()["heroes"][0]["name"], "unit3l");
    auto* hero = scene().findComponents<game::UnitLegendary>().front();
    ASSERT_GT(framesUntil([&] { return hero->_enemyLocationPoint->activeSelf(); }, 60 * 40), 0)
        << "no enemy came within reach";
    float roadTop = std::numeric_limits<float>::lowest();
    for (const auto& object : scene().objects()) {
        if (object->name().rfind("Road", 0) == 0 && object->activeInHierarchy()) {
            roadTop = std::max(roadTop, heightsOf(*object).high);
        }
    }
    ASSERT_GT(roadTop, -1.0f) << "the battle has no road";
    EXPECT_GT(heightsOf(*hero->_enemyLocationPoint).low, roadTop);

    const engine::Ref<engine::Object> shell = hero->_firearmBullet;
    ASSERT_GT(framesUntil([&] { return shell->activeSelf(); }, 60 * 5), 0);
    frames(10);  // falling
    ASSERT_TRUE(shell->activeSelf());
    const engine::Object* nose = descendant(*shell, "ShellNose");
    const engine::Object* body = descendant(*shell, "ShellBody");
    ASSERT_TRUE(nose != nullptr && body != nullptr);
    EXPECT_LT(nose->position().y, body->position().y - 0.3f) << "the shell falls on its side";
}

TEST_F(TierPlay, ASoldSuperHerosMissileGoesAtTheNextCountdown) {
    onlyTier(2);
    summonOn(17, 0);  // FIREARM: its missile and blast live at the top of the scene
    json state = dump();
    ASSERT_EQ(state["heroes"].size(), 1u);
    auto* hero = scene().findComponents<game::UnitSuper>().front();
    if (hero->entry.classType != game::WeaponClass::Firearm) {
        GTEST_SKIP() << "the draw gave " << game::weaponClassName(hero->entry.classType);
    }
    const engine::Ref<engine::Object> missile = hero->missile;
    const engine::Ref<engine::Object> blast = hero->missileExplosionEffect;
    ASSERT_TRUE(missile && blast);
    scene().remove(hero->object());
    game::PlayerStats::Lives = 1000;  // the first wave walks past a board with no hero
    frames(1);
    EXPECT_TRUE(missile && blast);  // left over while the wave runs
    // The first wave comes and goes; the countdown after it clears what its owner left.
    const int gone = framesUntil([&] { return !missile; }, 60 * 120);
    ASSERT_GT(gone, 60 * 10) << "cleared before the first wave ended";
    EXPECT_EQ(dump()["PlayerStats"]["Stage"], 1);  // at the countdown after wave 1
    EXPECT_FALSE(missile);
    EXPECT_FALSE(blast);
}

}  // namespace
}  // namespace battle_test
