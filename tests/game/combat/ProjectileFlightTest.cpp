// The flight every hero's projectile shares: how close counts as arrived, the step toward the
// target and the hit on arrival, for each kind.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CombatBench.h"
#include "game/combat/BulletLegendary.h"
#include "game/combat/BulletRare.h"
#include "game/combat/BulletSuper.h"

namespace game::combat_test {
namespace {

class ProjectileFlight : public CombatTest {
protected:
    const engine::Vec3 kTargetSpot{0.0f, 0.45f, 30.0f};

    template <class Kind>
    static Projectile& add(engine::Object& object) {
        return object.addComponent<Kind>();
    }
};

TEST_F(ProjectileFlight, EachKindHitsWithinItsReachAndOtherwiseStepsTowardItsTarget) {
    // At 70 units a second and 60 frames a second a frame's travel is 7/6 units.
    constexpr float kTravel = 70.0f / 60.0f;
    struct Case {
        const char* kind;
        std::function<Projectile&(engine::Object&)> add;
        WeaponClass classType;
        float reachInFrames;  // how many frames' travel away still counts as arrived
    };
    const Case cases[] = {
        {"Bullet", add<Bullet>, WeaponClass::Fire, 2.0f},
        {"BulletRare", add<BulletRare>, WeaponClass::Ice, 1.0f},
        {"BulletSuper", add<BulletSuper>, WeaponClass::Electric, 1.0f},
        {"BulletLegendary", add<BulletLegendary>, WeaponClass::Electric, 1.0f},
    };
    for (const Case& c : cases) {
        for (const float beyondReach : {-0.001f, 0.001f}) {
            SCOPED_TRACE(std::string(c.kind) + (beyondReach < 0.0f ? " inside" : " outside"));
            Enemy& enemy = addEnemy(kTargetSpot, "Target", 1000.0f);
            engine::Object& object = scene().createObject(c.kind);
            const engine::Vec3 start =
                kTargetSpot - engine::Vec3(c.reachInFrames * kTravel + beyondReach, 0.0f, 0.0f);
            object.setPosition(start);
            Projectile& projectile = c.add(object);
            projectile.Seek(enemy.object());
            projectile.setDamage(40.0f);
            projectile.PassClassData(c.classType);
            const engine::Ref<engine::Object> flying = object;
            frames(1);
            if (beyondReach < 0.0f) {
                EXPECT_EQ(enemy.health, 960.0f);
                EXPECT_TRUE(!flying || !flying->activeSelf());  // its flight is over
            } else {
                EXPECT_EQ(enemy.health, 1000.0f);
                EXPECT_NEAR(object.position().x - start.x, kTravel, 1e-4f);
                EXPECT_NEAR(glm::dot(object.forward(), engine::Vec3(1.0f, 0.0f, 0.0f)), 1.0f,
                            1e-5f);
            }
            scene().remove(enemy.object());
            if (flying) {
                scene().remove(*flying);
            }
            frames(1);
        }
    }
    expectNoFaults();
}

}  // namespace
}  // namespace game::combat_test
