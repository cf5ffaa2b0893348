// The wave spawner in a battle built from the game's data: countdowns, waves, announcements,
// boss rules, the endless health and tint, and what each countdown opens with.

#include "game/waves/WaveSpawner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "WavesFixture.h"
#include "engine/render/MeshRenderer.h"
#include "game/ads/Admob_Controller.h"
#include "game/effects/SelfDestroy.h"
#include "game/effects/TextTyping.h"
#include "game/state/BattleFlags.h"
#include "game/waves/EndlessTables.h"
#include "game/waves/EnemyMovement.h"
#include "game/waves/WaveContent.h"

namespace game {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using testing::WaveBattle;

// Plays whole battles through the WaveBattle fixture and checks what the spawner does at each
// point of a wave's cycle. A test starts a wave, finishes its spawning or clears it, and then runs
// one frame so that the next countdown opens. PlayerStats::Stage holds the number of waves
// started, so setting it to 4 makes wave 5 come next. The take calls hand over what was recorded
// since the last one, so tests empty a channel before the step they want to look at. Stage, the
// battle flags and several spawner values are static and outlast a single battle.
engine::Color materialColour(const engine::Object& object) {
    return object.getComponentInChildren<engine::MeshRenderer>(true)->sharedMaterial()->color();
}

// Colours the template's shared material. Tests mark a template this way before a wave and then
// look at whether the spawner replaced the mark.
void paint(const engine::Ref<engine::Object>& enemyTemplate, engine::Color color) {
    enemyTemplate->getComponentInChildren<engine::MeshRenderer>(true)->sharedMaterial()->setColor(
        color);
}

TEST(CountdownFormat, TwoIntegerDigitsAndOneDecimal) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // Halves round up: 7.25 is exact in binary and gives 07.3, where printf's usual rounding to
    // even would give 7.2. The value is rounded before it is padded, so 9.96 becomes 10.0, and a
    // third integer digit is kept.
    const Case cases[] = {{10.0f, "10.0"}, {8.0f, "08.0"},  {9.96f, "10.0"}, {0.0f, "00.0"},
                          {0.05f, "00.1"}, {0.04f, "00.0"}, {7.25f, "07.3"}, {123.46f, "123.5"}};
    for (const Case& c : cases) {
        EXPECT_EQ(formatCountdown(c.seconds), c.shown) << c.seconds;
    }
}

TEST(WaveSpawner, FirstCountdownPaysNothingAndLaterOnesPayByDifficulty) {
    struct Case {
        const char* difficulty;
        int startDiamonds;
        int perWave;
    };
    for (const Case& c :
         {Case{"Easy", 3, 3}, Case{"Hard", 2, 2}, Case{"Hell", 2, 2}, Case{"Inf", 2, 2}}) {
        WaveBattle battle(c.difficulty);
        const std::string music = std::string(c.difficulty) + "BGM";
        // The first countdown has already opened by the time the battle is built, so its music
        // change is waiting here, without the WinWave sound that follows a cleared wave.
        EXPECT_THAT(battle.takeSounds(), ElementsAre("Stop " + music, "PlayBGM waitingBGM"))
            << c.difficulty;
        EXPECT_EQ(PlayerStats::Diamond, c.startDiamonds) << c.difficulty;

        ASSERT_TRUE(battle.startNextWave());
        EXPECT_THAT(battle.takeSounds(), ElementsAre("Stop waitingBGM", "PlayBGM " + music));
        ASSERT_TRUE(battle.clearWave());
        // Drops the sounds made while the wave was cleared, so the exact list below holds only the
        // countdown's first frame.
        battle.takeSounds();
        battle.runFrames(1);
        EXPECT_THAT(battle.takeSounds(),
                    ElementsAre("Play WinWave", "Stop " + music, "PlayBGM waitingBGM"))
            << c.difficulty;
        // Easy goes from 3 diamonds to 6, the other difficulties from 2 to 4.
        EXPECT_EQ(PlayerStats::Diamond, c.startDiamonds + c.perWave) << c.difficulty;

        // Only the first frame of a countdown pays.
        battle.runSeconds(2.0);
        EXPECT_EQ(PlayerStats::Diamond, c.startDiamonds + c.perWave) << c.difficulty;
    }
}

