// The tutorial's heroes: the battle's common and rare heroes on the tutorial's sound catalogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatBench.h"
#include "game/state/EngineSetup.h"

namespace game::combat_test {
namespace {

// The tutorial scene as far as heroes go: its own catalogue and the tutorial's hero templates.
class TutorialHeroTest : public ::testing::Test {
protected:
    // The journal and the weapon levels outlive a single test, so they are cleared before the
    // scene is built. The store is set before loading as well. loadSceneNow runs the builder,
    // which fills catalogue and heroes; neither is usable earlier.
    TutorialHeroTest() {
        engine::Journal::clear();
        WeaponLevels::reset();
        engine.setStore(store.get());
        engine.registerScene(2, "tutorial", [this](engine::Scene& scene) {
            catalogue = scene.createObject("AudioManagerTutorialScene")
                            .addComponent<AudioManagerTutorialScene>();
            heroes = buildHeroTemplates(scene, HeroScene::Tutorial);
        });
        engine.loadSceneNow(2);
    }
    ~TutorialHeroTest() override { WeaponLevels::reset(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.runFrame(1.0 / 60.0);
        }
    }
    // Hero must be the component type that the template at this tier and index carries. For
    // another type getComponent gives null, and the result is dereferenced unchecked.
    template <class Hero>
    Hero& place(size_t tier, size_t index) {
        engine::Object& hero = engine.scene().instantiate(*heroes.tiers[tier][index], kHeroSpot,
                                                          engine::yawRotation(90.0f));
        return *hero.getComponent<Hero>();
    }
    void addEnemy(engine::Vec3 at) {
        engine::Object& object = engine.scene().createObject("Slime");
        object.setTag("Enemy");
        object.setPosition(at);
        auto& enemy = object.addComponent<Enemy>();
        // Both values are set together, so the enemy starts at full health.
        enemy.startHealth = enemy.health = 100000.0f;
        object.addComponent<engine::SphereCollider>().radius = 0.25f;
    }

    // The store is declared before the engine and therefore destroyed after it, since the engine
    // is handed only a plain pointer to it.
    std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
    engine::Engine engine{game::engineDefinition()};
    engine::Ref<AudioManagerTutorialScene> catalogue;
    HeroTemplates heroes;
};

TEST_F(TutorialHeroTest, TheCommonAndRareHeroesAreTheTutorialsOwn) {
    // Each template is checked both ways: it has the tutorial component and lacks the battle one,
    // so a hero carrying both would fail.
    for (size_t index = 0; index < 6; ++index) {
        EXPECT_NE(heroes.tiers[0][index]->getComponent<UnitTutorial>(), nullptr);
        EXPECT_EQ(heroes.tiers[0][index]->getComponent<Unit>(), nullptr);
        EXPECT_NE(heroes.tiers[1][index]->getComponent<UnitRareTutorial>(), nullptr);
        EXPECT_EQ(heroes.tiers[1][index]->getComponent<UnitRare>(), nullptr);
    }
}

TEST_F(TutorialHeroTest, ACommonLaserPlaysThroughTheTutorialCatalogueEveryFifthOfASecond) {
    UnitTutorial& hero = place<UnitTutorial>(0, kLaser);
    addEnemy(kHeroSpot + engine::Vec3(3.0f, 0.0f, 0.0f));
    // One frame to find the enemy, then 60 frames. At 0.2 s, or 12 frames, apart, the shots fall
    // on frames 2, 14, 26, 38 and 50; the next would need frame 62.
    frames(61);
    EXPECT_EQ(hero.audioManager.get(), catalogue.get());
    std::vector<std::string> laser;
    // Operation and sound name are joined, so the comparison also catches a stray stop or any
    // other sound.
    for (const auto& entry : engine::Journal::drain("sounds")) {
        laser.push_back(entry[0] + " " + entry[1]);
    }
    EXPECT_EQ(laser, std::vector<std::string>(5, "Play CommonLaser"));
}

TEST_F(TutorialHeroTest, ATutorialHeroReadsTheLevelTheLastBattleLeft) {
    // The level is set before the hero exists; one frame is enough for the hero to have taken it
    // over.
    WeaponLevels::of(WeaponClass::Laser) = 3;
    RareHero& hero = place<UnitRareTutorial>(1, kLaser);
    frames(1);
    EXPECT_EQ(hero.upgrade, 3);
    EXPECT_EQ(hero.audioManager.get(), catalogue.get());
}

}  // namespace
}  // namespace game::combat_test
