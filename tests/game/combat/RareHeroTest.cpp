// The rare hero's attacks: sword, fireballs, ice, timed lightning, turning laser head, bomb.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatBench.h"
#include "game/combat/BulletRare.h"
#include "platform/LightningBolt.h"

namespace game::combat_test {
namespace {

// Runs each rare hero's attack frame by frame at 60 per second and compares positions, speeds,
// health, animators and sounds with values worked out by hand. A hero finds its target in the
// first frame and attacks in the second, so most tests advance two frames before looking. Reading
// played() or soundCalls() also empties it, and some calls discard the result just to clear the
// record. Objects that vanish during a test are held through engine::Ref, which tests false once
// they are gone.
class RareHeroTest : public CombatTest {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    // Fixes the damage so that results do not depend on heroes.json; the default of 90 divides
    // evenly among three fireballs.
    RareHero& placeRare(size_t index, float damage = 90.0f) {
        RareHero& hero = placeHero<RareHero>(1, index);
        hero.entry.normalDamage = damage;
        hero.entry.multiplier = 0;
        return hero;
    }
};

TEST_F(RareHeroTest, FireballsCarryAThirdEachFromTheirLaunchPointsAndAccelerate) {
    RareHero& hero = placeRare(kFire, 90.0f);
    Enemy& enemy = addEnemy(kHeroSpot + engine::Vec3(5.4f, 0.0f, 0.0f), "Target", 10000.0f);
    frames(2);  // found in frame 1, thrown in frame 2
    EXPECT_EQ(played(), std::vector<std::string>{"FireBullet"});
    // Ball k is paired with launch point k, and its expected speed sits at the same index below.
    const engine::Ref<engine::Object> balls[3] = {hero.fireBullet1, hero.fireBullet2,
                                                  hero.fireBullet3};
    const engine::Ref<engine::Object> spots[3] = {hero.fireLocation1, hero.fireLocation2,
                                                  hero.fireLocation3};
    const float launchSpeeds[3] = {10.0f, 10.5f, 11.0f};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(balls[k]->activeSelf());
        const BulletRare& ball = *balls[k]->getComponent<BulletRare>();
        EXPECT_EQ(ball.damage, 30.0f);
        EXPECT_EQ(ball.speed, launchSpeeds[k]);
        EXPECT_EQ(ball.target.get(), &enemy.object());
        // In the frame of the throw the balls are still at their launch points; they start to move
        // in the next.
        EXPECT_LT(glm::length(balls[k]->position() - spots[k]->position()), 1e-5f);
    }
    EXPECT_TRUE(hero.fireCharacterAnimator->getBool("Attack"));
    // Speeds go from 10, 10.5 and 11 to 11, 11.5 and 12.
    frames(15);  // a quarter second of flight: each has gained 4 × 0.25 units per second
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(balls[k]->getComponent<BulletRare>()->speed, launchSpeeds[k] + 1.0f, 1e-3f);
    }
    // Even the slowest ball, covering 10t + 2t² units in t seconds, needs about 0.49 s for the 5.4
    // units from the hero's spot, well within these 50 frames.
    frames(35);  // all three have arrived: 90 in all, and they wait dark for the next attack
    EXPECT_FLOAT_EQ(enemy.health, 10000.0f - 90.0f);
    for (const auto& ball : balls) {
        EXPECT_FALSE(ball->activeSelf());
    }
    expectNoFaults();
}