TEST(WaveSpawner, CountdownShowsItsTimeAndLocksTheQuestButtonUntilTheWave) {
    const WaveContent& content = WaveContent::standard();
    WaveBattle battle("Easy");
    WaveSpawner& spawner = battle.spawner();
    EXPECT_TRUE(spawner.timer->activeSelf());
    EXPECT_EQ(spawner.timerText->text(), formatCountdown(content.firstCountdown));
    EXPECT_FALSE(spawner.questButton->interactable());
    battle.runSeconds(2.0);
    EXPECT_EQ(spawner.timerText->text(), formatCountdown(content.firstCountdown - 2.0f));

    ASSERT_TRUE(battle.startNextWave());
    // The wave starts once less than 0.1 s is left.
    EXPECT_NEAR(battle.engine.time().gameTime, content.firstCountdown - 0.1, 1.5 / 60.0);
    EXPECT_FALSE(spawner.timer->activeSelf());
    EXPECT_TRUE(spawner.questButton->interactable());
    // The time for the next countdown is set as soon as the wave starts, not when the field is
    // cleared.
    EXPECT_EQ(spawner.countdown, content.timeBetweenWaves);
    EXPECT_FALSE(spawner.nextWaveReady);
    EXPECT_TRUE(spawner.enemyOnField);

    ASSERT_TRUE(battle.clearWave());
    battle.runFrames(1);
    EXPECT_TRUE(spawner.timer->activeSelf());
    EXPECT_FALSE(spawner.questButton->interactable());
}

TEST(WaveSpawner, OrdinaryWavesPlaceTheirEnemiesOneSecondApart) {
    WaveBattle battle("Easy");
    // Replaces the count from the content file, so the test does not depend on the shipped value.
    battle.spawner().enemySpawnCount = 5;
    ASSERT_TRUE(battle.startNextWave());
    const double start = battle.engine.time().gameTime;
    // The first enemy appears as the wave starts; only the later ones wait their second.
    std::vector<double> placed = {start};
    ASSERT_EQ(battle.enemies().size(), 1u);
    EXPECT_EQ(battle.enemies()[0]->object().position(), battle.spawner().spawnPoint->position());
    while (placed.size() < 5) {
        const size_t count = placed.size();
        // The limit of 200 frames is a little over 3 s at 60 frames a second, enough for a gap of
        // 1 s while a spawner that has stopped still fails.
        ASSERT_TRUE(battle.runUntil([&] { return battle.enemies().size() > count; }, 200));
        placed.push_back(battle.engine.time().gameTime);
    }
    for (size_t i = 1; i < placed.size(); ++i) {
        // The tolerance is one and a half frames, because an enemy can only appear on a frame
        // boundary.
        EXPECT_NEAR(placed[i] - placed[i - 1], 1.0, 1.5 / 60.0) << "enemy " << i;
    }
    // The flag stays false when the fifth enemy appears and turns true one more second later, as
    // the lines below measure.
    EXPECT_FALSE(battle.spawner().finalEnemySpawned);
    ASSERT_TRUE(battle.finishSpawning());
    EXPECT_NEAR(battle.engine.time().gameTime - placed.back(), 1.0, 1.5 / 60.0);
    EXPECT_EQ(battle.enemies().size(), 5u);
    EXPECT_EQ(WaveSpawner::EnemiesAlive, 0) << "an ordinary wave does not count its enemies";
}

