// The legendary hero's attacks and the elemental areas they set off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CombatBench.h"
#include "game/combat/AreaPulse.h"
#include "game/combat/BulletLegendary.h"
#include "game/combat/BulletMultipleDamage.h"

namespace game::combat_test {
namespace {

// Steps legendary heroes and their damage areas through frames at 60 per second, then reads
// health, animators and sounds. Heroes are placed with a fixed damage and find their target in one
// frame and attack in the next, which is why many tests begin with two frames. Areas are also
// built directly, kept asleep while they are set up, and started by activating their object.
// played() and soundCalls() empty their record when read, so each call reports only what happened
// since the one before.
class LegendaryHeroTest : public CombatTest {
protected:
    // Overwrites the entry taken from the data, so the expected losses follow from the damage
    // passed in and do not shift when heroes.json is rebalanced.
    UnitLegendary& placeLegendary(size_t index, float damage) {
        UnitLegendary& hero = placeHero<UnitLegendary>(3, index);
        hero.entry.normalDamage = damage;
        hero.entry.multiplier = 0;
        return hero;
    }

    // An area set up as a projectile hands it over, not yet awake.
    BulletMultipleDamage& addArea(engine::Vec3 at, WeaponClass classType, float damage,
                                  float radius = 10.0f) {
        engine::Object& object = scene().createObject("Area");
        auto& area = object.addComponent<BulletMultipleDamage>();
        frames(1);  // made: it takes the catalogue
        // Put to sleep before the fields are filled in, because waking is what starts the hit: the
        // caller's setActive(true) must find radius, damage, class and position already set.
        object.setActive(false);
        area.radius = radius;
        area.damage = damage;
        area.classType = classType;
        object.setPosition(at);
        return area;
    }