TEST_F(RareHeroTest, AFireballArrivesWithinOneFramesTravel) {
    struct Case {
        float beyondStep;  // distance minus this frame's travel
        bool hits;
    };
    for (const Case c : {Case{-0.001f, true}, Case{0.001f, false}}) {
        SCOPED_TRACE(c.beyondStep);
        Enemy& enemy = addEnemy(kHeroSpot + engine::Vec3(20.0f, 0.0f, 0.0f), "Target", 1000.0f);
        engine::Object& object = scene().createObject("Fireball");
        BulletRare& ball = object.addComponent<BulletRare>();
        ball.Seek(enemy.object());
        ball.setDamage(10.0f);
        ball.speed = 10.0f;
        ball.PassClassData(WeaponClass::Fire);
        // The speed grows by 4 × frame time before the step is measured.
        const float step = (10.0f + 4.0f * kStep) * kStep;
        // The step is 10.0667 / 60, about 0.16778. Measured before the speed grows it would be
        // 0.16667, and the inside case, at a distance of about 0.16678, would miss. The margin of
        // 0.001 is therefore small enough to catch a change in that order.
        object.setPosition(enemy.object().position() - engine::Vec3(step + c.beyondStep, 0, 0));
        frames(1);
        EXPECT_EQ(enemy.health < 1000.0f, c.hits);
        // A fireball that hits is switched off and not removed, which is why the object can still
        // be read here and removed below.
        EXPECT_EQ(object.activeSelf(), !c.hits);
        scene().remove(enemy.object());
        scene().remove(object);
        frames(1);
    }
}

TEST_F(RareHeroTest, TheSwordStrikesAndSnapsBackOrReturnsWhenItsTargetDies) {
    for (bool targetDies : {false, true}) {
        SCOPED_TRACE(targetDies ? "target dies" : "sword strikes");
        RareHero& hero = placeRare(kSword, 90.0f);
        Enemy& enemy = addEnemy(kHeroSpot + engine::Vec3(5.0f, 0.0f, 0.0f), "Target", 10000.0f);
        frames(2);
        EXPECT_EQ(played(), std::vector<std::string>{"Sword"});
        EXPECT_EQ(hero.swordAttackAnim->timesFired("Attack"), 1);
        EXPECT_TRUE(hero.swordScript->enabled());
        // The idle animator is off while the sword script drives the sword, and on again once the
        // sword is back.
        EXPECT_FALSE(hero.anim->enabled());
        if (targetDies) {
            enemy.TakeDamage(1.0e6f);
            frames(2);  // removed at the end of the frame; the sword comes back in the next
        } else {
            frames(12);
            EXPECT_FLOAT_EQ(enemy.health, 10000.0f - 90.0f);
        }
        const engine::Object& sword = *hero.sword;
        // After a strike or a lost target alike, the sword must rest exactly one unit above the
        // hero's position.
        EXPECT_EQ(sword.position(), hero.object().position() + engine::Vec3(0.0f, 1.0f, 0.0f));
        EXPECT_FALSE(hero.swordScript->enabled());
        EXPECT_TRUE(hero.anim->enabled());
        scene().remove(hero.object());
        // In the other round the enemy has already left the scene by dying, so it must not be
        // removed again.
        if (!targetDies) {
            scene().remove(enemy.object());
        }
        frames(1);
        // Clears the sounds of this round, since the next one expects exactly one "Sword".
        played();
    }
    expectNoFaults();
}

TEST_F(RareHeroTest, IceDropsABlockBelowTheTargetAndFiresASlowingProjectile) {
    RareHero& hero = placeRare(kIce, 90.0f);
    Enemy& enemy = addEnemy(kHeroSpot + engine::Vec3(4.0f, 0.0f, 0.0f), "Target", 10000.0f);
    frames(2);
    EXPECT_EQ(played(), std::vector<std::string>{"SwordSharpNoise"});
    EXPECT_EQ(hero.iceCharacterAnimator->timesFired("Attack"), 1);
    EXPECT_EQ(hero.superIceAnimator->timesFired("Attack"), 1);
    ASSERT_TRUE(hero.iceBlockAnimator);
    EXPECT_EQ(hero.iceBlockAnimator->timesFired("Ice"), 1);
    // Held as a Ref because the block is removed during the test, and the last check asks whether
    // it is gone.
    const engine::Ref<engine::Object> block = &hero.iceBlockAnimator->object();
    EXPECT_EQ(block->position(), enemy.object().position() + engine::Vec3(0.0f, -0.5f, 0.0f));
    std::vector<BulletRare*> bullets = scene().findComponents<BulletRare>();
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_EQ(bullets.front()->speed, 40.0f);
    // 4 units at 40 per second take 0.1 s, or 6 frames, so the projectile has arrived by now.
    frames(10);
    EXPECT_FLOAT_EQ(enemy.health, 10000.0f - 90.0f);
    EXPECT_TRUE(enemy.frozen);
    EXPECT_TRUE(block);
    frames(50);  // one second after the attack the block is gone
    EXPECT_FALSE(block);
    expectNoFaults();
}

