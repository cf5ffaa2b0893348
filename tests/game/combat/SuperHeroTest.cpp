// The super hero's attacks: three swords, fire burst, held lightning, twin beams, missile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatBench.h"
#include "game/combat/AreaPulse.h"
#include "game/combat/BulletSuper.h"
#include "platform/LightningBolt.h"

namespace game::combat_test {
namespace {

// Each test places one super hero, sets enemies at chosen offsets from it and steps the engine a
// counted number of frames before reading the outcome. The first frame only finds the enemy and
// the second one attacks, so counts such as 2 and 61 include one idle frame. Sounds are taken out
// by played(), so a list holds only what came since the last call. Several tests then remove the
// enemy, or wait, to see the attack's objects switch off again.
class SuperHeroTest : public CombatTest {
protected:
    // The entry is overwritten after placing and before any frame runs, so the first attack
    // already uses the given damage. With the multiplier at 0 the tests can compare against that
    // figure directly. The hero belongs to the scene; the caller only borrows it.
    UnitSuper& placeSuper(size_t index, float damage) {
        UnitSuper& hero = placeHero<UnitSuper>(2, index);
        hero.entry.normalDamage = damage;
        hero.entry.multiplier = 0;
        return hero;
    }
};

TEST_F(SuperHeroTest, ElectricDealsTwiceItsDamagePerSecondFromTheFirstEngagedFrame) {
    UnitSuper& hero = placeSuper(kElectric, 100.0f);
    hero.entry.fireRate = 1.0f;
    Enemy& enemy = addEnemy(kHeroSpot + engine::Vec3(4.0f, 0.0f, 0.0f), "Target", 10000.0f);
    engine.runFrame(1.0 / 50.0);  // found after the frame step
    EXPECT_EQ(enemy.health, 10000.0f);
    std::vector<int> sparks;
    // Frames 2 to 101 are 100 frames of 0.02 s, so two seconds of contact.
    for (int frame = 2; frame <= 101; ++frame) {
        const float before = enemy.health;
        engine.runFrame(1.0 / 50.0);
        // Twice 100 damage a second over 0.02 s is 2 * 100 * 0.02 = 4 a frame. Floats near 10000
        // lie about 0.001 apart, which is why the tolerance is no finer.
        EXPECT_NEAR(before - enemy.health, 4.0f, 1e-3f) << "frame " << frame;
        // The sounds are taken every frame; collected after the loop they could not be matched to
        // a frame number.
        for (const std::string& name : played()) {
            if (name == "RareElec") {
                sparks.push_back(frame);
            }
        }
    }
    // Fifty frames of 0.02 s make the one second between sparks; the third would fall on frame
    // 102, just past the loop.
    EXPECT_EQ(sparks, (std::vector<int>{2, 52}));  // once per 1 / fireRate
    ASSERT_TRUE(hero.lightningBolt->activeSelf());
    const auto& bolt = *hero.lightningBolt->getComponent<platform::LightningBolt>();
    EXPECT_EQ(bolt.startAnchor.get(), hero.elecStartPoint.get());
    EXPECT_EQ(bolt.endAnchor.get(), &enemy.object());
    const auto& line = *hero.lightningBolt->getComponent<engine::LineRenderer>();
    EXPECT_GT(line.pointCount(), 2u);  // a zigzag
    EXPECT_EQ(line.points().front(), hero.elecStartPoint->position());
    EXPECT_EQ(line.points().back(), enemy.object().position());
    // No frame runs between the move and the check, so the bolt's end has to come from the
    // anchor's current position and not from a stored point.
    enemy.object().translate({0.0f, 0.0f, 0.5f});  // the held bolt follows its target
    EXPECT_EQ(bolt.end(), enemy.object().position());
    EXPECT_TRUE(enemy.paralyzed);  // stopped by the invisible projectile, again and again
    EXPECT_TRUE(hero.elecAttackAnim->getBool("Attack"));
    // The enemy reference must not be used after this. Two frames are enough for the hero to lose
    // its target and let go of the bolt.
    scene().remove(enemy.object());
    frames(2);
    EXPECT_FALSE(hero.lightningBolt->activeSelf());
    EXPECT_FALSE(hero.elecAttackAnim->getBool("Attack"));
    expectNoFaults();
}

TEST_F(SuperHeroTest, ThreeSwordsCarryAThirdEachAndReturnToTheirOwnRests) {
    UnitSuper& hero = placeSuper(kSword, 90.0f);
    Enemy& enemy = addEnemy(kHeroSpot + engine::Vec3(4.0f, 0.0f, 0.0f), "Target", 10000.0f);
    frames(2);
    EXPECT_EQ(played(), std::vector<std::string>{"SuperSword"});
    EXPECT_TRUE(hero.swordAttackAnim->getBool("Attack"));
    const engine::Ref<BulletSuper> swords[3] = {hero.swordScript1, hero.swordScript2,
                                                hero.swordScript3};
    const engine::Ref<engine::Object> rests[3] = {hero.bulletPosition1, hero.bulletPosition2,
                                                  hero.bulletPosition3};
    // The swords are still in flight here, each with 90 / 3 = 30 damage.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(swords[i]->enabled());
        EXPECT_EQ(swords[i]->damage, 30.0f);
    }
    frames(20);
    // The total is exact only if each sword hits once: a miss would leave 30 too much health, a
    // second hit would take 30 too much.
    EXPECT_FLOAT_EQ(enemy.health, 10000.0f - 90.0f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(swords[i]->enabled());
        // Sword i is held against rest i, so swords that came back to each other's places would
        // fail. The small tolerances allow for float rounding on the way back.
        EXPECT_LT(glm::length(swords[i]->object().position() - rests[i]->position()), 1e-4f);
        EXPECT_LT(engine::angleBetween(swords[i]->object().rotation(), rests[i]->rotation()),
                  0.01f);
        EXPECT_EQ(static_cast<bool>(swords[i]->swordExplosion), i == 0);  // the first one only
    }
    expectNoFaults();
}

TEST_F(SuperHeroTest, TheFireBurstShowsAtTheTargetAndTheInvisibleProjectileCarriesTheDamage) {
    UnitSuper& hero = placeSuper(kFire, 200.0f);
    Enemy& enemy = addEnemy(kHeroSpot + engine::Vec3(4.0f, 0.0f, 0.0f), "Target", 10000.0f);
    frames(2);
    EXPECT_EQ(played(), std::vector<std::string>{"FireBullet"});
    EXPECT_EQ(hero.fireAttackAnim->timesFired("Attack"), 1);
    EXPECT_EQ(hero.fireExplosionEffect->position(), enemy.object().position());
    EXPECT_TRUE(hero.fireExplosionEffect->getComponent<engine::ParticleEffect>()->isPlaying());
    EXPECT_EQ(enemy.health, 10000.0f);  // the damage comes with the projectile
    // Ten more frames let the projectile arrive. Health then drops by exactly 200, so the visible
    // burst adds no damage of its own.
    frames(10);
    EXPECT_FLOAT_EQ(enemy.health, 10000.0f - 200.0f);
    expectNoFaults();
}

TEST_F(SuperHeroTest, TwinBeamsDealTheDamageOnceAndHideWhenIdle) {
    UnitSuper& hero = placeSuper(kLaser, 120.0f);
    Enemy& enemy = addEnemy(kHeroSpot + engine::Vec3(0.0f, 0.0f, 3.0f), "Target", 10000.0f);
    // One frame to find the enemy and 60 frames of beams, one second in all. Both beams together
    // take 120, about 2 a frame; if each dealt the full damage the loss would be 240. The 0.1
    // tolerance covers the rounding of 60 small subtractions.
    frames(61);
    EXPECT_NEAR(enemy.health, 10000.0f - 120.0f, 0.1f);
    EXPECT_TRUE(hero.lineRenderer1->enabled() && hero.lineRenderer2->enabled());
    EXPECT_EQ(hero.lineRenderer1->points().front(), hero.shootingPoint1->position());
    EXPECT_EQ(hero.lineRenderer2->points().front(), hero.shootingPoint2->position());
    EXPECT_NEAR(hero.object().eulerAngles().y, 90.0f, 1e-3f);
    // The enemy stands straight along +z, which is yaw 0. Only the head turns there, while the
    // body stays at 90 degrees.
    EXPECT_NEAR(hero.laserHead->eulerAngles().y, 0.0f, 0.5f);
    std::vector<std::string> sounds = played();
    EXPECT_EQ(sounds, std::vector<std::string>{"SuperLaserShort"});  // once per 1 / fireRate
    scene().remove(enemy.object());
    frames(2);
    EXPECT_FALSE(hero.lineRenderer1->enabled() || hero.lineRenderer2->enabled());
    EXPECT_FALSE(hero.laserImpact1->isPlaying() || hero.laserImpact2->isPlaying());
    EXPECT_FALSE(hero.laserAttack->getBool("Attack"));
    expectNoFaults();
}

TEST_F(SuperHeroTest, TheMissileBlastsEveryEnemyAroundAndItsEffectStopsASecondAfterLaunch) {
    UnitSuper& hero = placeSuper(kFirearm, 150.0f);
    Enemy& target = addEnemy(kHeroSpot + engine::Vec3(4.0f, 0.0f, 0.0f), "Target", 10000.0f);
    // Near is 1.2 units from the target and Far is 4, so the blast has to reach the first and stop
    // short of the second.
    Enemy& near = addEnemy(kHeroSpot + engine::Vec3(4.0f, 0.0f, 1.2f), "Near", 10000.0f);
    Enemy& far = addEnemy(kHeroSpot + engine::Vec3(4.0f, 0.0f, -4.0f), "Far", 10000.0f);
    frames(2);
    EXPECT_EQ(hero.firearmAttackAnim->timesFired("Attack"), 1);
    EXPECT_TRUE(hero.firearmMovementAnim->getBool("Movement"));
    ASSERT_TRUE(hero.missile->activeSelf());
    // The launch's sounds are dropped here, so that the list checked after the hit holds the
    // explosion alone.
    soundCalls();
    frames(12);
    EXPECT_FALSE(hero.missile->activeSelf());  // waits for the next launch
    EXPECT_FLOAT_EQ(target.health, 10000.0f - 150.0f);
    EXPECT_FLOAT_EQ(near.health, 10000.0f - 150.0f);
    EXPECT_EQ(far.health, 10000.0f);
    EXPECT_EQ(played(), std::vector<std::string>{"FirearmExplosion"});
    auto& blast = *hero.missileExplosionEffect->getComponent<engine::ParticleEffect>();
    EXPECT_TRUE(blast.isPlaying());
    // The launch came on frame 2, and 12 + 48 = 60 frames have passed since. The second runs from
    // the launch, not from the hit: counted from the hit, the effect would still be playing.
    frames(48);  // one second after the launch
    EXPECT_FALSE(blast.isPlaying());
    expectNoFaults();
}

TEST_F(SuperHeroTest, IceOnlyTurnsItsCountdownStandsAndItsPulseDealsTheFrost) {
    UnitSuper& hero = placeSuper(kIce, 200.0f);
    AreaPulse& pulse = *hero.object().getComponent<AreaPulse>();
    // With the pulse off, whatever happens to the enemy would have to come from the hero component
    // itself.
    pulse.setEnabled(false);
    Enemy& enemy = addEnemy(kHeroSpot + engine::Vec3(0.0f, 0.0f, 3.0f), "Target", 10000.0f);
    frames(2);
    const float countdown = hero.fireCountdown;
    frames(120);
    // Exact equality holds because the countdown is not touched at all during these two seconds.
    EXPECT_EQ(hero.fireCountdown, countdown);
    EXPECT_EQ(enemy.health, 10000.0f);
    EXPECT_NEAR(hero.object().eulerAngles().y, 0.0f, 0.5f);
    // Its content: an ice area on the target, slowing at once and hitting a second later.
    pulse.setEnabled(true);
    frames(1);
    EXPECT_TRUE(enemy.frozen);
    // One frame more than a second, so the delayed hit has landed, and only once.
    frames(61);
    EXPECT_FLOAT_EQ(enemy.health, 10000.0f - 200.0f * pulse.damageShare);
    expectNoFaults();
}

}  // namespace
}  // namespace game::combat_test
