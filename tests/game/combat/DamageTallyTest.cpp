// The battle's damage tally: every hit counts for the hero that dealt it, by name, also when it
// lands after the hero left the board, and only the health an enemy actually lost counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CombatBench.h"
#include "game/combat/EnemyHit.h"
#include "game/state/DamageTally.h"
#include "game/state/HeroTier.h"

namespace game::combat_test {
namespace {

class DamageTallyTest : public CombatTest {
protected:
    DamageTallyTest() { DamageTally::reset(); }
    ~DamageTallyTest() override { DamageTally::reset(); }

    // The hero's figure, or -1 when the tally does not know the name.
    static double tallyOf(const std::string& hero) {
        const auto found = DamageTally::byHero().find(hero);
        return found == DamageTally::byHero().end() ? -1.0 : found->second;
    }
    static double lost(const Enemy& enemy) {
        return static_cast<double>(enemy.startHealth) -
               static_cast<double>(std::max(enemy.health, 0.0f));
    }

    // Runs frames one at a time until the scene holds a live component of class T.
    template <class T>
    T* framesUntilThereIs(int limit) {
        for (int n = 0; n < limit; ++n) {
            frames(1);
            if (const auto found = scene().findComponents<T>(); !found.empty()) {
                return found.front();
            }
        }
        return nullptr;
    }
};

TEST_F(DamageTallyTest, TwoHeroesEachCountWhatTheirOwnBeamOrProjectilesTook) {
    // Far apart, so each fights only its own enemy.
    const engine::Vec3 beamSpot = kHeroSpot;
    const engine::Vec3 shotSpot = kHeroSpot + engine::Vec3(40.0f, 0.0f, 0.0f);
    placeHero(0, kLaser, beamSpot);
    placeHero(0, kFire, shotSpot);
    Enemy& lit = addEnemy(beamSpot + engine::Vec3(2.0f, 0.0f, 0.0f), "Lit");
    Enemy& shot = addEnemy(shotSpot + engine::Vec3(2.0f, 0.0f, 0.0f), "Shot");
    frames(150);

    const std::string beamHero = heroName(static_cast<int>(kLaser), HeroTier::Common);
    const std::string shotHero = heroName(static_cast<int>(kFire), HeroTier::Common);
    EXPECT_GT(lost(lit), 50.0);  // more than two seconds of a 50-a-second beam
    EXPECT_GE(lost(shot), 100.0);
    EXPECT_EQ(tallyOf(beamHero), lost(lit));
    EXPECT_EQ(tallyOf(shotHero), lost(shot));
    EXPECT_EQ(DamageTally::byHero().size(), 2u);
    EXPECT_EQ(DamageTally::total(), lost(lit) + lost(shot));
    expectNoFaults();
}

TEST_F(DamageTallyTest, HitsThatLandAfterTheirHeroWasMergedAwayCountForThatHero) {
    // A common projectile still in flight, slowed down so it lands well after its hero is gone.
    CommonHero& shooter = placeHero(0, kFire);
    Enemy& target = addEnemy(kHeroSpot + engine::Vec3(4.0f, 0.0f, 0.0f), "Target");
    Bullet* bullet = framesUntilThereIs<Bullet>(120);
    ASSERT_NE(bullet, nullptr);
    bullet->speed = 2.0f;
    const double hit = shooter.entry.normalDamage;  // no weapon level bought
    const engine::Ref<engine::Object> hero = shooter.object();
    scene().remove(shooter.object());  // as a merge or a retirement does
    frames(1);
    ASSERT_FALSE(hero);
    ASSERT_EQ(target.health, target.startHealth);
    frames(150);
    ASSERT_GT(target.startHealth, hit) << "the hit must not be cut short by the enemy's health";
    EXPECT_EQ(lost(target), hit);
    EXPECT_EQ(tallyOf("unit0c"), hit);

    // A legendary ice shard's area goes off a second after it lands, the hero long gone.
    const engine::Vec3 empressSpot = kHeroSpot + engine::Vec3(50.0f, 0.0f, 0.0f);
    UnitLegendary& empress = placeHero<UnitLegendary>(3, kIce, empressSpot);
    empress.entry.normalDamage = 200.0f;
    empress.entry.multiplier = 0;
    Enemy& frozen = addEnemy(empressSpot + engine::Vec3(5.0f, 0.0f, 0.0f), "Frozen");
    for (int n = 0; n < 120 && !frozen.frozen; ++n) {
        frames(1);
    }
    ASSERT_TRUE(frozen.frozen);  // the shard landed and the area is counting down
    ASSERT_EQ(frozen.health, frozen.startHealth);
    scene().remove(empress.object());
    frames(90);
    EXPECT_EQ(lost(frozen), 200.0);
    EXPECT_EQ(tallyOf("unit1l"), 200.0);
    expectNoFaults();
}

TEST_F(DamageTallyTest, OnlyTheHealthAnEnemyStillHadCounts) {
    Enemy& enemy = addEnemy(kHeroSpot + engine::Vec3(30.0f, 0.0f, 0.0f), "Weak", 100.0f);
    frames(1);
    struct Case {
        float damage;
        const char* hero;
        double counted;  // what the hero's figure grows by
    };
    const Case cases[] = {
        {30.0f, "unit0c", 30.0},   // an ordinary hit
        {-20.0f, "unit0c", 0.0},   // a heal is no damage
        {0.0f, "unit0c", 0.0},     // nothing
        {25.0f, "", 0.0},          // nobody's hit counts for nobody
        {500.0f, "unit0c", 65.0},  // the killing blow: only what was left
        {40.0f, "unit0c", 0.0},    // dead and not yet gone: nothing more
    };
    double expected = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        damageEnemy(enemy, c.damage, c.hero);
        expected += c.counted;
        EXPECT_EQ(tallyOf("unit0c"), expected);
    }
    EXPECT_TRUE(enemy.dead);
    EXPECT_EQ(DamageTally::total(), 95.0);
    EXPECT_EQ(DamageTally::byHero().count(""), 0u);
}

TEST_F(DamageTallyTest, EveryHeroOfEveryTierCountsAllTheHealthItsAttacksTake) {
    // Each hero fights two enemies of its own, far from every other case, for six seconds: its
    // figure is everything those enemies lost, whether by beam, projectile, bolt or area.
    for (size_t tier = 0; tier < 4; ++tier) {
        for (size_t index = 0; index < 6; ++index) {
            const std::string name = heroName(static_cast<int>(index), static_cast<HeroTier>(tier));
            SCOPED_TRACE(name);
            const engine::Vec3 spot =
                kHeroSpot + engine::Vec3(100.0f * static_cast<float>(tier * 6 + index), 0.0f, 0.0f);
            placeHero<HeroBase>(tier, index, spot);
            const Enemy& first = addEnemy(spot + engine::Vec3(3.0f, 0.0f, 0.0f), "First", 1.0e7f);
            const Enemy& second = addEnemy(spot + engine::Vec3(3.0f, 0.0f, 1.0f), "Second", 1.0e7f);
            frames(1);
            EXPECT_EQ(tallyOf(name), 0.0);  // on the board before its first hit
            frames(360);
            const double taken = lost(first) + lost(second);
            EXPECT_GT(taken, 0.0);
            EXPECT_NEAR(tallyOf(name), taken, taken * 1e-12);
        }
    }
    EXPECT_EQ(DamageTally::byHero().size(), 24u);
    expectNoFaults();
}

}  // namespace
}  // namespace game::combat_test