TEST(WaveSpawner, BossWavePlacesExactlyOneEnemy) {
    WaveBattle battle("Easy");
    PlayerStats::Stage = 4;
    ASSERT_TRUE(battle.startNextWave());
    // A boss wave reports its final enemy within a frame, unlike an ordinary wave, which waits
    // another second. It also counts its enemy in EnemiesAlive.
    battle.runFrames(1);
    EXPECT_TRUE(battle.spawner().finalEnemySpawned);
    EXPECT_EQ(WaveSpawner::EnemiesAlive, 1);
    // Three times the gap of an ordinary wave, so a second enemy would have shown up by now.
    battle.runSeconds(3.0);
    ASSERT_EQ(battle.enemies().size(), 1u);
    EXPECT_TRUE(battle.enemies()[0]->object().getComponent<EnemyMovement>()->isBoss);
}

TEST(WaveSpawner, EasyAnnouncesFourBossStagesAndTheAdminComesLast) {
    WaveBattle battle("Easy");
    std::map<int, std::vector<std::string>> alerts;
    for (int wave = 1; wave <= 19; ++wave) {
        // Empties the channel so that alerts[wave] holds only what this wave's start announced.
        battle.takeChannel("alerts");
        ASSERT_TRUE(battle.startNextWave()) << "wave " << wave;
        alerts[wave] = battle.takeChannel("alerts");
        EXPECT_EQ(WaveSpawner::lastRound, wave == 19) << "wave " << wave;
        // Wave 19 is left standing because the checks after the loop need its enemy and the text
        // box.
        if (wave < 19) {
            ASSERT_TRUE(battle.clearWave()) << "wave " << wave;
        }
    }
    const std::map<int, std::string> bosses = {
        {5, "BOSS WAVE #1"}, {10, "BOSS WAVE #2"}, {15, "BOSS WAVE #3"}, {18, "BOSS WAVE #4"}};
    for (int wave = 1; wave <= 18; ++wave) {
        const std::string expected =
            bosses.count(wave) ? bosses.at(wave) : "WAVE " + std::to_string(wave);
        EXPECT_THAT(alerts[wave], ElementsAre(expected)) << "wave " << wave;
    }
    EXPECT_THAT(alerts[19], IsEmpty());
    EXPECT_EQ(battle.spawner().bossStage, 5);

    WaveSpawner& spawner = battle.spawner();
    EXPECT_FALSE(spawner.questButton->interactable());
    ASSERT_TRUE(spawner.AdminTextBox->activeSelf());
    EXPECT_EQ(spawner.textScript->story,
              "Hey it's the admin here!\nDon't be afraid! I'm just\nhere to check how much\ndamage "
              "you can do!");
    EXPECT_EQ(spawner.textScript->timer, 7.0f);
    ASSERT_EQ(battle.enemies().size(), 1u);
    EXPECT_TRUE(battle.enemies()[0]->DPSUnit);

    // Typed at 0.06 s a character, then shown 7 s more before the box hides itself.
    battle.runSeconds(11.0);
    EXPECT_TRUE(spawner.AdminTextBox->activeSelf());
    EXPECT_EQ(spawner.textScript->txt->text(), spawner.textScript->story);
    // The story has 92 characters, which take 5.52 s at 0.06 s each. With the 7 s after that the
    // box closes at about 12.5 s, so it is still open at 11 s and hidden at 13 s.
    battle.runSeconds(2.0);
    EXPECT_FALSE(spawner.AdminTextBox->activeSelf());
}

