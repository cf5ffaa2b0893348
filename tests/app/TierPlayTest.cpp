// Higher-tier heroes in a real battle, through the driver: summoned, fighting the first wave,
// and their left-over effects cleared at the next countdown once the hero is gone.
#include <gtest/gtest.h>

#include <string>

#include "BattleSession.h"
#include "game/board/BuildManager.h"
#include "game/combat/HeroTiers.h"
#include "game/effects/SelfDestroy.h"

namespace battle_test {
namespace {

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
    EXPECT_TRUE(state["log"].empty()) << state["log"];
}

TEST_F(TierPlay, ASoldSuperHerosMissileGoesAtTheNextCountdown) {
    onlyTier(2);
    summonOn(17, 0);  // FIREARM: its missile and blast live at the top of the scene
    json state = dump();
    ASSERT_EQ(state["heroes"].size(), 1u);
    auto* hero = scene().findComponents<game::UnitSuper>().front();
    if (hero->classType != game::WeaponClass::Firearm) {
        GTEST_SKIP() << "the draw gave " << game::weaponClassName(hero->classType);
    }
    const engine::Ref<engine::Object> missile = hero->missile;
    const engine::Ref<engine::Object> blast = hero->missileExplosionEffect;
    ASSERT_TRUE(missile && blast);
    scene().remove(hero->object());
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