    // std::count returns a signed difference; the cast lets it be compared with unsigned literals
    // such as 4u.
    static size_t count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<size_t>(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(LegendaryHeroTest, TheIceAreaSlowsAtOnceAndHitsASecondLaterOnlyThoseFoundAtTheStart) {
    UnitLegendary& hero = placeLegendary(kIce, 200.0f);
    const engine::Vec3 aim = kHeroSpot + engine::Vec3(5.0f, 0.0f, 0.0f);
    Enemy& target = addEnemy(aim, "Target", 10000.0f);
    // The walker stands 8 units from the aim and the outsider 11, one on each side of the area's
    // edge.
    Enemy& walker = addEnemy(aim + engine::Vec3(0.0f, 0.0f, 8.0f), "Walker", 10000.0f);
    Enemy& outside = addEnemy(aim + engine::Vec3(0.0f, 0.0f, -11.0f), "Outside", 10000.0f);
    frames(2);
    EXPECT_EQ(played(), (std::vector<std::string>{"LegendaryIce", "IceCracking"}));
    EXPECT_EQ(hero.iceAttackAnim->timesFired("Attack"), 1);
    const BulletLegendary& bullet = *hero._iceBullet->getComponent<BulletLegendary>();
    int flight = 0;
    // The limit of 60 frames keeps a projectile that does not arrive from looping forever; the
    // assertion after the loop then reports it.
    while (hero._iceBullet->activeSelf() && flight < 60) {
        frames(1);
        ++flight;
    }
    ASSERT_LT(flight, 60);
    // Arrived: the area is awake at the target, and the projectile is back at the hero.
    EXPECT_EQ(hero._iceBullet->position(), bullet.unitPosition);
    ASSERT_TRUE(bullet.iceParticleEffect);
    EXPECT_TRUE(bullet.iceParticleEffect->activeSelf());
    EXPECT_TRUE(target.frozen && walker.frozen);
    EXPECT_FALSE(outside.frozen);
    // The walker leaves the radius, the outsider walks in: neither changes who is hit.
    walker.object().translate({0.0f, 0.0f, 10.0f});
    // The outsider goes from 11 to 3 units away and the walker from 8 to 18, so a search made at
    // damage time would give the opposite result for both.
    outside.object().translate({0.0f, 0.0f, 8.0f});
    scene().remove(hero.object());  // no further attacks
    // One frame short of the second, so nobody may be hurt yet; the sixtieth frame deals the
    // damage.
    frames(59);
    EXPECT_EQ(target.health, 10000.0f);
    frames(1);
    EXPECT_FLOAT_EQ(target.health, 10000.0f - 200.0f);
    EXPECT_FLOAT_EQ(walker.health, 10000.0f - 200.0f);
    EXPECT_EQ(outside.health, 10000.0f);
    EXPECT_EQ(count(played(), "LegendaryIceExplosion"), 1u);
    // The area goes back to sleep in the same frame in which it deals its damage.
    EXPECT_FALSE(bullet.iceParticleEffect->activeSelf());
    expectNoFaults();
}

// A second activation must not stack a second hit, which would take 300 in place of 150. The three
// classes are tried in turn with a new enemy and area for each.
TEST_F(LegendaryHeroTest, AnAreaWokenAgainWhileItRunsHitsOnce) {
    for (WeaponClass kind : {WeaponClass::Fire, WeaponClass::Firearm, WeaponClass::Ice}) {
        SCOPED_TRACE(weaponClassName(kind));
        Enemy& enemy = addEnemy({30.0f, 0.0f, 0.0f}, "Target", 10000.0f);
        BulletMultipleDamage& area = addArea({30.0f, 0.0f, 1.0f}, kind, 150.0f);
        area.object().setActive(true);
        frames(10);
        area.object().setActive(true);  // already awake: nothing new starts
        // Brings the total to 90 frames. An ice hit wrongly started by the second activation at
        // frame 10 would land around frame 70 and so show up in the health below.
        frames(80);
        EXPECT_FLOAT_EQ(enemy.health, 10000.0f - 150.0f);
        scene().remove(enemy.object());
        frames(200);  // every routine has ended
        EXPECT_FALSE(area.object().activeSelf());
        scene().remove(area.object());
        frames(1);
    }
    expectNoFaults();
}

TEST_F(LegendaryHeroTest, TheFireAreaHitsThoseInItsRadiusAtOnceAndSleepsASecondLater) {
    BulletMultipleDamage& area = addArea({0.0f, 0.0f, 0.0f}, WeaponClass::Fire, 150.0f);
    std::vector<Enemy*> enemies;
    for (float x : {0.0f, 4.0f, 9.5f, 11.0f, 20.0f}) {
        enemies.push_back(&addEnemy({x, 0.0f, 0.0f}, "Enemy", 1000.0f, 0.25f));
    }
    // Empties the record, so that the comparison below sees only what waking the area plays.
    soundCalls();
    // No frame passes before the health is read, so the fire damage has to be dealt within this
    // call.
    area.object().setActive(true);
    // With the radius at 10, the enemies at 0, 4 and 9.5 lose 150 of their 1000, and those at 11
    // and 20 lose nothing.
    const float expected[] = {850.0f, 850.0f, 850.0f, 1000.0f, 1000.0f};
    for (size_t i = 0; i < enemies.size(); ++i) {
        EXPECT_EQ(enemies[i]->health, expected[i]) << i;
    }
    EXPECT_EQ(soundCalls(), std::vector<std::string>{"Play FirearmExplosion"});
    // Awake after 59 frames and asleep after 60 pins the delay to one second.
    frames(59);
    EXPECT_TRUE(area.object().activeSelf());
    frames(1);
    EXPECT_FALSE(area.object().activeSelf());
}

// The doomed enemy is found at the start and killed at frame 30. At frame 60 the damage pass meets
// its empty place and gives up that frame, so the other enemy is hit at frame 61 and not at 60.
TEST_F(LegendaryHeroTest, TheIceAreaSkipsAnEnemyThatDiedDuringTheWaitAtTheCostOfAFrame) {
    BulletMultipleDamage& area = addArea({0.0f, 0.0f, 0.0f}, WeaponClass::Ice, 100.0f);
    Enemy& doomed = addEnemy({0.0f, 0.0f, 1.0f}, "Doomed", 1000.0f);
    Enemy& other = addEnemy({0.0f, 0.0f, 2.0f}, "Other", 1000.0f);
    area.object().setActive(true);
    frames(30);
    doomed.TakeDamage(5000.0f);
    frames(30);  // the damage pass reaches the gone enemy first, waits a frame
    EXPECT_EQ(other.health, 1000.0f);
    EXPECT_TRUE(area.object().activeSelf());
    frames(1);
    EXPECT_FLOAT_EQ(other.health, 900.0f);
    EXPECT_FALSE(area.object().activeSelf());
    expectNoFaults();
}

TEST_F(LegendaryHeroTest, AnAreaWithAnotherClassOnlyTakesTheCatalogue) {
    Enemy& enemy = addEnemy({0.0f, 0.0f, 1.0f}, "Target", 1000.0f);
    BulletMultipleDamage& area = addArea({0.0f, 0.0f, 0.0f}, WeaponClass::Electric, 100.0f);
    area.object().setActive(true);
    // Two seconds, twice what the fire and ice areas need to finish: this one neither hurts the
    // enemy nor goes to sleep.
    frames(120);
    EXPECT_EQ(enemy.health, 1000.0f);
    EXPECT_TRUE(area.audioManager);
    EXPECT_TRUE(area.object().activeSelf());
}

TEST_F(LegendaryHeroTest, TheShellFallsFromAboveToWhereTheTargetStood) {
    UnitLegendary& hero = placeLegendary(kFirearm, 300.0f);
    const engine::Vec3 aim = kHeroSpot + engine::Vec3(5.0f, 0.0f, 0.0f);
    Enemy& target = addEnemy(aim, "Target", 10000.0f);
    // The first frame only finds the target, so the marker and the line must still be dark.
    frames(1);
    EXPECT_FALSE(hero._enemyLocationPoint->activeSelf());
    EXPECT_FALSE(hero.lineRenderer->enabled());
    frames(1);
    EXPECT_EQ(soundCalls(), std::vector<std::string>{"Play EarthRumbling"});
    EXPECT_TRUE(hero.lineRenderer->enabled());
    EXPECT_TRUE(hero._enemyLocationPoint->activeSelf());
    EXPECT_EQ(hero._enemyLocationPoint->position(), aim);
    EXPECT_TRUE(hero.firearmAnim->getBool("Attack"));
    const BulletLegendary& shell = *hero._firearmBullet->getComponent<BulletLegendary>();
    // The shell appears 10 units above the aim and has not moved yet in the frame that fires it.
    EXPECT_EQ(hero._firearmBullet->position(), aim + engine::Vec3(0.0f, 10.0f, 0.0f));
    EXPECT_EQ(shell.speed, 15.0f);
    EXPECT_EQ(shell.targetPosition, aim);
    target.object().translate({0.0f, 0.0f, 1.0f});  // the shell keeps to where it stood
    // Half a second at 15 units per second is 7.5 units, which leaves the shell 2.5 above the aim.
    // Its z must not follow the target, which has moved by 1.
    frames(30);
    EXPECT_NEAR(hero._firearmBullet->position().y, aim.y + 10.0f - 7.5f, 0.01f);
    EXPECT_NEAR(hero._firearmBullet->position().z, aim.z, 1e-4f);
    // The fall takes 10 / 15 s, or 40 frames; the forty-first leaves room for rounding.
    frames(11);  // 10 units at 15 per second
    EXPECT_FALSE(hero._firearmBullet->activeSelf());
    EXPECT_FLOAT_EQ(target.health, 10000.0f - 300.0f);
    ASSERT_TRUE(shell.firearmParticleEffect);
    // The effect is placed at the target's present position, one unit away from the point where
    // the shell came down.
    EXPECT_EQ(shell.firearmParticleEffect->position(), target.object().position());
    EXPECT_EQ(count(played(), "LegendaryExplosion"), 1u);
    scene().remove(target.object());
    frames(2);
    EXPECT_FALSE(hero._enemyLocationPoint->activeSelf());
    EXPECT_FALSE(hero.lineRenderer->enabled());
    EXPECT_FALSE(hero.firearmAnim->getBool("Attack"));
    expectNoFaults();
}

TEST_F(LegendaryHeroTest, WingSwordsEachCarryAQuarterAndEveryHitPlaysItsSound) {
    UnitLegendary& hero = placeLegendary(kSword, 100.0f);
    // The list is empty on placement and is filled once the hero has run, so the wings can be
    // examined only after the first frames.
    ASSERT_EQ(hero.WingScripts.size(), 0u);
    Enemy& enemy = addEnemy(kHeroSpot + engine::Vec3(4.0f, 0.0f, 0.0f), "Target", 10000.0f);
    frames(2);
    ASSERT_EQ(hero.WingScripts.size(), 4u);
    ASSERT_EQ(hero.WingAnims.size(), 4u);
    EXPECT_TRUE(hero.swordAnim->getBool("Attack"));
    for (const auto& wing : hero.WingScripts) {
        EXPECT_TRUE(wing->enabled());
        // Damage is split evenly: 100 over four wings is 25 each, and the four hits add up to 100
        // again.
        EXPECT_EQ(wing->damage, 25.0f);
    }
    for (const auto& wingAnim : hero.WingAnims) {
        // The wing's animator is off while its sword script moves it, and comes back on once the
        // wing is home.
        EXPECT_FALSE(wingAnim->enabled());
    }
    // Discards the sounds up to here, so the count below covers the four hits alone.
    played();
    frames(20);
    EXPECT_FLOAT_EQ(enemy.health, 10000.0f - 100.0f);
    EXPECT_EQ(count(played(), "SuperSword"), 4u);
    for (const auto& wing : hero.WingScripts) {
        EXPECT_FALSE(wing->enabled());
        EXPECT_EQ(wing->object().localPosition(), wing->originalPosition);
    }
    for (const auto& wingAnim : hero.WingAnims) {
        EXPECT_TRUE(wingAnim->enabled());
    }
    expectNoFaults();
}

TEST_F(LegendaryHeroTest, ElectricRumblesAtEverySearchThatFindsATargetAndStopsWhenNoneIsLeft) {
    UnitLegendary& hero = placeLegendary(kElectric, 100.0f);
    // The pulse deals damage of its own, so it is switched off to show that the hero's attack
    // leaves health untouched.
    hero.object().getComponent<AreaPulse>()->setEnabled(false);
    Enemy& enemy = addEnemy(kHeroSpot + engine::Vec3(4.0f, 0.0f, 0.0f), "Target", 10000.0f);
    // The third search falls in frame 61; with 60 frames only two would have run.
    frames(61);  // searches at 0, 0.5 and 1.0 s
    EXPECT_EQ(count(soundCalls(), "Play EarthRumbling"), 3u);
    EXPECT_TRUE(hero.elecAttackAnim->getBool("Attack"));
    EXPECT_TRUE(hero.electricAnim->getBool("EnemySpotted"));
    EXPECT_EQ(enemy.health, 10000.0f);  // the hero itself deals nothing
    scene().remove(enemy.object());
    // Half a second is one search interval, enough for a search that finds nobody and ends the
    // rumble and both animations.
    frames(30);
    EXPECT_EQ(soundCalls(), std::vector<std::string>{"Stop EarthRumbling"});
    EXPECT_FALSE(hero.elecAttackAnim->getBool("Attack"));
    EXPECT_FALSE(hero.electricAnim->getBool("EnemySpotted"));
    expectNoFaults();
}

TEST_F(LegendaryHeroTest, TheHeroesThatDealNothingThemselvesFightThroughTheirPulse) {
    for (size_t index : {kElectric, kLaser}) {
        UnitLegendary& hero = placeLegendary(index, 400.0f);
        SCOPED_TRACE(weaponClassName(hero.entry.classType));
        const AreaPulse& pulse = *hero.object().getComponent<AreaPulse>();
        Enemy& enemy = addEnemy(kHeroSpot + engine::Vec3(0.0f, 0.0f, 4.0f), "Target", 100000.0f);
        frames(2);
        // Only the first pulse has struck after two frames, and it takes the pulse's damageShare
        // of the hero's 400.
        EXPECT_FLOAT_EQ(enemy.health, 100000.0f - 400.0f * pulse.damageShare);
        const float countdown = hero.fireCountdown;
        frames(10);
        EXPECT_LT(hero.fireCountdown, countdown);  // it runs down, and nothing comes of it
        // Hero and enemy both go, so the laser round is not disturbed by the electric hero's pulse
        // or by a leftover target.
        scene().remove(hero.object());
        scene().remove(enemy.object());
        frames(1);
    }
    expectNoFaults();
}

}  // namespace
}  // namespace game::combat_test