TEST(WaveSpawner, KoreanAnnouncementsAndAdminText) {
    WaveBattle battle("Easy", "krKR");
    battle.takeChannel("alerts");
    ASSERT_TRUE(battle.startNextWave());
    EXPECT_THAT(battle.takeChannel("alerts"), ElementsAre("웨이브 1"));
    ASSERT_TRUE(battle.clearWave());
    // Jumps from wave 1 to wave 5. The announcement says boss 1 because bosses have a count of
    // their own.
    PlayerStats::Stage = 4;
    ASSERT_TRUE(battle.startNextWave());
    EXPECT_THAT(battle.takeChannel("alerts"), ElementsAre("보스 웨이브 #1"));
    ASSERT_TRUE(battle.clearWave());
    // Wave 19 is the last of Easy's list, so this start brings the admin text and sets lastRound.
    PlayerStats::Stage = 18;
    ASSERT_TRUE(battle.startNextWave());
    EXPECT_EQ(battle.spawner().textScript->story,
              "안녕하세요 운영자에요!\n최고 데미지 측정을 하러\n온거니까 겁먹지 말아요!");
    EXPECT_TRUE(WaveSpawner::lastRound);
}

TEST(WaveSpawner, HellEndsWithSevenSingleBossWavesAndTheAdmin) {
    WaveBattle battle("Hell");
    for (int wave = 1; wave <= 25; ++wave) {
        battle.takeChannel("alerts");
        ASSERT_TRUE(battle.startNextWave()) << "wave " << wave;
        // Waits for the spawning to end, so a boss wave that placed more than one enemy would be
        // caught by the size check.
        ASSERT_TRUE(battle.finishSpawning()) << "wave " << wave;
        const std::vector<Enemy*> enemies = battle.enemies();
        const std::vector<std::string> alerts = battle.takeChannel("alerts");
        if (wave >= 18 && wave <= 24) {
            ASSERT_EQ(enemies.size(), 1u) << "wave " << wave;
            EXPECT_TRUE(enemies[0]->object().getComponent<EnemyMovement>()->isBoss)
                << "wave " << wave;
            // Waves 5, 10 and 15 take numbers 1 to 3, so wave 18 is number 4 and wave 24 is number
            // 10.
            EXPECT_THAT(alerts, ElementsAre("BOSS WAVE #" + std::to_string(wave - 14)))
                << "wave " << wave;
        }
        if (wave == 25) {
            ASSERT_EQ(enemies.size(), 1u);
            EXPECT_TRUE(enemies[0]->DPSUnit);
            EXPECT_THAT(alerts, IsEmpty());
            EXPECT_TRUE(WaveSpawner::lastRound);
        } else {
            EXPECT_FALSE(WaveSpawner::lastRound) << "wave " << wave;
            ASSERT_TRUE(battle.clearWave()) << "wave " << wave;
        }
    }
}

TEST(WaveSpawner, OfferOpensAfterWavesNineFourteenSeventeenAndTwentyNine) {
    WaveBattle battle("Inf");
    engine::Object& offer = *battle.scene().findComponent<Admob_Controller>()->adWindow;
    std::set<int> offered;
    // Thirty waves reach into the second block of 20, where the offer after wave 9 comes back
    // after wave 29.
    for (int wave = 1; wave <= 30; ++wave) {
        ASSERT_TRUE(battle.startNextWave()) << "wave " << wave;
        ASSERT_TRUE(battle.clearWave()) << "wave " << wave;
        // The offer opens in the first frame of the countdown that follows a cleared wave, when
        // Stage still holds that wave's number.
        battle.runFrames(1);
        if (offer.activeSelf()) {
            offered.insert(PlayerStats::Stage);
            // Closed by hand, since a window left open would be counted again after the next wave.
            offer.setActive(false);
        }
    }
    EXPECT_EQ(offered, (std::set<int>{9, 14, 17, 29}));
}

