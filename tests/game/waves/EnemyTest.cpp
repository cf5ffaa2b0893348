// Enemies: walking the path, what the end of the path costs, damage and the health bar, death,
// and the slow and stop effects.

#include "game/waves/Enemy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WavesFixture.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/state/BattleFlags.h"
#include "game/waves/EnemyCheckpoint.h"
#include "game/waves/EnemyMovement.h"
#include "game/waves/EnemyTemplates.h"

namespace game {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// The round numbers keep the tests easy to follow: at 1000 health, 10 damage is one percent, and
// at speed 2 a leg of four units takes two seconds. Tests copy this design and change just the
// field they are about.
EnemyDesign ordinaryEnemy() {
    EnemyDesign design;
    design.id = "slime";
    design.name = "Slime";
    design.nameKR = "슬라임";
    design.image = "enemy_slime";
    design.speed = 2.0f;
    design.startHealth = 1000.0f;
    design.look = {"sphere", 0.8f, engine::Color::fromBytes(110, 210, 100),
                   engine::Color::fromBytes(60, 115, 55)};
    return design;
}

/// A short straight path with enemies made from designs at its start.
class EnemyField : public testing::TestWorld {
public:
    // Enemies start at the origin, so the default path runs four units along x and then four along
    // z, with one turn between.
    explicit EnemyField(std::vector<engine::Vec3> checkpoints = {{4, 0, 0}, {4, 0, 4}})
        : checkpoints_(std::move(checkpoints)) {
        // The lambda reads checkpoints_ through `this`, which works because the member is
        // initialised before the constructor body runs.
        load([this](engine::Scene& scene) {
            scene.createObject("AudioManager").addComponent<AudioManager>();
            engine::Object& path = scene.createObject("Path");
            for (size_t i = 0; i < checkpoints_.size(); ++i) {
                scene.createObject("Checkpoint" + std::to_string(i), &path)
                    .setLocalPosition(checkpoints_[i]);
            }
            path.addComponent<EnemyCheckpoint>();
        });
        // One frame lets the scene start, and the sounds up to then are dropped, so that a test
        // sees just what its enemies cause.
        runFrames(1);
        takeSounds();
    }