// Clears both animator references before the first frame; the attack must still go through and
// hurt the enemy without logging a fault.
TEST_F(RareHeroTest, TheOptionalIceAnimatorsAreSkippedWhenAbsent) {
    RareHero& hero = placeRare(kIce);
    hero.iceCharacterAnimator.reset();
    hero.superIceAnimator.reset();
    Enemy& enemy = addEnemy(kHeroSpot + engine::Vec3(4.0f, 0.0f, 0.0f), "Target", 10000.0f);
    frames(14);
    EXPECT_LT(enemy.health, 10000.0f);
    expectNoFaults();
}

TEST_F(RareHeroTest, LightningFlashesAtWhereTheTargetWasForThreeTenths) {
    RareHero& hero = placeRare(kElectric, 90.0f);
    Enemy& enemy = addEnemy(kHeroSpot + engine::Vec3(4.0f, 0.0f, 0.0f), "Target", 10000.0f);
    // The bolt already exists once the target is found, but stays dark until the attack in the
    // next frame.
    frames(1);
    ASSERT_TRUE(hero.lightningBolt);
    EXPECT_FALSE(hero.lightningBolt->activeSelf());
    frames(1);
    EXPECT_EQ(played(), std::vector<std::string>{"RareElec"});
    EXPECT_TRUE(hero.elecCharacterAnimator->getBool("Attack"));
    ASSERT_TRUE(hero.lightningBolt->activeSelf());
    const auto& bolt = *hero.lightningBolt->getComponent<platform::LightningBolt>();
    // A copy of the position, taken before the enemy is moved, so it still tells where the strike
    // went.
    const engine::Vec3 struck = enemy.object().position();
    EXPECT_EQ(bolt.start(), hero.attackingPoint->position());
    EXPECT_EQ(bolt.end(), struck);
    enemy.object().translate({0.0f, 0.0f, 1.0f});  // the bolt stays where it struck
    frames(1);
    EXPECT_EQ(bolt.end(), struck);
    frames(5);  // the invisible projectile has arrived: damage and stop
    EXPECT_FLOAT_EQ(enemy.health, 10000.0f - 90.0f);
    EXPECT_TRUE(enemy.paralyzed);
    // 1 + 5 + 12 frames since the attack make 18, which is 0.3 s.
    frames(12);  // 0.3 s after the attack
    EXPECT_FALSE(hero.lightningBolt->activeSelf());
    expectNoFaults();
}

