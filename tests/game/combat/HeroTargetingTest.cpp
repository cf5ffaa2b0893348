// The shared hero pattern: the target search, the damage formula and the state it leaves.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "CombatBench.h"
#include "game/state/BattleFlags.h"

namespace game::combat_test {
namespace {

// Checks which enemy a hero picks, when it picks again, and how the weapon level reaches its
// damage. The search runs in a hero's first frame and then every half second, so in frames 1, 31,
// 61 and so on at 60 frames a second. Target, level and final damage are renewed there and
// otherwise keep their values, except that a target which leaves the scene is lost at once. That
// is why the tests set up levels and enemies before start() and then step 29 frames and one more
// to stand on either side of a search.
class HeroTargeting : public CombatTest {
protected:
    // Runs the hero's first frame, in which its first search runs.
    void start() { frames(1); }
};

TEST_F(HeroTargeting, AnEnemyExactlyAtRangeIsTakenOneALittleBeyondIsNot) {
    struct Case {
        size_t tier;
        engine::Vec3 direction;  // unit length
        float beyond;            // added to the range
        bool targeted;
    };
    // Every direction has length 1 and no height, (0.6, 0, 0.8) included, since 0.36 + 0.64 = 1.
    // The distance to the enemy is then the range plus the extra.
    const Case cases[] = {
        {0, {1.0f, 0.0f, 0.0f}, 0.0f, true},  {0, {1.0f, 0.0f, 0.0f}, 0.01f, false},
        {0, {0.6f, 0.0f, 0.8f}, 0.0f, true},  {0, {0.6f, 0.0f, 0.8f}, 0.01f, false},
        {1, {0.0f, 0.0f, -1.0f}, 0.0f, true}, {1, {0.0f, 0.0f, -1.0f}, 0.01f, false},
        {3, {-1.0f, 0.0f, 0.0f}, 0.0f, true}, {3, {-1.0f, 0.0f, 0.0f}, 0.01f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "tier " << c.tier << " beyond " << c.beyond);
        HeroBase& hero = placeHero<HeroBase>(c.tier, kFire);
        const float distance = hero.entry.range + c.beyond;
        Enemy& enemy = addEnemy(kHeroSpot + c.direction * distance);
        const float measured = glm::length(enemy.object().position() - kHeroSpot);
        if (c.beyond == 0.0f) {
            // Exact on purpose: if rounding had moved the enemy by even the smallest step, the
            // case would no longer test the edge of the range.
            ASSERT_EQ(measured, hero.entry.range);
        } else {
            ASSERT_GT(measured, hero.entry.range);
        }
        start();
        EXPECT_EQ(hero.target.get() == &enemy.object(), c.targeted);
        // For the cases beyond the range this is the stronger check: the hero has no target at
        // all, not merely a different one.
        EXPECT_EQ(static_cast<bool>(hero.target), c.targeted);
        if (c.targeted) {
            EXPECT_EQ(hero.targetEnemy.get(), &enemy);
        }
        scene().remove(hero.object());
        scene().remove(enemy.object());
        // The removed hero and enemy must be gone before the next case, or its search could find
        // an enemy from this one.
        frames(1);
    }
}

TEST_F(HeroTargeting, OfEqualDistancesTheEnemyListedFirstIsTaken) {
    const engine::Vec3 spots[] = {kHeroSpot + engine::Vec3(3.0f, 0.0f, 0.0f),
                                  kHeroSpot + engine::Vec3(-3.0f, 0.0f, 0.0f),
                                  kHeroSpot + engine::Vec3(0.0f, 0.0f, 3.0f)};
    for (int first = 0; first < 3; ++first) {
        SCOPED_TRACE(first);
        CommonHero& hero = placeHero(0, kIce);
        Enemy* listedFirst = nullptr;
        for (int k = 0; k < 3; ++k) {
            // Shifts the places round by one each time: with first = 1 the order is spots 1, 2, 0.
            // The enemy added first thus stands somewhere else in each round, so the choice cannot
            // come from its position.
            Enemy& enemy = addEnemy(spots[(first + k) % 3], "Enemy" + std::to_string(k));
            if (k == 0) {
                listedFirst = &enemy;
            }
        }
        start();
        // All three are exactly 3 away. A search that let an equal distance replace the earlier
        // find would end with the last enemy.
        EXPECT_EQ(hero.target.get(), &listedFirst->object());
        for (engine::Object* object : scene().findAllWithTag("Enemy")) {
            scene().remove(*object);
        }
        scene().remove(hero.object());
        frames(1);
    }
}

TEST_F(HeroTargeting, ANearerEnemySwitchesTheTargetOnlyAtTheNextSearch) {
    CommonHero& hero = placeHero(0, kSword);
    Enemy& far = addEnemy(kHeroSpot + engine::Vec3(4.0f, 0.0f, 0.0f), "Far");
    start();  // frame 1: the first search
    ASSERT_EQ(hero.target.get(), &far.object());

    // At distance 1 against 4 it would win any search, so keeping the old target until frame 31
    // shows that no search ran in between.
    Enemy& near = addEnemy(kHeroSpot + engine::Vec3(0.0f, 0.0f, 1.0f), "Near");
    frames(29);  // frame 30: 0.483 s after the first search
    EXPECT_EQ(hero.target.get(), &far.object());
    frames(1);  // frame 31: 0.5 s after it
    EXPECT_EQ(hero.target.get(), &near.object());
}

TEST_F(HeroTargeting, BetweenSearchesTheTargetIsKeptEvenOutOfRange) {
    CommonHero& hero = placeHero(0, kSword);
    Enemy& enemy = addEnemy(kHeroSpot + engine::Vec3(4.0f, 0.0f, 0.0f));
    start();
    ASSERT_EQ(hero.target.get(), &enemy.object());
    enemy.object().setPosition(kHeroSpot + engine::Vec3(20.0f, 0.0f, 0.0f));
    frames(29);
    EXPECT_EQ(hero.target.get(), &enemy.object());
    frames(1);
    // The search in frame 31 finds nobody within range and clears the target instead of keeping
    // the old one.
    EXPECT_FALSE(hero.target);
}

TEST_F(HeroTargeting, WhenTheTargetDiesTheHeroIsIdleAtOnceUntilTheNextSearch) {
    // These two classes hold something on while they attack, the beam or the "Attack" flag, so it
    // has to be switched off when the target is gone. The others fire a trigger for each shot.
    for (size_t index : {kLaser, kFirearm}) {
        SCOPED_TRACE(index);
        CommonHero& hero = placeHero(0, index);
        // To the hero's left, so that it has turned away from the rest heading.
        Enemy& enemy = addEnemy(kHeroSpot + engine::Vec3(0.0f, 0.0f, 3.0f), "Target", 1.0e6f);
        start();
        frames(4);
        ASSERT_EQ(hero.target.get(), &enemy.object());
        if (index == kLaser) {
            ASSERT_TRUE(hero.lineRenderer->enabled());
            ASSERT_TRUE(hero.laserImpact->isPlaying());
        } else {
            ASSERT_TRUE(hero.attackAnimator->getBool("Attack"));
        }
        ASSERT_LT(hero.object().eulerAngles().y, 89.0f);  // turned away from the rest heading

        // Twice the starting health, so the blow kills whatever the hero has already taken off.
        enemy.TakeDamage(2.0e6f);  // leaves at the end of the next frame
        frames(1);
        ASSERT_FALSE(hero.target);
        const float yawAtDeath = hero.object().eulerAngles().y;
        // This is the hero's frame 7, long before the search in frame 31, so going idle cannot be
        // the work of a search. The attack is switched off one frame after the target left.
        frames(1);
        EXPECT_FALSE(hero.target);
        if (index == kLaser) {
            EXPECT_FALSE(hero.lineRenderer->enabled());
            EXPECT_FALSE(hero.laserImpact->isPlaying());
        } else {
            EXPECT_FALSE(hero.attackAnimator->getBool("Attack"));
        }
        EXPECT_GT(hero.object().eulerAngles().y, yawAtDeath);  // turning back to rest
        scene().remove(hero.object());
        frames(1);
    }
}

TEST_F(HeroTargeting, TheDamageFormula) {
    struct Case {
        float normalDamage;
        int multiplier;
        int level;
        float expected;
    };
    // The result is normalDamage + multiplier x level, so 50 + 10 x 3 = 80. In the last two rows
    // INT_MAX x 2 wraps to -2, and 65536 x 65536 is 2 to the power 32, which wraps to 0 and leaves
    // the 10.
    const Case cases[] = {
        {50.0f, 10, 3, 80.0f},
        {50.0f, 10, 4, 90.0f},
        {50.0f, 0, 7, 50.0f},
        {120.0f, 1, 3, 123.0f},
        {50.0f, 10, 23, 280.0f},
        {1350.0f, 270, 0, 1350.0f},
        // The product is a 32-bit integer product: it wraps around instead of growing.
        {0.0f, INT_MAX, 2, -2.0f},
        {10.0f, 65536, 65536, 10.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeroBase::damageFor(c.normalDamage, c.multiplier, c.level), c.expected)
            << c.normalDamage << " + " << c.multiplier << " x " << c.level;
    }
}

TEST_F(HeroTargeting, EachClassReadsItsOwnLevel) {
    struct Case {
        size_t index;
        WeaponClass weaponClass;
        int level;
    };
    // Six different levels, so a hero that reads another class's level shows a wrong number.
    const Case cases[] = {{kSword, WeaponClass::Sword, 1}, {kFirearm, WeaponClass::Firearm, 2},
                          {kLaser, WeaponClass::Laser, 3}, {kFire, WeaponClass::Fire, 4},
                          {kIce, WeaponClass::Ice, 5},     {kElectric, WeaponClass::Electric, 6}};
    std::vector<HeroBase*> placed;
    for (const Case& c : cases) {
        WeaponLevels::of(c.weaponClass) = c.level;
        placed.push_back(&placeHero<HeroBase>(2, c.index));
    }
    // There is no enemy in the scene: the level is read in the search even when it finds nobody.
    start();
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(weaponClassName(cases[i].weaponClass));
        EXPECT_EQ(placed[i]->entry.classType, cases[i].weaponClass);
        EXPECT_EQ(placed[i]->upgrade, cases[i].level);
    }
}

TEST_F(HeroTargeting, ALevelBoughtReachesTheHeroAtItsNextSearch) {
    CommonHero& hero = placeHero(0, kFire);
    hero.entry.normalDamage = 50.0f;
    hero.entry.multiplier = 10;
    WeaponLevels::of(WeaponClass::Fire) = 3;
    WeaponLevels::of(WeaponClass::Ice) = 9;  // another class's level changes nothing
    start();
    EXPECT_EQ(hero.upgrade, 3);
    EXPECT_EQ(hero.finalDamage, 80.0f);

    WeaponLevels::of(WeaponClass::Fire) = 4;
    // Up to frame 30 the hero goes on with the old level; frame 31 searches again and gives 50 +
    // 10 x 4 = 90.
    frames(29);
    EXPECT_EQ(hero.finalDamage, 80.0f);
    frames(1);
    EXPECT_EQ(hero.upgrade, 4);
    EXPECT_EQ(hero.finalDamage, 90.0f);
}

TEST_F(HeroTargeting, TheSearchRunsAfterTheBattleIsOverToo) {
    BattleFlags::GameIsOver = true;
    CommonHero& hero = placeHero(0, kFire);
    Enemy& enemy = addEnemy(kHeroSpot + engine::Vec3(2.0f, 0.0f, 0.0f));
    start();
    // EXPECT and not ASSERT, so that the line below still runs after a failure. The flag is shared
    // by the whole process and would otherwise stay set for later tests.
    EXPECT_EQ(hero.target.get(), &enemy.object());
    BattleFlags::GameIsOver = false;
}

}  // namespace
}  // namespace game::combat_test