TEST(WaveSpawner, EndlessWave45IsTemplate4TintedBlue) {
    WaveBattle battle("Inf");
    WaveSpawner& spawner = battle.spawner();
    battle.takeChannel("log");
    // Wave 45 has 44 waves before it: 44 modulo 20 is position 4 and 44 / 20 is block 2, the two
    // numbers in the log line below.
    PlayerStats::Stage = 44;
    ASSERT_TRUE(battle.startNextWave());
    ASSERT_EQ(battle.enemies().size(), 1u);
    const Enemy& enemy = *battle.enemies()[0];
    EXPECT_EQ(enemy.object().name(), spawner.enemyPrefabsInf[4]->name());
    EXPECT_EQ(enemy.startHealth, 36000000.0f);
    EXPECT_EQ(enemy.health, 36000000.0f);
    EXPECT_THAT(battle.takeChannel("log"), Contains("stage is: 4 , 2"));
    const engine::Color blue = engine::Color::fromBytes(111, 136, 255, 255);
    // Both the template and the enemy placed from it carry the tint, so the colour stays on the
    // template after the wave.
    EXPECT_EQ(materialColour(*spawner.enemyPrefabsInf[4]), blue);
    EXPECT_EQ(materialColour(enemy.object()), blue);
    battle.runFrames(1);
    EXPECT_EQ(enemy.health, 36000000.0f) << "the first frame keeps the endless health";
}

TEST(WaveSpawner, EndlessWave99IsTemplate20WithoutTint) {
    WaveBattle battle("Inf");
    WaveSpawner& spawner = battle.spawner();
    // A colour that no tint is expected to give, so any repainting shows. Both templates are
    // marked because the log names position 18 while template 20 is the one placed.
    const engine::Color marked = engine::Color::fromBytes(1, 2, 3, 255);
    paint(spawner.enemyPrefabsInf[20], marked);
    paint(spawner.enemyPrefabsInf[18], marked);
    battle.takeChannel("log");
    PlayerStats::Stage = 98;
    ASSERT_TRUE(battle.startNextWave());
    ASSERT_EQ(battle.enemies().size(), 1u);
    const Enemy& enemy = *battle.enemies()[0];
    EXPECT_EQ(enemy.object().name(), spawner.enemyPrefabsInf[20]->name());
    // The health table counts from 0, so entry 98 belongs to wave 99.
    EXPECT_EQ(enemy.startHealth, spawner.EnemyHP[98]);
    // Allows half a percent around 140 million.
    EXPECT_NEAR(enemy.startHealth / 140e6, 1.0, 0.005);
    EXPECT_THAT(battle.takeChannel("log"), Contains("stage is: 18 , 4"));
    EXPECT_EQ(materialColour(*spawner.enemyPrefabsInf[20]), marked);
    EXPECT_EQ(materialColour(*spawner.enemyPrefabsInf[18]), marked);
}

TEST(WaveSpawner, EndlessWavesPast280GrowByTheSameRule) {
    WaveBattle battle("Inf");
    battle.takeChannel("log");
    PlayerStats::Stage = 300;
    // 300 waves started gives position 0 of block 15 and makes this wave 301.
    ASSERT_TRUE(battle.startNextWave());
    ASSERT_EQ(battle.enemies().size(), 1u);
    std::vector<float> table = fixedEnemyHealth();
    // Builds the expected table apart from the spawner's own. It needs 301 entries for index 300
    // to exist.
    extendEnemyHealth(table, 301);
    EXPECT_EQ(battle.enemies()[0]->startHealth, table[300]);
    // Entry 279 is the boss of wave 280, while wave 301 is ordinary. Bosses have about ten times
    // the health of ordinary waves, so the boss value is divided by 10 before the two are
    // compared.
    EXPECT_GT(table[300], table[279] / 10.0f);
    EXPECT_THAT(battle.takeChannel("log"), Contains("stage is: 0 , 15"));
    EXPECT_EQ(materialColour(battle.enemies()[0]->object()), endlessTint(15));
}

