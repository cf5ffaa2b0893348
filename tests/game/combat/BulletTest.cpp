// The common projectile: homing flight, arrival, explosion and the class's extra effect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatBench.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEffect.h"
#include "game/effects/SelfDestroy.h"

namespace game::combat_test {
namespace {

class BulletFlight : public CombatTest {
protected:
    const engine::Vec3 kStart{10.0f, 0.45f, 0.0f};

    // A projectile made from the FIREARM hero's template, which carries the explosion effects, at
    // the speed of the plain projectile.
    Bullet& addBomb(engine::Vec3 position, engine::Object& target, float radius) {
        // The bullet template is taken from the hero itself, so the test flies with the same
        // effects that this hero's shots carry.
        const auto* hero = heroes.tiers[0][kFirearm]->getComponent<CommonHero>();
        engine::Object& object =
            scene().instantiate(*hero->bulletPrefab, position, engine::identityRotation());
        auto& bullet = *object.getComponent<Bullet>();
        // The fields are set after the copy is made and before a frame runs, so they replace the
        // template's values in time for the first update. A radius of 0 makes it a single-target
        // hit.
        bullet.explosionRadius = radius;
        bullet.speed = 70.0f;
        bullet.Seek(target);
        bullet.setDamage(50.0f);
        bullet.PassClassData(WeaponClass::Firearm);
        return bullet;
    }
    std::vector<engine::Object*> markedEffects() {
        std::vector<engine::Object*> found;
        // The argument brings in inactive objects too. The effects stay hidden until the
        // explosion, and the tests need to find them in that state.
        for (SelfDestroy* marker : scene().findComponents<SelfDestroy>(true)) {
            found.push_back(&marker->object());
        }
        return found;
    }
};

TEST_F(BulletFlight, ATargetWithinTwoFramesOfTravelIsHitInThatFrame) {
    // At 70 units a second and 60 frames a second a frame's travel is 7/6 units.
    struct Case {
        float distance;
        bool hitAtOnce;
    };
    // Two frames of travel are 14/6, about 2.333 units. That puts 2.33 just inside the reach of
    // the first frame and 2.34 just outside.
    const Case cases[] = {{0.0f, true}, {1.0f, true}, {2.33f, true}, {2.34f, false}, {5.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        Enemy& enemy = addEnemy(kStart + engine::Vec3(0.0f, 0.0f, c.distance), "Target", 1000.0f);
        Bullet& bullet = addBullet(kStart, enemy.object(), WeaponClass::Fire);
        frames(1);
        EXPECT_EQ(enemy.health, c.hitAtOnce ? 950.0f : 1000.0f);
        if (!c.hitAtOnce) {
            EXPECT_FALSE(bullet.object().isRemovePending());
            const engine::Vec3 moved = bullet.object().position() - kStart;
            // A miss moves the projectile by one frame's travel, 70 / 60 or about 1.167 units,
            // straight at the target, and turns it to face that way.
            EXPECT_NEAR(moved.z, 70.0f / 60.0f, 1e-5f);
            EXPECT_NEAR(glm::dot(bullet.object().forward(), engine::Vec3(0.0f, 0.0f, 1.0f)), 1.0f,
                        1e-5f);
            // Two seconds are far more than the 5 units need. The exact health afterwards would
            // also reveal a second hit.
            frames(120);
            EXPECT_EQ(enemy.health, 950.0f);  // it got there in the end, once
        }
        EXPECT_TRUE(scene().findComponents<Bullet>().empty());
        // The enemy is taken away before the next case puts its own near the same line. The frame
        // that follows lets the removal take effect.
        scene().remove(enemy.object());
        frames(1);
    }
}

TEST_F(BulletFlight, ItFollowsAMovingTarget) {
    Enemy& enemy = addEnemy(kStart + engine::Vec3(0.0f, 0.0f, 8.0f), "Target", 1000.0f);
    // At 6 units a second the projectile covers 3 of the 8 units in 30 frames, so it is still in
    // flight when the target jumps aside.
    Bullet& bullet = addBullet(kStart, enemy.object(), WeaponClass::Fire, 6.0f);
    frames(30);
    enemy.object().setPosition(kStart + engine::Vec3(8.0f, 0.0f, 3.0f));
    const engine::Vec3 before = bullet.object().position();
    frames(1);
    const engine::Vec3 step = bullet.object().position() - before;
    // One frame's travel of 0.1 unit, directed at the new position. The length of the difference
    // catches a wrong direction as well as a wrong distance.
    const engine::Vec3 wanted = glm::normalize(enemy.object().position() - before) * (6.0f / 60.0f);
    EXPECT_NEAR(glm::length(step - wanted), 0.0f, 1e-5f);
}

TEST_F(BulletFlight, WhenTheTargetIsGoneTheProjectileVanishesWithoutEffect) {
    for (const float radius : {0.0f, 3.0f}) {
        SCOPED_TRACE(radius);
        Enemy& target = addEnemy(kStart + engine::Vec3(0.0f, 0.0f, 10.0f), "Target", 1000.0f);
        // Half a unit from the start, this enemy is well within a radius of 3, so an explosion set
        // off by the lost target would cost it health.
        Enemy& bystander = addEnemy(kStart + engine::Vec3(0.5f, 0.0f, 0.0f), "Bystander", 1000.0f);
        Bullet& bullet = addBomb(kStart, target.object(), radius);
        // The reference turns false once the object is gone, so it can still be asked after the
        // removal, unlike the plain reference to the bullet.
        const engine::Ref<engine::Object> flying = bullet.object();
        frames(1);
        scene().remove(target.object());
        frames(2);  // the target leaves at the end of the first, the projectile in the second
        EXPECT_FALSE(flying);
        EXPECT_EQ(bystander.health, 1000.0f);
        // With radius 0 the list is empty. With radius 3 the effects were already made in the
        // first frame, and they must stay hidden because nothing exploded.
        for (engine::Object* effect : markedEffects()) {
            EXPECT_FALSE(effect->activeSelf()) << effect->name();
        }
        scene().remove(bystander.object());
        frames(1);
    }
}

TEST_F(BulletFlight, AnExplosionDamagesEveryEnemyColliderWithinItsRadius) {
    // Colliders of radius 0.25: one whose surface is within 3 units is hit.
    Enemy& target = addEnemy(kStart + engine::Vec3(1.0f, 0.0f, 0.0f), "Target", 1000.0f);
    Enemy& near = addEnemy(kStart + engine::Vec3(0.0f, 0.0f, 2.0f), "Near", 1000.0f);
    near.object().addComponent<engine::SphereCollider>().radius = 0.25f;  // a second collider
    // The distance counts from the collider's surface: 3.2 - 0.25 = 2.95 is inside the radius of
    // 3. The next enemy, at 3.3 - 0.25 = 3.05, is just outside.
    Enemy& touching = addEnemy(kStart + engine::Vec3(0.0f, 0.0f, -3.2f), "Touching", 1000.0f);
    Enemy& outside = addEnemy(kStart + engine::Vec3(-3.3f, 0.0f, 0.0f), "Outside", 1000.0f);
    Enemy& untagged = addEnemy(kStart + engine::Vec3(0.0f, 1.0f, 0.0f), "Untagged", 1000.0f);
    // This enemy stands one unit away and would be hit by distance alone. Without the enemy tag
    // the explosion passes it over.
    untagged.object().setTag("Untagged");
    const engine::Ref<engine::Object> bomb = addBomb(kStart, target.object(), 3.0f).object();
    frames(1);  // the effects are made at the first frame, and the target is in reach at once

    EXPECT_EQ(target.health, 950.0f);
    EXPECT_EQ(near.health, 900.0f);  // once per collider
    EXPECT_EQ(touching.health, 950.0f);
    EXPECT_EQ(outside.health, 1000.0f);
    EXPECT_EQ(untagged.health, 1000.0f);
    EXPECT_FALSE(bomb);
    int particles = 0;
    int lights = 0;
    for (engine::Object* effect : markedEffects()) {
        EXPECT_TRUE(effect->activeSelf()) << effect->name();
        // The light is raised one unit above the point of the explosion, while the particles play
        // right at it. That point is the start, because a hit in the first frame leaves the
        // projectile where it was.
        if (effect->getComponent<engine::Light>() != nullptr) {
            ++lights;
            EXPECT_EQ(effect->position(), kStart + engine::Vec3(0.0f, 1.0f, 0.0f));
        } else {
            ++particles;
            EXPECT_EQ(effect->position(), kStart);
            EXPECT_TRUE(effect->getComponent<engine::ParticleEffect>()->isPlaying());
        }
    }
    EXPECT_EQ(particles, 2);
    EXPECT_EQ(lights, 1);
}

TEST_F(BulletFlight, ASingleTargetHitDamagesOnlyTheTargetAndMakesNoEffects) {
    Enemy& target = addEnemy(kStart + engine::Vec3(1.0f, 0.0f, 0.0f), "Target", 1000.0f);
    // This enemy is nearer to the start than the target. It stays unharmed, since with radius 0
    // the damage goes to the target that was sought and not to whatever lies close.
    Enemy& near = addEnemy(kStart + engine::Vec3(0.0f, 0.0f, 0.5f), "Near", 1000.0f);
    addBomb(kStart, target.object(), 0.0f);
    frames(1);
    EXPECT_EQ(target.health, 950.0f);
    EXPECT_EQ(near.health, 1000.0f);
    EXPECT_TRUE(markedEffects().empty());
}

TEST_F(BulletFlight, TheEffectsAreMadeHiddenAtTheStartAndRemovedThreeSecondsLater) {
    Enemy& target = addEnemy(kStart + engine::Vec3(0.0f, 0.0f, 50.0f), "Target", 1000.0f);
    Bullet& bullet = addBomb(kStart, target.object(), 2.0f);
    // At one unit a second the projectile covers about 3 of the 50 units before the effects go, so
    // their removal can't come from a hit.
    bullet.speed = 1.0f;  // still flying when the effects go
    frames(1);
    const std::vector<engine::Object*> effects = markedEffects();
    ASSERT_EQ(effects.size(), 3u);
    // The effects are about to be removed, which would leave the plain pointers dangling. The
    // references can be tested after that.
    std::vector<engine::Ref<engine::Object>> refs;
    for (engine::Object* effect : effects) {
        EXPECT_FALSE(effect->activeSelf());
        // The effects have no parent and so don't travel with the projectile. They stay at the
        // start, and the marker's parentObject is their link to it.
        EXPECT_EQ(effect->parent(), nullptr);
        EXPECT_EQ(effect->getComponent<SelfDestroy>()->parentObject.get(), &bullet.object());
        EXPECT_EQ(effect->position(), kStart);
        refs.emplace_back(effect);
    }
    // Together with the first frame this makes 180. The effects were made during that first frame,
    // so their three seconds are full one frame later.
    frames(179);  // 2.98 s after the first frame
    for (const auto& ref : refs) {
        EXPECT_TRUE(ref);
    }
    frames(1);
    for (const auto& ref : refs) {
        EXPECT_FALSE(ref);
    }
    EXPECT_TRUE(bullet.target);  // the projectile flies on without them
}

TEST_F(BulletFlight, TheEffectsGoAfterThreeSecondsAlsoWhenTheProjectileHitAtOnce) {
    Enemy& target = addEnemy(kStart, "Target", 1000.0f);
    addBomb(kStart, target.object(), 2.0f);
    frames(1);
    ASSERT_EQ(markedEffects().size(), 3u);
    // A reference to one of the effects, taken while they exist, outlives both the temporary list
    // and the effect itself.
    const engine::Ref<engine::Object> burst = markedEffects().front();
    ASSERT_TRUE(burst->activeSelf());
    // After 179 frames in all the effect must still be there, and after 181 it must be gone. The
    // hit destroyed the projectile in the first frame, so the removal can't depend on it.
    frames(178);
    EXPECT_TRUE(burst);
    frames(2);
    EXPECT_FALSE(burst);
}

TEST_F(BulletFlight, IceSlowsElectricStopsTheOthersOnlyDamage) {
    struct Case {
        WeaponClass classType;
        bool slowed;
        bool stopped;
        float walkingSpeed;  // of an enemy that walks 2 units a second
    };
    // The walking speed starts at 2: ice halves it to 1, electric brings it to 0, and the other
    // classes leave it alone.
    const Case cases[] = {{WeaponClass::Ice, true, false, 1.0f},
                          {WeaponClass::Electric, false, true, 0.0f},
                          {WeaponClass::Fire, false, false, 2.0f},
                          {WeaponClass::Sword, false, false, 2.0f},
                          {WeaponClass::Firearm, false, false, 2.0f}};
    for (const Case& c : cases) {
        // Radius 0 takes the direct hit and radius 2 the explosion. Both ways must pass on the
        // same extra effect along with the damage.
        for (const float radius : {0.0f, 2.0f}) {
            SCOPED_TRACE(::testing::Message()
                         << weaponClassName(c.classType) << " radius " << radius);
            Enemy& enemy = addEnemy(kStart + engine::Vec3(0.0f, 0.0f, 1.0f), "Target", 1000.0f);
            Bullet& bullet = addBomb(kStart, enemy.object(), radius);
            // addBomb has already passed Firearm, so this second call has to replace the class
            // before the first frame uses it.
            bullet.PassClassData(c.classType);
            frames(1);
            EXPECT_EQ(enemy.health, 950.0f);
            EXPECT_EQ(enemy.frozen, c.slowed);
            EXPECT_EQ(enemy.paralyzed, c.stopped);
            EXPECT_EQ(enemy.object().getComponent<EnemyMovement>()->speed, c.walkingSpeed);
            // Each round needs an enemy at its normal speed, and one left behind would stand
            // within the next explosion.
            scene().remove(enemy.object());
            frames(1);
        }
    }
}

TEST_F(BulletFlight, AKillingHitStillAppliesTheEffectWithoutHarm) {
    // A health of 30 lies below the 50 damage of a hit, so the ice effect meets an enemy that dies
    // from the same shot. The test expects the enemy to be gone after that frame, with no crash on
    // the way.
    Enemy& enemy = addEnemy(kStart + engine::Vec3(0.0f, 0.0f, 1.0f), "Target", 30.0f);
    const engine::Ref<engine::Object> object = enemy.object();
    addBullet(kStart, enemy.object(), WeaponClass::Ice);
    frames(1);
    EXPECT_FALSE(object);
}

}  // namespace
}  // namespace game::combat_test
