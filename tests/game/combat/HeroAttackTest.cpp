// The shared hero pattern in the frame: turning, the attack countdown, the common attacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CombatBench.h"

namespace game::combat_test {
namespace {

// Runs placed heroes frame by frame and checks when they attack, what each attack leaves behind
// and how they turn. The usual order is to place a hero, adjust its entry, add an enemy and then
// run frames. A hero's search comes after its attack step, so frame 1 only finds the enemy and
// frame 2 is the first that can shoot or burn; the expected frame numbers rest on that. Sounds
// serve as the record of shots, and reading them empties the journal, so sounds left from setup
// have to be drained before a count begins.
class HeroAttack : public CombatTest {
protected:
    // Runs `count` frames and returns the frames (counted from 1) in which `sound` played.
    std::vector<int> framesPlaying(const std::string& sound, int count) {
        std::vector<int> found;
        for (int frame = 1; frame <= count; ++frame) {
            // One frame at a time, with the journal emptied after each, is what ties a sound to
            // its frame. A sound still waiting from before the call would be counted as frame 1,
            // and a sound played twice in one frame lists that frame twice.
            frames(1);
            for (const std::string& name : played()) {
                if (name == sound) {
                    found.push_back(frame);
                }
            }
        }
        return found;
    }
    // Heading in degrees. A hero resting at 0 may read as a hair under 360, so checks near 0
    // compare the smaller of yaw and 360 - yaw.
    static float yawOf(const engine::Object& object) { return object.eulerAngles().y; }
};

TEST_F(HeroAttack, FireRateTwoShootsEveryHalfSecondFromTheFirstEngagedFrame) {
    CommonHero& hero = placeHero(0, kFire);
    // Two shots a second are 30 frames apart: 2, 32 and so on up to 152. The next would fall in
    // frame 182, past the 180 that are run.
    hero.entry.fireRate = 2.0f;
    addEnemy(kHeroSpot + engine::Vec3(4.0f, 0.0f, 0.0f));
    // Frame 1 finds the enemy after the frame step; frame 2 is the first engaged frame.
    EXPECT_EQ(framesPlaying("CommonShoot", 180), (std::vector<int>{2, 32, 62, 92, 122, 152}));
}

TEST_F(HeroAttack, ACountdownRunOutWhileIdleShootsInTheFirstEngagedFrame) {
    CommonHero& hero = placeHero(0, kFire);
    frames(120);  // idle for two seconds: the countdown runs on below zero
    EXPECT_LT(hero.fireCountdown, -1.9f);
    // Drops whatever was played while idle, so the count below starts from an empty journal.
    played();
    addEnemy(kHeroSpot + engine::Vec3(3.0f, 0.0f, 0.0f));
    // Found by the search of the next frame (the fifth after the first), shot in the frame after.
    const std::vector<int> shots = framesPlaying("CommonShoot", 10);
    // Searches fall in frames 1, 31, 61, 91 and 121. After 120 idle frames the next one is
    // therefore a search, and the shot follows in frame 122, the second one counted. A countdown
    // that stopped or restarted while idle would delay it.
    EXPECT_EQ(shots, std::vector<int>{2});
}

// LASER is left out because it holds a beam and creates no projectile.
TEST_F(HeroAttack, EachShotHandsTheProjectileTargetDamageAndClass) {
    struct Case {
        size_t index;
        WeaponClass classType;
        bool holdsAttackFlag;  // FIREARM keeps "Attack" on; the others fire a trigger
    };
    const Case cases[] = {{kFire, WeaponClass::Fire, false},
                          {kIce, WeaponClass::Ice, false},
                          {kElectric, WeaponClass::Electric, false},
                          {kSword, WeaponClass::Sword, false},
                          {kFirearm, WeaponClass::Firearm, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(weaponClassName(c.classType));
        CommonHero& hero = placeHero(0, c.index);
        WeaponLevels::reset();
        Enemy& enemy = addEnemy(kHeroSpot + engine::Vec3(4.5f, 0.0f, 0.0f));
        // One frame to find the enemy and one to shoot. Stopping here leaves a single projectile
        // that has not yet moved, which the exact position check below depends on.
        frames(2);
        std::vector<Bullet*> bullets = scene().findComponents<Bullet>();
        ASSERT_EQ(bullets.size(), 1u);
        const Bullet& bullet = *bullets.front();
        EXPECT_EQ(bullet.target.get(), &enemy.object());
        EXPECT_EQ(bullet.damage, hero.finalDamage);
        EXPECT_EQ(bullet.classType, c.classType);
        EXPECT_EQ(bullet.object().position(), hero.firePoint->position());
        // The enemy stands along +x, which is heading 90, the heading the hero starts with, so no
        // turn is under way when the projectile takes its rotation.
        EXPECT_EQ(bullet.object().rotation(), hero.object().rotation());
        EXPECT_EQ(hero.attackAnimator->getBool("Attack"), c.holdsAttackFlag);
        EXPECT_EQ(hero.attackAnimator->timesFired("Attack"), c.holdsAttackFlag ? 0 : 1);
        EXPECT_EQ(played(), std::vector<std::string>{"CommonShoot"});
        scene().remove(hero.object());
        scene().remove(enemy.object());
        // No frame has run since the list was taken, so these pointers still refer to live
        // projectiles.
        for (Bullet* flying : bullets) {
            scene().remove(flying->object());
        }
        // Lets the removals take effect before the next hero is placed; a leftover enemy or
        // projectile would upset the next count of one. The sounds are drained after it for the
        // same reason.
        frames(1);
        played();
    }
}

TEST_F(HeroAttack, ASparkAnimatorGetsJumpAtEveryShot) {
    CommonHero& hero = placeHero(0, kSword);
    engine::Animator& spark =
        hero.object().findChild("firePoint")->addComponent<engine::Animator>();
    hero.sparkAnimator = spark;
    addEnemy(kHeroSpot + engine::Vec3(3.0f, 0.0f, 0.0f));
    // The search frame alone must not set off the spark; only the shot in the next frame does.
    frames(1);
    EXPECT_FALSE(spark.isTriggerSet("Jump"));
    frames(1);
    EXPECT_TRUE(spark.consumeTrigger("Jump"));
}

TEST_F(HeroAttack, TheLaserDealsItsDamagePerSecondAFrameAtATime) {
    CommonHero& hero = placeHero(0, kLaser);
    hero.entry.normalDamage = 120.0f;
    // With a multiplier of 0 the bought level adds nothing, so finalDamage is exactly 120. Both
    // values are set before the first frame because the search there computes finalDamage.
    hero.entry.multiplier = 0;
    Enemy& enemy = addEnemy(kHeroSpot + engine::Vec3(3.0f, 0.0f, 0.0f), "Target", 10000.0f);
    frames(1);
    EXPECT_EQ(enemy.health, 10000.0f);  // found after the frame step
    // Frames 2 to 61 are 60 burning frames of 120 / 60 = 2 health each. Near 10000 a float moves
    // in steps of about 0.001, so each subtraction may be off by half a step; over 60 frames that
    // is about 0.03, inside the 0.05 allowed for the sum.
    for (int frame = 2; frame <= 61; ++frame) {
        const float before = enemy.health;
        frames(1);
        EXPECT_NEAR(before - enemy.health, 120.0f / 60.0f, 1e-3f) << "frame " << frame;
    }
    EXPECT_NEAR(enemy.health, 10000.0f - 120.0f, 0.05f);  // one second: finalDamage
    EXPECT_TRUE(scene().findComponents<Bullet>().empty());
}

TEST_F(HeroAttack, TheLaserSoundRepeatsOnItsCountdownOfTwoTenths) {
    placeHero(0, kLaser);
    addEnemy(kHeroSpot + engine::Vec3(3.0f, 0.0f, 0.0f));
    // The countdown is set to 0.2 in the frame of the sound and first runs down in the next,
    // so at 60 frames a second the sound comes every 12 + 1 frames.
    EXPECT_EQ(framesPlaying("CommonLaser", 60), (std::vector<int>{2, 15, 28, 41, 54}));
    EXPECT_TRUE(played().empty());
}

TEST_F(HeroAttack, TheBeamRunsFromTheLensToTheTargetWithTheImpactJustInFront) {
    CommonHero& hero = placeHero(0, kLaser);
    const engine::Vec3 enemyAt = kHeroSpot + engine::Vec3(3.0f, 0.0f, -2.0f);
    addEnemy(enemyAt);
    frames(1);
    EXPECT_FALSE(hero.lineRenderer->enabled());
    frames(1);
    ASSERT_TRUE(hero.lineRenderer->enabled());
    EXPECT_TRUE(hero.laserImpact->isPlaying());
    ASSERT_EQ(hero.lineRenderer->pointCount(), 2u);
    EXPECT_EQ(hero.lineRenderer->points()[0], hero.laserFirePoint->position());
    EXPECT_EQ(hero.lineRenderer->points()[1], enemyAt);
    // The impact's offset is measured along the line to the hero's own position, not to the lens
    // the beam starts from.
    const engine::Vec3 towardHero = glm::normalize(kHeroSpot - enemyAt);
    const engine::Vec3 impact = hero.laserImpact->object().position();
    EXPECT_NEAR(glm::length(impact - (enemyAt + towardHero * 0.3f)), 0.0f, 1e-5f);
    // A dot product of 1 means the impact faces straight back at the hero.
    EXPECT_NEAR(glm::dot(hero.laserImpact->object().forward(), towardHero), 1.0f, 1e-5f);
}

TEST_F(HeroAttack, TimeScaleZeroFreezesSearchTurningCountdownAndBeam) {
    CommonHero& hero = placeHero(0, kLaser);
    Enemy& first = addEnemy(kHeroSpot + engine::Vec3(0.0f, 0.0f, 4.0f), "First");
    frames(3);  // turning toward the enemy on the hero's left
    ASSERT_EQ(hero.target.get(), &first.object());
    engine.setTimeScale(0.0f);
    const float yaw = yawOf(hero.object());
    const float countdown = hero.fireCountdown;
    const float health = first.health;
    // These three conditions make sure that something was in motion. With a spent countdown or a
    // finished turn, the equality checks below would hold even without a freeze.
    ASSERT_GT(countdown, 0.0f);
    ASSERT_LT(yaw, 89.0f);
    ASSERT_GT(yaw, 1.0f);
    addEnemy(kHeroSpot + engine::Vec3(1.0f, 0.0f, 0.0f), "Nearer");
    played();

    // Two seconds of real frames would hold four searches at normal speed, enough to notice the
    // enemy at distance 1 instead of 4.
    frames(120);
    EXPECT_EQ(hero.target.get(), &first.object());
    EXPECT_EQ(yawOf(hero.object()), yaw);
    EXPECT_EQ(hero.fireCountdown, countdown);
    EXPECT_EQ(first.health, health);
    EXPECT_TRUE(played().empty());

    engine.setTimeScale(1.0f);
    // 30 frames are one full search interval, so a search falls within them however far the
    // interval had run before the freeze.
    frames(30);
    EXPECT_EQ(hero.target->name(), "Nearer");
}

TEST_F(HeroAttack, TurningNeverOvershootsAndKeepsOnlyTheYaw) {
    struct Case {
        float fromYaw;
        engine::Vec3 toward;  // direction of the target
        float maxDegrees;
        float expectedYaw;
    };
    // Headings run from +z at 0 to +x at 90, so -x is 270. From 0 the short way there goes
    // downward, and 45 degrees of it end at 315. The direction (1, 2, 1) has heading 45 whatever
    // its height.
    const Case cases[] = {
        {90.0f, {0.0f, 0.0f, 1.0f}, 30.0f, 60.0f},    // part of the way
        {90.0f, {0.0f, 0.0f, 1.0f}, 200.0f, 0.0f},    // all the way, no further
        {90.0f, {1.0f, 0.0f, 0.0f}, 5.0f, 90.0f},     // already there
        {0.0f, {-1.0f, 0.0f, 0.0f}, 45.0f, 315.0f},   // the short way round
        {90.0f, {1.0f, -3.0f, 0.0f}, 180.0f, 90.0f},  // a target far below: no tilt
        {90.0f, {1.0f, 2.0f, 1.0f}, 360.0f, 45.0f},   // above and to the side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fromYaw << " by " << c.maxDegrees);
        const engine::Quat turned = HeroBase::turnKeepingYaw(
            engine::yawRotation(c.fromYaw), engine::lookRotation(c.toward), c.maxDegrees);
        const engine::Vec3 euler = engine::toEulerDegrees(turned);
        // Folds the difference into -180 to 180 so that headings on both sides of 0 compare as
        // close: 359.9 against 0 gives 899.9, then 179.9 after the remainder, then -0.1.
        EXPECT_NEAR(std::fmod(euler.y - c.expectedYaw + 540.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
        EXPECT_NEAR(std::min(euler.x, 360.0f - euler.x), 0.0f, 1e-3f);
        EXPECT_NEAR(std::min(euler.z, 360.0f - euler.z), 0.0f, 1e-3f);
        EXPECT_LE(engine::angleBetween(engine::yawRotation(c.fromYaw), turned),
                  c.maxDegrees + 1e-3f);
    }
}

TEST_F(HeroAttack, AHeroTurnsTowardItsTargetAtTurnSpeed) {
    CommonHero& hero = placeHero(0, kSword);
    // 120 degrees a second is 2 degrees a frame. Frame 1 only finds the target, so the heading is
    // still 90 after it.
    hero.entry.turnSpeed = 120.0f;
    addEnemy(kHeroSpot + engine::Vec3(0.0f, 0.0f, 3.0f));  // at yaw 0, 90 degrees away
    frames(1);
    EXPECT_NEAR(yawOf(hero.object()), 90.0f, 1e-3f);
    frames(30);  // half a second: 60 degrees
    EXPECT_NEAR(yawOf(hero.object()), 30.0f, 0.05f);
    // Only 15 of these frames are needed for the last 30 degrees; the rest show that the hero
    // stops on the target's heading.
    frames(30);
    EXPECT_NEAR(std::min(yawOf(hero.object()), 360.0f - yawOf(hero.object())), 0.0f, 1e-3f);
}

TEST_F(HeroAttack, WithNothingToFightAHeroTurnsBackToNinetyAtReturnSpeed) {
    CommonHero& hero = placeHero(0, kIce, kHeroSpot, 0.0f);
    hero.entry.returnSpeed = 100.0f;
    // Without a target the turn starts in the very first frame: 27 frames at 100 / 60 degrees each
    // make 45.
    frames(27);  // 0.45 s: 45 degrees
    EXPECT_NEAR(yawOf(hero.object()), 45.0f, 0.05f);
    frames(30);
    EXPECT_NEAR(yawOf(hero.object()), 90.0f, 1e-3f);
    const engine::Quat rest = hero.object().rotation();
    // Once at 90 the hero must stay there, without drifting or swinging past.
    frames(60);
    EXPECT_NEAR(engine::angleBetween(hero.object().rotation(), rest), 0.0f, 1e-3f);
    EXPECT_FALSE(hero.target);
}

}  // namespace
}  // namespace game::combat_test