TEST(WaveSpawner, FiniteDifficultiesUndoTheEndlessTintOnTheFirst18Waves) {
    WaveBattle battle("Easy");
    WaveSpawner& spawner = battle.spawner();
    const engine::Color marked = engine::Color::fromBytes(1, 2, 3, 255);
    // Easy does not place these endless templates, but its early waves still reset their colour:
    // wave 5 resets template 4. Wave 19 lies past the first 18 and leaves the mark on template 18.
    paint(spawner.enemyPrefabsInf[4], marked);
    paint(spawner.enemyPrefabsInf[18], marked);
    PlayerStats::Stage = 4;
    ASSERT_TRUE(battle.startNextWave());
    EXPECT_EQ(materialColour(*spawner.enemyPrefabsInf[4]), kUntintedEnemy);
    ASSERT_TRUE(battle.clearWave());
    PlayerStats::Stage = 18;
    ASSERT_TRUE(battle.startNextWave());
    EXPECT_EQ(materialColour(*spawner.enemyPrefabsInf[18]), marked);
    // Finite waves keep their template's own start health.
    EXPECT_EQ(battle.enemies()[0]->startHealth, WaveContent::standard().easy[18].startHealth);
}

TEST(WaveSpawner, UnknownDifficultyGivesCountdownsWithoutWaves) {
    const WaveContent& content = WaveContent::standard();
    WaveBattle battle("Normal");
    battle.takeSounds();
    // A second short of the end of the third countdown.
    battle.runSeconds(content.firstCountdown + 2.0 * content.timeBetweenWaves - 1.0);
    EXPECT_EQ(PlayerStats::Stage, 0);
    EXPECT_THAT(battle.enemies(), IsEmpty());
    EXPECT_THAT(battle.takeChannel("alerts"), IsEmpty());
    const std::vector<std::string> sounds = battle.takeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "PlayBGM waitingBGM"), 2)
        << "two more countdowns";
    EXPECT_THAT(sounds, Not(Contains("Play WinWave")));
    // No wave ever started, so the field still counts as ready and no countdown pays: the diamonds
    // stay at 2.
    EXPECT_TRUE(battle.spawner().nextWaveReady);
    EXPECT_EQ(PlayerStats::Diamond, 2);
}

TEST(WaveSpawner, FieldCheckWaitsForQuestBosses) {
    WaveBattle battle("Easy");
    ASSERT_TRUE(battle.startNextWave());
    ASSERT_TRUE(battle.finishSpawning());
    WaveSpawner& spawner = battle.spawner();
    engine::Object& questBoss = battle.scene().instantiate(
        *spawner.enemyPrefabs[0], spawner.spawnPoint->position(), spawner.spawnPoint->rotation());
    // An ordinary enemy placed by hand becomes a quest boss for this test through its name alone.
    // The content loader refuses shipped enemies with such names.
    questBoss.setName("EasyBossQuest");
    battle.runFrames(1);
    for (Enemy* enemy : battle.enemies()) {
        if (&enemy->object() != &questBoss) {
            enemy->TakeDamage(enemy->health);
        }
    }
    // Long enough for several field checks, so the wave is held back by the quest boss and not by
    // the check's timing.
    battle.runSeconds(2.0);
    EXPECT_FALSE(spawner.nextWaveReady);
    EXPECT_EQ(WaveSpawner::enemies.size(), 1u);

    questBoss.getComponent<Enemy>()->TakeDamage(1e9f);
    int frames = 0;
    // The comma expression counts a frame each time the condition is evaluated and then returns
    // the flag.
    ASSERT_TRUE(battle.runUntil([&] { return ++frames, spawner.nextWaveReady; }, 60));
    // Half a second is 30 frames at 60 a second; two more are allowed as slack.
    EXPECT_LE(frames, 32) << "the field is checked every 0.5 s";
    EXPECT_THAT(WaveSpawner::enemies, IsEmpty());
}