    /// A placed copy of a template made from `design`, at the start of the path, facing along it.
    Enemy& place(const EnemyDesign& design, const std::string& objectName = "") {
        // Enemies are placed at the origin, so the position of the first checkpoint is also the
        // direction towards it.
        EnemyTemplates templates(scene(), engine::lookRotation(checkpoints_.front()));
        const engine::Ref<engine::Object> enemyTemplate = templates.make(design);
        engine::Object& placed =
            scene().instantiate(*enemyTemplate, engine::Vec3(0.0f), enemyTemplate->rotation());
        // Quest bosses are recognised by the name of their object, so a test makes one by passing
        // such a name.
        if (!objectName.empty()) {
            placed.setName(objectName);
        }
        // The reference dangles once the enemy has left or died and its frame has ended. Tests
        // that wait for this hold an engine::Ref to the object and check whether it still refers
        // to anything.
        return *placed.getComponent<Enemy>();
    }
    // Runs one frame so that the enemy has started before the test reads it. The enemy may already
    // move in that frame, so tests that need its first frame for themselves use place().
    Enemy& placeAndStart(const EnemyDesign& design, const std::string& objectName = "") {
        Enemy& enemy = place(design, objectName);
        runFrames(1);
        return enemy;
    }

private:
    // Kept after the scene is built because place() needs the first checkpoint for the facing.
    std::vector<engine::Vec3> checkpoints_;
};

EnemyMovement& movementOf(Enemy& enemy) {
    return *enemy.object().getComponent<EnemyMovement>();
}

TEST(EnemyTemplate, CopiesAreTaggedCollidableEnemiesWithTheirOwnHealthBar) {
    EnemyField field;
    const EnemyDesign design = ordinaryEnemy();
    Enemy& enemy = field.placeAndStart(design);
    engine::Object& object = enemy.object();
    EXPECT_EQ(object.tag(), "Enemy");
    EXPECT_NE(object.layer(), 9);
    EXPECT_EQ(object.name(), "Slime");
    EXPECT_EQ(enemy.nameKR, "슬라임");
    EXPECT_EQ(enemy.enemyImage, "enemy_slime");
    EXPECT_EQ(enemy.health, 1000.0f);
    EXPECT_EQ(movementOf(enemy).speed, 2.0f);

    engine::Object* bar = object.findChild("HealthBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(movementOf(enemy).healthbar.get(), bar);
    EXPECT_EQ(enemy.healthBar.get(), bar->getComponent<engine::Image>());
    // The bar has to float above the body, so its height is measured against the size of the look.
    EXPECT_GT(bar->position().y, design.look.size);
    ASSERT_NE(object.findChild("Body"), nullptr);
    EXPECT_NE(object.findChild("Body")->getComponent<engine::MeshRenderer>(), nullptr);

    // Explosions find enemies with an overlap query.
    const auto hits = engine::Physics::overlapSphere(field.scene(), object.position(), 0.5f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits[0]->object(), &object);
    // It faces its first checkpoint.
    EXPECT_NEAR(glm::dot(object.forward(), engine::Vec3(1, 0, 0)), 1.0f, 1e-5f);
}

TEST(EnemyMovement, WalksAtItsSpeedAndTurnsAtEachCheckpoint) {
    EnemyField field;
    Enemy& enemy = field.placeAndStart(ordinaryEnemy());
    engine::Object& object = enemy.object();
    const engine::Quat barStart = object.findChild("HealthBar")->rotation();
    const engine::Vec3 facingStart = object.forward();
    field.runSeconds(1.0);
    // Speed 2 for one second gives x = 2; the tolerance covers the frame that placeAndStart() has
    // already run.
    EXPECT_NEAR(object.position().x, 2.0f, 0.05f);

    // The index moves on when the first checkpoint is reached. The enemy walked along +x until
    // then, and a turn of -90 degrees about the vertical axis points it along +z, to the second
    // one.
    ASSERT_TRUE(field.runUntil([&] { return movementOf(enemy).index == 1; }, 300));
    // Turned by -90 degrees about its own vertical axis; the bar keeps its orientation.
    EXPECT_NEAR(glm::dot(object.forward(), engine::yawRotation(-90.0f) * facingStart), 1.0f, 1e-4f);
    EXPECT_LT(engine::angleBetween(object.findChild("HealthBar")->rotation(), barStart), 0.1f);
    EXPECT_EQ(movementOf(enemy).targetCheckpoint.get(), EnemyCheckpoint::checkpoints[1].get());

    const engine::Ref<engine::Object> ref = object;
    ASSERT_TRUE(field.runUntil([&] { return !ref; }, 300)) << "it leaves at the end of the path";
    // An ordinary enemy costs one of the ten lives that the world starts with.
    EXPECT_EQ(PlayerStats::Lives, 9);
}

// An ordinary enemy costs one life and a boss five, and lives stop at 0. The loss sound plays for
// an ordinary enemy while a life is left to lose, and for quest bosses, but not for a plain boss.
// A quest boss costs five lives whatever its isBoss flag says, and does not lower EnemiesAlive.
// The damage-test enemy costs nothing and sets dpsDead.
TEST(EnemyMovement, EndOfPathCostsByKind) {
    struct Case {
        const char* what;
        bool boss;
        bool damageTest;
        const char* objectName;
        int livesBefore;
        int livesAfter;
        bool lostLifeSound;
        int enemiesAliveChange;
    };
    const Case cases[] = {
        {"ordinary", false, false, "", 3, 2, true, -1},
        {"ordinary with no lives left", false, false, "", 0, 0, false, -1},
        {"boss", true, false, "", 8, 3, false, -1},
        {"boss with fewer than five lives left", true, false, "", 3, 0, false, -1},
        {"boss at one life", true, false, "", 1, 0, false, -1},
        {"easy quest boss", false, false, "EasyBossQuest", 3, 0, true, 0},
        {"hard quest boss", false, false, "HardBossQuest", 10, 5, true, 0},
        {"quest boss marked as a boss", true, false, "NormalBossQuest", 5, 0, true, 0},
        {"damage-test enemy", false, true, "", 3, 3, false, -1},
    };
    for (const Case& c : cases) {
        EnemyField field;
        EnemyDesign design = ordinaryEnemy();
        design.isBoss = c.boss;
        design.DPSUnit = c.damageTest;
        // These counters are static, so each case sets them itself, after the field is built and
        // before the enemy can reach the end.
        PlayerStats::Lives = c.livesBefore;
        WaveSpawner::EnemiesAlive = 5;
        Enemy& enemy = field.placeAndStart(design, c.objectName);
        const engine::Ref<engine::Object> ref = enemy.object();
        ASSERT_TRUE(field.runUntil([&] { return !ref; }, 600)) << c.what;
        EXPECT_EQ(PlayerStats::Lives, c.livesAfter) << c.what;
        const std::vector<std::string> sounds = field.takeSounds();
        // Comparing the whole list with one expected sound gives a bool, so one line serves the
        // cases with the sound and those without.
        EXPECT_EQ(sounds == std::vector<std::string>{"Play LostLife"}, c.lostLifeSound) << c.what;
        EXPECT_THAT(sounds, Not(Contains("Play EnemyDeath2"))) << c.what;
        EXPECT_EQ(WaveSpawner::EnemiesAlive, 5 + c.enemiesAliveChange) << c.what;
        EXPECT_EQ(BattleFlags::dpsDead, c.damageTest) << c.what;
        EXPECT_EQ(PlayerStats::Money, 200) << c.what << " pays nothing";
    }
}

TEST(EnemyMovement, DamageTestEnemyRecordsTheDamageItTook) {
    EnemyField field;
    EnemyDesign design = ordinaryEnemy();
    design.DPSUnit = true;
    design.startHealth = 1000000.0f;
    Enemy& enemy = field.placeAndStart(design);
    enemy.TakeDamage(750000.0f);
    const engine::Ref<engine::Object> ref = enemy.object();
    ASSERT_TRUE(field.runUntil([&] { return !ref; }, 600));
    // The recorded figure is the damage dealt over the whole walk, here 750,000 of 1,000,000, and
    // not a value per second. Floats hold whole numbers of this size exactly.
    EXPECT_EQ(BattleFlags::DPS, 750000.0f);
    EXPECT_TRUE(BattleFlags::dpsDead);
}

// Damage beyond the remaining health counts as well: 3000 + 2500 = 5500 although the enemy had
// 5000. No frame runs in between, so the result must be there as soon as TakeDamage() returns.
TEST(Enemy, KillingTheDamageTestEnemyStillEndsTheBattleWithItsDamage) {
    EnemyField field;
    EnemyDesign design = ordinaryEnemy();
    design.DPSUnit = true;
    design.startHealth = 5000.0f;
    Enemy& enemy = field.placeAndStart(design);
    enemy.TakeDamage(3000.0f);
    enemy.TakeDamage(2500.0f);
    EXPECT_TRUE(BattleFlags::dpsDead);
    EXPECT_EQ(BattleFlags::DPS, 5500.0f);
}

// Death comes at zero, not just below it. The sound and the count follow at once, while the object
// itself goes at the end of the frame.
TEST(Enemy, HealthExactlyZeroDies) {
    EnemyField field;
    WaveSpawner::EnemiesAlive = 3;
    Enemy& enemy = field.placeAndStart(ordinaryEnemy());
    const engine::Ref<engine::Object> ref = enemy.object();
    enemy.TakeDamage(999.0f);
    EXPECT_FALSE(enemy.dead);
    enemy.TakeDamage(1.0f);
    EXPECT_EQ(enemy.health, 0.0f);
    EXPECT_TRUE(enemy.dead);
    EXPECT_TRUE(ref) << "it stays until the end of the frame";
    EXPECT_THAT(field.takeSounds(), ElementsAre("Play EnemyDeath2"));
    EXPECT_EQ(WaveSpawner::EnemiesAlive, 2);
    field.runFrames(1);
    EXPECT_FALSE(ref);
}

TEST(Enemy, BarFillsWithHealthAndTurnsYellowBelow60AndRedBelow25Percent) {
    struct Case {
        float damage;  // out of 1000
        engine::Color color;
    };
    const engine::Color yellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);
    const engine::Color red(1.0f, 0.0f, 0.0f, 1.0f);
    // Both limits are strict: 400 damage leaves exactly 60 % and the first colour, 401 leaves 59.9
    // % and turns it yellow. In the same way 750 leaves 25 % and yellow, 751 gives red.
    const Case cases[] = {{0.0f, EnemyTemplates::kFullBar},
                          {400.0f, EnemyTemplates::kFullBar},
                          {401.0f, yellow},
                          {750.0f, yellow},
                          {751.0f, red},
                          {999.0f, red}};
    for (const Case& c : cases) {
        // A new field for each case, because the colour does not go back and would carry over from
        // one case to the next.
        EnemyField field;
        Enemy& enemy = field.placeAndStart(ordinaryEnemy());
        enemy.TakeDamage(c.damage);
        EXPECT_FLOAT_EQ(enemy.healthBar->fillAmount(), (1000.0f - c.damage) / 1000.0f) << c.damage;
        EXPECT_EQ(engine::Color(enemy.healthBar->color()), c.color) << c.damage;
    }
}

TEST(Enemy, BarColourNeverReturnsToItsStart) {
    EnemyField field;
    Enemy& enemy = field.placeAndStart(ordinaryEnemy());
    enemy.TakeDamage(800.0f);
    // Negative damage heals: 1000 - 800 + 700 = 900. That is above both limits, yet the bar stays
    // red, because the colour is changed when health falls below a limit and not set back above
    // it.
    enemy.TakeDamage(-700.0f);
    EXPECT_EQ(enemy.health, 900.0f);
    EXPECT_EQ(engine::Color(enemy.healthBar->color()), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
}

// The second hit still lowers the health, to -500, but sound, reward and count happen once. The
// money goes from 200 to 1000, a single reward of 800. The bar stops at 0 instead of going
// negative. A quest boss that is killed does lower EnemiesAlive, unlike one that walks off the
// end.
TEST(Enemy, DiesOnceWhenTwoHitsLandInOneFrame) {
    EnemyField field;
    WaveSpawner::EnemiesAlive = 1;
    Enemy& enemy = field.placeAndStart(ordinaryEnemy(), "HardBossQuest");
    enemy.TakeDamage(1200.0f);
    enemy.TakeDamage(300.0f);
    EXPECT_EQ(enemy.health, -500.0f);
    EXPECT_EQ(enemy.healthBar->fillAmount(), 0.0f);
    EXPECT_THAT(field.takeSounds(), ElementsAre("Play EnemyDeath2", "Play DiamondToGold"));
    EXPECT_EQ(PlayerStats::Money, 1000);
    EXPECT_EQ(WaveSpawner::EnemiesAlive, 0);
}

TEST(Enemy, QuestBossesPayGoldWhenKilledAndOthersNothing) {
    struct Case {
        const char* objectName;
        int money;
    };
    // The world starts with 200 gold, so the rewards are 200, 500 and 800. The last case shows
    // that the name must match in upper and lower case.
    for (const Case& c :
         {Case{"EasyBossQuest", 400}, Case{"NormalBossQuest", 700}, Case{"HardBossQuest", 1000},
          Case{"Slime", 200}, Case{"easybossquest", 200}}) {
        EnemyField field;
        Enemy& enemy = field.placeAndStart(ordinaryEnemy(), c.objectName);
        enemy.TakeDamage(5000.0f);
        EXPECT_EQ(PlayerStats::Money, c.money) << c.objectName;
        // A reward brings a second sound after the death sound, so the number of sounds tells
        // whether one was paid.
        const bool paid = c.money != 200;
        EXPECT_EQ(field.takeSounds().size(), paid ? 2u : 1u) << c.objectName;
    }
}

// Hits every enemy on the board each frame, as a hero would.
class Hitter final : public engine::ComponentOf<Hitter> {
public:
    static constexpr const char* kClassName = "Hitter";
    void onFrame(float) override {
        for (engine::Object* object : scene().findAllWithTag("Enemy")) {
            // Far more than any health in these tests, so one hit would kill an enemy that can
            // still be hurt.
            object->getComponent<Enemy>()->TakeDamage(1e9f);
        }
    }
};

TEST(Enemy, AnEnemyThatLeftAtTheEndIsNotKilledOnItsWayOut) {
    EnemyField field({{0.1f, 0, 0}});
    WaveSpawner::EnemiesAlive = 1;
    // place() and not placeAndStart(): the checkpoint is so near that an extra frame could take
    // the enemy off the path before the Hitter exists.
    Enemy& enemy = field.place(ordinaryEnemy(), "EasyBossQuest");
    const engine::Ref<engine::Object> ref = enemy.object();
    // In the next frame it reaches the end in the physics step, then the hit comes.
    field.scene().createObject("Hero").addComponent<Hitter>();
    field.runFrames(1);
    EXPECT_FALSE(ref);
    // The quest boss took its five lives on reaching the end. The hit later in the same frame
    // finds the object still there but must not kill it: no gold, no death sound.
    EXPECT_EQ(PlayerStats::Lives, 5);
    EXPECT_EQ(PlayerStats::Money, 200);
    EXPECT_THAT(field.takeSounds(), ElementsAre("Play LostLife"));
}

// Reads the walking speed during effects, frame by frame.
class EnemyEffects : public ::testing::Test {
protected:
    EnemyEffects() : enemy_(field_.placeAndStart(ordinaryEnemy())) {}
    float speed() { return movementOf(enemy_).speed; }

    // Must be declared before enemy_, because members are initialised in this order and the enemy
    // is placed in this field.
    EnemyField field_;
    Enemy& enemy_;
};

// Slow(f) multiplies the speed by 1 - f, so 0.5 turns 2 into 1. A second call while the first
// lasts neither deepens nor prolongs it: at 0.98 s the speed is still 1 and at 1.03 s it is back
// to 2. After that a new slow takes hold again and starts from the full speed.
TEST_F(EnemyEffects, SlowLastsOneSecondAndDoesNotStack) {
    enemy_.Slow(0.5f);
    EXPECT_EQ(speed(), 1.0f);
    EXPECT_TRUE(enemy_.frozen);
    field_.runSeconds(0.5);
    enemy_.Slow(0.8f);
    EXPECT_EQ(speed(), 1.0f) << "a second slow is ignored";
    field_.runSeconds(0.48);
    EXPECT_EQ(speed(), 1.0f);
    field_.runSeconds(0.05);
    EXPECT_EQ(speed(), 2.0f);
    EXPECT_FALSE(enemy_.frozen);
    enemy_.Slow(0.8f);
    EXPECT_FLOAT_EQ(speed(), 2.0f * (1.0f - 0.8f));
}

// A stop has two parts: two seconds at speed 0, then one second at full speed in which `paralyzed`
// stays set. Through both parts a new stop or slow has no effect, so an enemy cannot be held in
// place without a break.
TEST_F(EnemyEffects, StopLastsTwoSecondsWithAOneSecondTail) {
    enemy_.Stop();
    EXPECT_EQ(speed(), 0.0f);
    EXPECT_TRUE(enemy_.paralyzed);
    const float x = enemy_.object().position().x;
    field_.runSeconds(1.9);
    EXPECT_EQ(enemy_.object().position().x, x) << "it stands still";
    // Called at 1.9 s. Had it been accepted, the enemy would still be standing at 2.05 s, where
    // the next check finds it walking.
    enemy_.Stop();
    field_.runSeconds(0.15);
    EXPECT_EQ(speed(), 2.0f) << "the second stop was ignored";
    EXPECT_TRUE(enemy_.paralyzed);
    enemy_.Slow(0.5f);
    EXPECT_EQ(speed(), 2.0f) << "no slow during the tail";
    field_.runSeconds(1.0);
    EXPECT_FALSE(enemy_.paralyzed);
    enemy_.Stop();
    EXPECT_EQ(speed(), 0.0f);
}

TEST_F(EnemyEffects, SlowDuringAStopIsIgnored) {
    enemy_.Stop();
    field_.runSeconds(0.5);
    enemy_.Slow(0.5f);
    EXPECT_FALSE(enemy_.frozen);
    EXPECT_EQ(speed(), 0.0f);
    // Ends at 2.1 s, just past the two seconds of the stop, so the ignored slow has left no trace
    // in the speed.
    field_.runSeconds(1.6);
    EXPECT_EQ(speed(), 2.0f);
}

// The reverse order of the test above: a stop is accepted during a slow. Each effect sets the full
// speed when its own time is up, without regard to the other, so the slow that ends at 1.0 s frees
// an enemy meant to stand until 2.5 s.
TEST_F(EnemyEffects, StopDuringASlowIsCutShortWhenTheSlowEnds) {
    enemy_.Slow(0.5f);
    field_.runSeconds(0.5);
    enemy_.Stop();
    EXPECT_EQ(speed(), 0.0f);
    field_.runSeconds(0.55);
    // The slow's second is over: full speed, while the stop still holds its mark.
    EXPECT_EQ(speed(), 2.0f);
    EXPECT_FALSE(enemy_.frozen);
    EXPECT_TRUE(enemy_.paralyzed);
    // Now at 2.55 s: the stop's two seconds are over and its one-second tail has begun. The next
    // step, to 3.55 s, takes it past the tail.
    field_.runSeconds(1.5);
    EXPECT_EQ(speed(), 2.0f) << "the stop's end restores the full speed again";
    EXPECT_TRUE(enemy_.paralyzed);
    field_.runSeconds(1.0);
    EXPECT_FALSE(enemy_.paralyzed);
}

}  // namespace
}  // namespace game