TEST_F(RareHeroTest, TheLaserHeadTracksTheTargetWhileTheBodyKeepsItsHeading) {
    RareHero& hero = placeRare(kLaser, 120.0f);
    // The target stands along z while the body faces 90 degrees, so the head has to turn to 0 by
    // itself.
    Enemy& enemy = addEnemy(kHeroSpot + engine::Vec3(0.0f, 0.0f, 3.0f), "Target", 10000.0f);
    frames(60);
    EXPECT_NEAR(hero.object().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(hero.laserHead->eulerAngles().y, 0.0f, 0.5f);
    EXPECT_TRUE(hero.lineRenderer->enabled());
    EXPECT_TRUE(hero.laserAttack);
    EXPECT_TRUE(hero.laserAttackAnim->getBool("Attack"));
    // The first frame goes to finding the target. The other 59 deal 120 / 60 = 2 each, 118 in all.
    EXPECT_NEAR(enemy.health, 10000.0f - 118.0f, 1.0f);  // 59 engaged frames of 120 per second
    const std::vector<std::string> laser = played();
    // One sound every 12 frames, counting the one at the start, makes five in 59 frames.
    EXPECT_EQ(laser, std::vector<std::string>(5, "RareLaserShort"));  // every 0.2 s

    scene().remove(enemy.object());
    frames(1);
    // Drops the sounds from before the beam stops, so that only the stop call remains to be
    // compared.
    soundCalls();
    frames(1);
    EXPECT_FALSE(hero.lineRenderer->enabled());
    EXPECT_FALSE(hero.laserAttack);
    EXPECT_EQ(soundCalls(), std::vector<std::string>{"Stop RareLaserShort"});
    frames(1);  // the head's animation follows a frame later
    EXPECT_FALSE(hero.laserAttackAnim->getBool("Attack"));
    // Two seconds give the head time to turn back to the body's heading of 90 degrees.
    frames(120);
    EXPECT_NEAR(hero.laserHead->eulerAngles().y, 90.0f, 1e-3f);
    expectNoFaults();
}

TEST_F(RareHeroTest, TheBombLandsTicksOneSecondAndBlastsWhereItLanded) {
    RareHero& hero = placeRare(kFirearm, 90.0f);
    Enemy& target = addEnemy(kHeroSpot + engine::Vec3(4.0f, 0.0f, 0.0f), "Target", 10000.0f);
    frames(2);
    EXPECT_EQ(soundCalls(),
              (std::vector<std::string>{"Play FirearmBulletThrow", "Play BombTimer"}));
    EXPECT_EQ(hero.firearmAttackAnim->timesFired("Attack"), 1);
    std::vector<BulletRare*> bombs = scene().findComponents<BulletRare>();
    ASSERT_EQ(bombs.size(), 1u);
    const engine::Ref<BulletRare> bomb = bombs.front();
    // Waits for the landing, but for one second at most; the assertion below catches a bomb that
    // has not landed.
    for (int frame = 0; frame < 60 && !bomb->bombTargetHit; ++frame) {
        frames(1);
    }
    ASSERT_TRUE(bomb->bombTargetHit);
    const engine::Vec3 landed = bomb->object().position();
    // The target walks away out of the blast; a bystander stands by the landing point.
    target.object().setPosition(landed + engine::Vec3(0.0f, 0.0f, 5.0f));
    // With the target moved 5 units off and the bystander half a unit from the bomb, the health
    // checks tell a blast at the landing point from one that follows the target.
    Enemy& bystander = addEnemy(landed + engine::Vec3(0.5f, 0.0f, 0.0f), "Bystander", 10000.0f);
    scene().remove(hero.object());  // no further bombs
    // Halfway through the tick the bomb must lie still and have hurt nobody.
    frames(30);
    EXPECT_EQ(bomb->object().position(), landed);
    EXPECT_EQ(bystander.health, 10000.0f);
    soundCalls();
    // Makes 61 frames since the landing, just past the one second of ticking.
    frames(31);
    EXPECT_FALSE(bomb);
    EXPECT_FLOAT_EQ(bystander.health, 10000.0f - 90.0f);
    EXPECT_EQ(target.health, 10000.0f);
    // The order counts too: the explosion sounds first, then the timer stops.
    EXPECT_EQ(soundCalls(), (std::vector<std::string>{"Play FirearmExplosion", "Stop BombTimer"}));
    expectNoFaults();
}

TEST_F(RareHeroTest, ABombWhoseTargetDiesInFlightGoesWithoutABlast) {
    placeRare(kFirearm);
    Enemy& target = addEnemy(kHeroSpot + engine::Vec3(4.5f, 0.0f, 0.0f), "Target", 10000.0f);
    frames(2);
    target.TakeDamage(1.0e6f);
    // The enemy leaves at the end of the frame after its death, and the bomb must have removed
    // itself by the next.
    frames(2);
    EXPECT_TRUE(scene().findComponents<BulletRare>().empty());
    // Longer than the one second tick, so a blast still pending would have been heard by now. The
    // throw sounds are in the record as well, so only the explosion is ruled out.
    frames(70);
    for (const std::string& call : soundCalls()) {
        EXPECT_NE(call, "Play FirearmExplosion");
    }
}

}  // namespace
}  // namespace game::combat_test