TEST(WaveSpawner, CountdownClosesAnOpenQuestWindowInItsFirstFrame) {
    WaveBattle battle("Easy");
    // The saved speed differs from the normal 1, so the check below shows that closing the window
    // restores the player's setting.
    battle.store().setFloat("Speed", 2.0f);
    ASSERT_TRUE(battle.startNextWave());
    ASSERT_TRUE(battle.clearWave());
    Quest& quest = battle.quest();
    quest.questButton();
    ASSERT_TRUE(quest.isOpen());
    ASSERT_EQ(battle.engine.time().timeScale, 0.0f);
    battle.takeSounds();
    // The open window has set the time scale to 0, yet the countdown must still open in this frame
    // and close it.
    battle.runFrames(1);
    EXPECT_FALSE(quest.isOpen());
    EXPECT_FALSE(quest.questScreen->activeSelf());
    EXPECT_FALSE(BattleFlags::boxIsOpen);
    EXPECT_EQ(battle.engine.time().timeScale, 2.0f);
    EXPECT_THAT(battle.takeSounds(), Contains("Play ButtonClose"));
}

TEST(WaveSpawner, CountdownRemovesLeftOverEffectsWhoseOwnerIsGone) {
    WaveBattle battle("Easy");
    ASSERT_TRUE(battle.startNextWave());
    engine::Scene& scene = battle.scene();
    engine::Object& owner = scene.createObject("unit0c");
    engine::Object& orphan = scene.createObject("Explosion");
    orphan.addComponent<SelfDestroy>();
    engine::Object& owned = scene.createObject("Beam");
    // The owner stays alive, so this effect has to survive the clean-up.
    owned.addComponent<SelfDestroy>().parentObject = owner;
    engine::Object& holder = scene.createObject("Holder");
    scene.createObject("Spark", &holder).addComponent<SelfDestroy>();
    engine::Object& hidden = scene.createObject("HiddenSpark");
    hidden.addComponent<SelfDestroy>();
    // Inactive objects must be found as well.
    hidden.setActive(false);
    // Taken before the clean-up because the plain references above would dangle once their objects
    // are destroyed, whereas a Ref then tests as false.
    const engine::Ref<engine::Object> orphanRef = orphan, ownedRef = owned, hiddenRef = hidden,
                                      holderRef = holder;
    ASSERT_TRUE(battle.clearWave());
    battle.runFrames(1);
    EXPECT_FALSE(orphanRef);
    EXPECT_FALSE(hiddenRef);
    EXPECT_TRUE(ownedRef);
    // An assertion, because the next line goes through the reference.
    ASSERT_TRUE(holderRef);
    EXPECT_EQ(holderRef->childCount(), 1u) << "only top-level objects are cleaned";
}

TEST(WaveSpawner, NothingHappensOnceTheBattleIsOver) {
    WaveBattle battle("Easy");
    BattleFlags::GameIsOver = true;
    const float countdown = battle.spawner().countdown;
    battle.runSeconds(12.0);
    EXPECT_EQ(battle.spawner().countdown, countdown);
    EXPECT_EQ(PlayerStats::Stage, 0);
    // The flag is static and would outlive this battle, so it is put back for the tests that
    // follow.
    BattleFlags::GameIsOver = false;
}

TEST(WaveSpawner, FirstFrameResetsTheBattleFlagsAndBuildsTheTable) {
    // Left-over values are set before the battle exists; building it already runs the spawner's
    // first frame, which has to clear them.
    WaveSpawner::lastRound = true;
    WaveSpawner::EnemiesAlive = 7;
    WaveBattle battle("Easy");
    EXPECT_FALSE(WaveSpawner::lastRound);
    EXPECT_EQ(WaveSpawner::EnemiesAlive, 0);
    WaveSpawner& spawner = battle.spawner();
    EXPECT_EQ(spawner.EnemyHP.size(), kBuiltHealthEntries);
    EXPECT_EQ(spawner.timeBetweenWavesCheck, WaveContent::standard().timeBetweenWaves);
    EXPECT_EQ(spawner.countdownCheck, WaveContent::standard().firstCountdown);
    ASSERT_TRUE(spawner.textScript);
    EXPECT_EQ(spawner.textScript->object().parent(), spawner.AdminTextBox.get());
}

}  // namespace
}  // namespace game
