#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Journal.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/SettingsStore.h"
#include "game/audio/AudioManager.h"
#include "game/combat/Bullet.h"
#include "game/combat/HeroTemplates.h"
#include "game/combat/Unit.h"
#include "game/combat/UnitLegendary.h"
#include "game/combat/UnitRare.h"
#include "game/combat/UnitSuper.h"
#include "game/state/EngineSetup.h"
#include "game/state/WeaponLevels.h"
#include "game/waves/Enemy.h"
#include "game/waves/EnemyMovement.h"

namespace game::combat_test {

// Hero indices, the same in every tier.
inline constexpr size_t kFire = 0;
inline constexpr size_t kIce = 1;
inline constexpr size_t kElectric = 2;
inline constexpr size_t kFirearm = 3;
inline constexpr size_t kLaser = 4;
inline constexpr size_t kSword = 5;

/// Where the test heroes stand: on a node at the origin.
inline const engine::Vec3 kHeroSpot{0.0f, 0.45f, 0.0f};

/// A small battle scene: the sound catalogue, the 24 hero templates from data/heroes.json, and
/// whatever heroes, enemies and projectiles a test adds, run at 60 frames a second. Enemies do
/// not walk (there is no path), so distances stay where the test puts them.
class CombatTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    CombatTest() {
        engine::Journal::clear();
        WeaponLevels::reset();
        engine.setStore(store.get());
        engine.setClock(clock);
        engine.registerScene(1, "battle", [this](engine::Scene& scene) {
            scene.createObject("AudioManager").addComponent<AudioManager>();
            heroes = buildHeroTemplates(scene);
        });
        engine.loadSceneNow(1);
    }
    ~CombatTest() override { WeaponLevels::reset(); }

    engine::Scene& scene() { return engine.scene(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.runFrame(kFrame);
        }
    }

    /// A copy of hero `index` of `tier`, facing `yaw`; it starts with the next frame. `Hero` is
    /// the class of its tier (CommonHero, RareHero, UnitSuper, UnitLegendary) or HeroBase.
    template <class Hero = CommonHero>
    Hero& placeHero(size_t tier, size_t index, engine::Vec3 position = kHeroSpot,
                    float yaw = 90.0f) {
        engine::Object& hero =
            scene().instantiate(*heroes.tiers[tier][index], position, engine::yawRotation(yaw));
        Hero* found = hero.getComponent<Hero>();
        EXPECT_NE(found, nullptr) << "hero " << index << " of tier " << tier;
        return *found;
    }

    /// A standing enemy with the tag, the collider and the health the heroes look for.
    Enemy& addEnemy(engine::Vec3 position, const std::string& name = "Slime",
                    float health = 100000.0f, float colliderRadius = 0.25f) {
        engine::Object& object = scene().createObject(name);
        object.setTag("Enemy");
        object.setPosition(position);
        auto& enemy = object.addComponent<Enemy>();
        enemy.startHealth = health;
        enemy.health = health;
        object.addComponent<EnemyMovement>();
        object.addComponent<engine::SphereCollider>().radius = colliderRadius;
        return enemy;
    }

    /// A projectile made by hand, already set up as a hero would.
    Bullet& addBullet(engine::Vec3 position, engine::Object& target, WeaponClass classType,
                      float speed = 70.0f, float damage = 50.0f) {
        engine::Object& object = scene().createObject("Bullet");
        object.setPosition(position);
        auto& bullet = object.addComponent<Bullet>();
        bullet.speed = speed;
        bullet.Seek(target);
        bullet.setDamage(damage);
        bullet.PassClassData(classType);
        return bullet;
    }

    /// The names played through the catalogue since the last call.
    static std::vector<std::string> played() {
        std::vector<std::string> names;
        for (const engine::Journal::Entry& entry : engine::Journal::drain("sounds")) {
            if (entry.size() == 2 && entry[0] == "Play") {
                names.push_back(entry[1]);
            }
        }
        return names;
    }

    /// Every catalogue call since the last call, as "Play name" or "Stop name".
    static std::vector<std::string> soundCalls() {
        std::vector<std::string> calls;
        for (const engine::Journal::Entry& entry : engine::Journal::drain("sounds")) {
            if (entry.size() == 2) {
                calls.push_back(entry[0] + " " + entry[1]);
            }
        }
        return calls;
    }

    /// No step of any component failed since the last call.
    static void expectNoFaults() {
        const auto faults = engine::Journal::drain("log");
        for (const engine::Journal::Entry& entry : faults) {
            ADD_FAILURE() << (entry.empty() ? std::string() : entry.front());
        }
    }

    std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
    std::shared_ptr<engine::FixedClock> clock = std::make_shared<engine::FixedClock>(0);
    engine::Engine engine{game::engineDefinition()};
    HeroTemplates heroes;
};

}  // namespace game::combat_test
