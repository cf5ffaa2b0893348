// The quest screen played through the driver: the collection quests and their claims, the
// special-hero picker of Q3, the boss quests with their countdowns, and the damage buff.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleSession.h"
#include "game/board/BuildManager.h"
#include "game/board/Node.h"
#include "game/progression/Quest.h"
#include "game/state/HeroTier.h"
#include "game/state/PlayerStats.h"
#include "game/state/WeaponLevels.h"
#include "game/waves/Enemy.h"
#include "game/waves/QuestBosses.h"
#include "game/waves/WaveSpawner.h"

namespace battle_test {
namespace {

using game::HeroTier;
using game::PlayerStats;
using game::Quest;

// Sets up boards and quest states directly where playing up to them would take long, then drives
// the screen through script lines and taps. At 60 frames to a second of game time, frames(60)
// moves a countdown on by one.
class Quests : public BattleSession {
protected:
    void begin(const char* language = "enEN") {
        run(std::string("set Language string ") + language);
        startBattle("Easy");
        frames(150);                // the black screen lifts
        PlayerStats::Lives = 1000;  // long scenarios outlive the waves walking past
        // Takes up the sounds and log lines of the start, so that a test's first dump holds just
        // its own.
        dump();
    }

    Quest& quest() { return component<Quest>(); }
    game::BuildManager& board() { return *game::BuildManager::instance; }
    // Looks the text up in the language chosen at the moment of the call, so the language has to
    // be set first.
    std::string text(const char* key) { return game::Localization::Translation(key); }

    // Puts hero `name` ("unit3c") on board node `node`, as a finished summon or merge leaves it.
    void put(int node, const std::string& name) {
        // The name is read by position and not checked. "unit3c" has '3' at place 4 and 'c' at
        // place 5, which gives index 3 of the common list. The index is one digit, and a letter
        // other than c, r or s counts as legendary.
        const int index = name[4] - '0';
        const char letter = name[5];
        const HeroTier tier = letter == 'c'   ? HeroTier::Common
                              : letter == 'r' ? HeroTier::Rare
                              : letter == 's' ? HeroTier::Super
                                              : HeroTier::Legendary;
        engine::Object& tile = board().children.at(static_cast<size_t>(node))->object();
        // placeHero is not told the node, so the tile has to be selected before the call.
        board().SelectNode(tile);
        board().placeHero(*board().templates(tier).at(static_cast<size_t>(index)), name);
        board().SelectNode(tile);
    }
    // Fills the nodes from 0 upwards in the order of the list, so a board that is already in use
    // has to be cleared first.
    void putAll(const std::vector<std::string>& names) {
        for (size_t i = 0; i < names.size(); ++i) {
            put(static_cast<int>(i), names[i]);
        }
    }
    void clearBoard() {
        for (const engine::Ref<game::Node>& node : board().children) {
            // Removing the hero from the scene is not enough: the node keeps its own reference,
            // which has to be reset for the node to count as empty.
            if (node->unit) {
                scene().remove(*node->unit);
                node->unit.reset();
            }
        }
        frames(1);
    }

    // Opens the quest screen and returns what it shows.
    json openQuests() {
        run("call Quest.questButton");
        return dump();
    }
    // The same operation opens and closes the screen, so the tests have to alternate openQuests
    // and closeQuests; a second open in a row would close it.
    void closeQuests() { run("call Quest.questButton"); }
    bool claimable(const engine::Ref<engine::Button>& button) { return button->interactable(); }
    // The caption is the text on the button's first child. Its colour tells an enabled button from
    // a disabled one.
    engine::Color captionColour(const engine::Ref<engine::Button>& button) {
        return engine::Color(button->object().child(0).getComponent<engine::Text>()->color());
    }
};

TEST_F(Quests, ScreenPausesAndRestoresTheStoredSpeed) {
    run("set Speed float 2");
    begin();
    json state = openQuests();
    EXPECT_EQ(state["timeScale"], 0.0);
    EXPECT_EQ(state["active"]["Quest.questScreen"], true);
    EXPECT_EQ(state["GameManager"]["boxIsOpen"], true);
    EXPECT_EQ(soundCount(state, "Play", "ButtonOpen"), 1);
    // Compares the game clock before and after 60 frames, so a screen that just reported a time
    // scale of 0 while time went on would fail.
    const double at = state["gameTime"];
    frames(60);
    EXPECT_EQ(dump()["gameTime"], at);
    closeQuests();
    state = dump();
    EXPECT_EQ(state["timeScale"], 2.0);
    EXPECT_EQ(state["GameManager"]["boxIsOpen"], false);
    EXPECT_EQ(state["active"]["Quest.questScreen"], false);
    EXPECT_EQ(soundCount(state, "Play", "ButtonClose"), 1);
}

TEST_F(Quests, ScreenRefusesWhileTheUpgradeWindowIsOpen) {
    begin();
    run("call Upgrade.upgradeButton");
    // Takes up the sounds of opening the upgrade window, so the one ButtonOpen counted below
    // belongs to the quest button: a refused press is still heard.
    dump();
    const json state = openQuests();
    EXPECT_EQ(state["active"]["Quest.questScreen"], false);
    EXPECT_EQ(soundCount(state, "Play", "ButtonOpen"), 1);
    EXPECT_EQ(state["texts"]["Quest.Q1progressText"], "") << "the checks did not run";
}

TEST_F(Quests, DiamondQuestPaysWithSixAndTurnsOffAgainWhenTheyAreSpent) {
    begin();
    // One below the six the quest asks for, so this and the next step check both sides of the
    // limit.
    PlayerStats::Diamond = 5;
    json state = openQuests();
    EXPECT_EQ(state["texts"]["Quest.Q1progressText"], text("incomplete") + "5/6");
    EXPECT_FALSE(claimable(quest().Q1Button));
    closeQuests();

    PlayerStats::Diamond = 6;
    state = openQuests();
    EXPECT_EQ(state["texts"]["Quest.Q1progressText"], text("complete") + "6/6");
    EXPECT_TRUE(claimable(quest().Q1Button));
    EXPECT_EQ(captionColour(quest().Q1Button), quest().normalColor);
    closeQuests();

    // A summon spends one: reopened, the quest is off again.
    run("set skipAnimation int 1");
    run("tap 0");
    run("call Node.BuildUnit");
    frames(30);
    ASSERT_EQ(PlayerStats::Diamond, 5);
    state = openQuests();
    EXPECT_EQ(state["texts"]["Quest.Q1progressText"], text("incomplete") + "5/6");
    // Unlike the collection quests, this one is judged afresh at each opening: with 5 of 6
    // diamonds the button goes off again and its caption returns to the disabled colour.
    EXPECT_FALSE(claimable(quest().Q1Button));
    EXPECT_EQ(captionColour(quest().Q1Button), quest().disabledColor);
    closeQuests();

    PlayerStats::Diamond = 6;
    openQuests();
    const int money = PlayerStats::Money;
    // Claims through a real tap, which goes through the button, so the second tap further down
    // also shows that a disabled button takes no press.
    tapOn("Q1Button");
    state = dump();
    EXPECT_EQ(state["PlayerStats"]["Money"], money + 300);
    EXPECT_EQ(state["PlayerStats"]["Diamond"], 6) << "the diamonds are not spent";
    EXPECT_EQ(state["texts"]["Quest.Q1progressText"], text("complete"));
    EXPECT_TRUE(quest().Q1Complete);
    EXPECT_EQ(soundCount(state, "Play", "DiamondToGold"), 1);
    EXPECT_FALSE(claimable(quest().Q1Button));
    tapOn("Q1Button");
    EXPECT_EQ(PlayerStats::Money, money + 300) << "paid once";
}

TEST_F(Quests, TheDumpShowsWhichQuestButtonsTakeAPress) {
    begin();
    PlayerStats::Diamond = 6;
    json state = dump();
    ASSERT_EQ(state["PlayerStats"]["Stage"], 0);
    EXPECT_EQ(state["buttons"]["WaveSpawner.questButton"], false) << "off between waves";
    EXPECT_EQ(state["buttons"]["Quest.Q1Button"], false) << "the screen is closed";
    // The stage leaves 0 when the first wave starts, and the quest button takes presses from then
    // on.
    while (dump()["PlayerStats"]["Stage"] == 0) {
        frames(30);
    }
    EXPECT_EQ(dump()["buttons"]["WaveSpawner.questButton"], true);

    state = openQuests();
    EXPECT_EQ(state["buttons"]["Quest.Q1Button"], true) << "six diamonds held";
    EXPECT_EQ(state["buttons"]["Quest.Q3Button"], false);
    EXPECT_EQ(state["buttons"]["Quest.questEasyBoss"], true);
    run("call Quest.easyBossQuest");
    EXPECT_EQ(dump()["buttons"]["Quest.questEasyBoss"], false) << "cooling down";
    closeQuests();
    // The quest can still be claimed, but a button on a closed screen takes no press and is
    // reported as off.
    EXPECT_EQ(dump()["buttons"]["Quest.Q1Button"], false);
}

TEST_F(Quests, DiamondQuestRefusesAClaimBelowSix) {
    begin();
    PlayerStats::Diamond = 6;
    openQuests();
    // The button was enabled with six diamonds and the count drops while the screen is open. The
    // call below goes to the handler directly, so the handler has to check the count itself
    // instead of relying on the button.
    PlayerStats::Diamond = 5;
    const int money = PlayerStats::Money;
    run("call Quest.Q1QuestOnClick");
    EXPECT_EQ(PlayerStats::Money, money);
    EXPECT_FALSE(quest().Q1Complete);
}

TEST_F(Quests, FirearmSquadCountsCommonHeroesOfIndexThree) {
    begin();
    struct Case {
        std::vector<std::string> heroes;
        std::string progress;
        bool claimable;
    };
    // In the first case unit3r has the wrong tier and unit2c the wrong index, which leaves three.
    // The last case shows that the count is not capped: five heroes read "5 / 4". The incomplete
    // case has to come first, because a collection button that was enabled once stays on.
    const Case cases[] = {
        {{"unit3c", "unit3c", "unit3c", "unit3r", "unit2c"}, "incomplete", false},
        {{"unit3c", "unit3c", "unit3c", "unit3c"}, "complete", true},
        {{"unit3c", "unit3c", "unit3c", "unit3c", "unit3c"}, "complete", true},
    };
    const char* counts[] = {"3 / 4", "4 / 4", "5 / 4"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(counts[i]);
        // Each case fills the board from node 0 again, so the heroes of the case before have to
        // go.
        clearBoard();
        putAll(cases[i].heroes);
        const json state = openQuests();
        EXPECT_EQ(state["texts"]["Quest.Q3Text"],
                  text(cases[i].progress.c_str()) + std::string(counts[i]));
        EXPECT_EQ(claimable(quest().Q3Button), cases[i].claimable);
        closeQuests();
    }
}

TEST_F(Quests, LegendaryCollectorKeepsItsProgressWordingUntilTheClaim) {
    begin();
    // Any four legendary heroes count: the indices differ and 5 appears twice.
    putAll({"unit0l", "unit3l", "unit5l", "unit5l"});
    json state = openQuests();
    // The wording stays "incomplete" at 4 / 4 although the button can be pressed; it changes with
    // the claim and not with the count.
    EXPECT_EQ(state["texts"]["Quest.Q5Text"], text("incomplete") + "4 / 4");
    EXPECT_TRUE(claimable(quest().Q5Button));
    const int diamonds = PlayerStats::Diamond;
    tapOn("Q5Button");
    state = dump();
    // This quest pays two diamonds, where the diamond quest pays gold.
    EXPECT_EQ(state["PlayerStats"]["Diamond"], diamonds + 2);
    EXPECT_EQ(state["texts"]["Quest.Q5Text"], text("complete"));
    EXPECT_FALSE(claimable(quest().Q5Button));
}

TEST_F(Quests, EveryTierQuestNeedsAllFourTiersOfOneIndex) {
    begin();
    struct Case {
        const char* what;
        std::vector<std::string> heroes;
        bool complete;
    };
    // In the first case each tier is present, but the rare hero has index 1 and the others index
    // 2. In the second, index 0 has just two tiers while index 5 has four, so the search must not
    // stop at the first index it finds. The incomplete case comes first because an enabled button
    // stays on.
    const Case cases[] = {
        {"every tier over other indices", {"unit2c", "unit1r", "unit2s", "unit2l"}, false},
        {"index 5 after other tiers of 0",
         {"unit0c", "unit0r", "unit5c", "unit5r", "unit5s", "unit5l"},
         true},
        {"index 2 in every tier", {"unit2c", "unit2r", "unit2s", "unit2l"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearBoard();
        putAll(c.heroes);
        const json state = openQuests();
        EXPECT_EQ(state["texts"]["Quest.Q7Text"], text(c.complete ? "complete" : "incomplete"));
        EXPECT_EQ(claimable(quest().Q7Button), c.complete);
        closeQuests();
    }
}

TEST_F(Quests, LegendaryTrioNeedsThreeOfOneIndex) {
    begin();
    // Three legendary heroes, but just two of index 4, so the total alone must not complete the
    // quest.
    putAll({"unit4l", "unit4l", "unit1l"});
    json state = openQuests();
    EXPECT_EQ(state["texts"]["Quest.Q8Text"], text("incomplete"));
    EXPECT_FALSE(claimable(quest().Q8Button));
    closeQuests();
    // Nodes 0 to 2 are taken, so the third unit4l goes on node 3. The unit0l after it must not
    // disturb a trio that is already complete.
    put(3, "unit4l");
    put(4, "unit0l");
    state = openQuests();
    EXPECT_EQ(state["texts"]["Quest.Q8Text"], text("complete"));
    EXPECT_TRUE(claimable(quest().Q8Button));
    const int money = PlayerStats::Money;
    tapOn("Q8Button");
    EXPECT_EQ(PlayerStats::Money, money + 1000);
    EXPECT_EQ(dump()["texts"]["Quest.Q8Text"], text("complete"));
}

TEST_F(Quests, EnabledCollectionButtonsStayOnWhenTheBoardChanges) {
    begin();
    // One board meets four quests at once. Index 2 has its four tiers for Q7, four unit3c serve
    // Q3, three unit0l serve Q8, and these with unit2l make the four legendary heroes of Q5.
    putAll({"unit2c", "unit2r", "unit2s", "unit2l", "unit3c", "unit3c", "unit3c", "unit3c",
            "unit0l", "unit0l", "unit0l"});
    // The checks run when the screen opens, so it has to be opened once while the heroes are still
    // there.
    openQuests();
    closeQuests();
    clearBoard();
    const json state = openQuests();
    EXPECT_TRUE(claimable(quest().Q3Button));
    EXPECT_TRUE(claimable(quest().Q5Button));
    EXPECT_TRUE(claimable(quest().Q7Button));
    EXPECT_TRUE(claimable(quest().Q8Button));
    // The text is worked out again and falls to 0 / 4, while the button keeps the state it reached
    // earlier. Text and button may therefore disagree.
    EXPECT_EQ(state["texts"]["Quest.Q3Text"], text("incomplete") + "0 / 4");
}

TEST_F(Quests, SpecialHeroIsPlacedByTheNextSummonAndMergesWithADrawnOne) {
    begin();
    putAll({"unit3c", "unit3c", "unit3c", "unit3c"});
    openQuests();
    // The claim hands out no hero yet: it opens a picker, the pick is kept by the board, and the
    // next summon places it.
    tapOn("Q3Button");
    json state = dump();
    EXPECT_EQ(state["active"]["Quest.questScreen"], false) << "the claim closes the screen";
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_EQ(state["active"]["Quest.Q3ButtonWindow"], true) << "and opens the picker";
    EXPECT_EQ(state["active"]["Quest.Q3SpecialUnitButton"], true);
    EXPECT_EQ(state["GameManager"]["boxIsOpen"], false) << "the picker holds nothing";
    EXPECT_EQ(state["texts"]["Quest.Q3Text"], text("complete"));

    // The reopen button toggles the picker.
    run("call Quest.Q3QuestOpenWindow");
    EXPECT_EQ(dump()["active"]["Quest.Q3ButtonWindow"], false);
    tapOn("Q3SpecialUnitButton");
    EXPECT_EQ(dump()["active"]["Quest.Q3ButtonWindow"], true);

    tapOn("suFireButton");  // index 0 of the super list
    frames(1);
    state = dump();
    EXPECT_FALSE(quest().Q3Window) << "the picker is gone for good";
    EXPECT_FALSE(quest().Q3SpecialUnitButton);
    // The board keeps both the index and the template of the pick. The template is compared by
    // address with the first entry of the super list, so a hero that just looks the same would not
    // pass.
    EXPECT_EQ(board().specialUnitIndex, 0);
    EXPECT_EQ(board().SpecialUnit.get(), board().spawnPrefabsSuper[0].get());

    const int diamonds = PlayerStats::Diamond;
    run("tap 6");
    run("call Node.BuildUnit");
    // Dumped without a frame in between, so the hero has to be on its node as soon as the call
    // returns.
    state = dump();
    EXPECT_EQ(state["nodes"][6]["unit"], "unit0s") << "placed at once, no slot machine";
    EXPECT_EQ(state["BuildManager"]["slotMachineOpen"], false);
    // The pick is used up by this one summon, which still costs its diamond, so the summon after
    // it draws as usual.
    EXPECT_EQ(state["BuildManager"]["SpecialUnit"], nullptr);
    EXPECT_EQ(state["PlayerStats"]["Diamond"], diamonds - 1);
    run("tap 6");

    // A super hero of index 0 drawn later merges with it.
    put(7, "unit0s");
    run("tap 6");
    run("call Node.Upgrade");
    frames(5);
    state = dump();
    EXPECT_EQ(state["nodes"][7]["unit"], nullptr) << "the partner was used up";
    // The test does not fix which legendary hero comes out, so it checks the start of the name and
    // the tier letter: two super heroes give one that ends in 'l'.
    const std::string merged = state["nodes"][6]["unit"];
    EXPECT_EQ(merged.substr(0, 4), "unit");
    EXPECT_EQ(merged.back(), 'l');
}

TEST_F(Quests, PickerChoosesOnlyAfterTheClaim) {
    begin();
    // Index 2 is a valid choice, so the refusal can only come from the missing claim.
    run("call Quest.Q3QuestSpecialUnitButton 2");
    EXPECT_FALSE(board().SpecialUnit);
    dump();
    // An argument the operation cannot take is the script line's error.
    const std::optional<std::string> refused =
        driver.runLine("call Quest.Q3QuestSpecialUnitButton x");
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("needs a hero index, got \"x\""), std::string::npos) << *refused;
    // The dump above took up the earlier log lines, so an empty log means that the refused line
    // wrote nothing to it.
    EXPECT_EQ(dump()["log"], json::array());
}

// --- boss quests -----------------------------------------------------------------------------

TEST_F(Quests, HardBossCountdownInEnglishThenReady) {
    begin("enEN");
    json state = dump();
    EXPECT_EQ(state["texts"]["Quest.hardTimeLeft"], "CALL THE BOSS");
    run("call Quest.hardBossQuest");
    state = dump();
    // The two sounds have to follow each other directly, the click first and the boss's call right
    // after it.
    EXPECT_EQ(soundIndex(state, "Play", "ButtonClick") + 1,
              soundIndex(state, "Play", "QuestSpawnBoss"));
    EXPECT_EQ(state["texts"]["Quest.hardTimeLeft"], "AVAILABLE IN 180 SEC");
    EXPECT_FALSE(quest().questHardBoss->interactable());
    bool bossOnPath = false;
    for (const json& enemy : state["enemies"]) {
        bossOnPath = bossOnPath || enemy["name"] == "HardBossQuest";
    }
    EXPECT_TRUE(bossOnPath);
    frames(60);
    EXPECT_EQ(dump()["texts"]["Quest.hardTimeLeft"], "AVAILABLE IN 179 SEC");
    // With the 60 frames before, this makes 10,798 of the 10,800 frames in 180 seconds. Two frames
    // before the end the text must still say 1 and the alarm must still be hidden.
    frames(179 * 60 - 2);
    state = dump();
    EXPECT_EQ(state["texts"]["Quest.hardTimeLeft"], "AVAILABLE IN 1 SEC");
    EXPECT_EQ(state["active"]["Quest.bossQuestAlarm"], false);
    // Brings the count to exactly 10,800 frames, where the button, its caption, the alarm and the
    // sound change together.
    frames(2);
    state = dump();
    EXPECT_EQ(state["texts"]["Quest.hardTimeLeft"], "CALL THE BOSS");
    EXPECT_EQ(state["active"]["Quest.bossQuestAlarm"], true);
    EXPECT_EQ(soundCount(state, "Play", "QuestReady"), 1);
    EXPECT_TRUE(quest().questHardBoss->interactable());
    EXPECT_EQ(captionColour(quest().questHardBoss), quest().normalColor);
    // Opening the screen hides the alarm again; between waves the button waits for the next one.
    const engine::Ref<engine::Button> questButton = component<game::WaveSpawner>().questButton;
    // framesUntil gives -1 when the condition is not met within the limit, here 1,800 frames or 30
    // seconds.
    ASSERT_NE(framesUntil([&] { return questButton->interactable(); }, 60 * 30), -1);
    EXPECT_EQ(dump()["active"]["Quest.bossQuestAlarm"], true);
    tapOn("questButton");
    EXPECT_EQ(dump()["active"]["Quest.bossQuestAlarm"], false);
}

TEST_F(Quests, CountdownFollowsTheLanguageAtEveryStep) {
    begin("krKR");
    EXPECT_EQ(dump()["texts"]["Quest.easyTimeLeft"], "보스 소환하기");
    // The two bosses are called without a frame in between and count down separately, from 180 and
    // from 120.
    run("call Quest.hardBossQuest");
    run("call Quest.easyBossQuest");
    json state = dump();
    EXPECT_EQ(state["texts"]["Quest.hardTimeLeft"], "180초 후에 시작가능");
    EXPECT_EQ(state["texts"]["Quest.easyTimeLeft"], "120초 후에 시작가능");
    run("call LocalizationMainScene.SelectEnglish");
    // One second after the switch both texts have been built again in English with the next
    // number, so the language is read at each step and not kept from the call.
    frames(60);
    state = dump();
    EXPECT_EQ(state["texts"]["Quest.hardTimeLeft"], "AVAILABLE IN 179 SEC");
    EXPECT_EQ(state["texts"]["Quest.easyTimeLeft"], "AVAILABLE IN 119 SEC");
}

TEST_F(Quests, PauseStopsTheCountdownsAndTheBuff) {
    begin();
    run("call Quest.normalBossQuest");
    // Starts the buff directly, without the fight against the boss that normally brings it.
    game::startQuestDamageBuff(90.0f);
    frames(60);
    run("call GameManager.Pause");
    // Ten seconds of frames pass, but both counts stay where the single second before the pause
    // left them: 120 became 119 and 90 became 89.
    frames(600);
    json state = dump();
    EXPECT_EQ(state["texts"]["Quest.normalTimeLeft"], "AVAILABLE IN 119 SEC");
    EXPECT_EQ(state["texts"]["Quest.damageBuffText"], text("damageBuff") + " (89)");
    run("call GameManager.Pause");
    // Opened straight after the resume with no frame in between, so the count has no chance to
    // move before the second pause.
    openQuests();  // the quest screen pauses as well
    frames(600);
    EXPECT_EQ(dump()["texts"]["Quest.normalTimeLeft"], "AVAILABLE IN 119 SEC");
}

TEST_F(Quests, BossesPayOnlyThroughTheirDeath) {
    begin();
    const int money = PlayerStats::Money;
    run("call Quest.easyBossQuest");
    run("call Quest.normalBossQuest");
    frames(1);
    for (game::Enemy* enemy : scene().findComponents<game::Enemy>()) {
        if (enemy->object().name() == "EasyBossQuest") {
            // One more than its current health kills the boss in one hit, whatever its health is.
            // The normal boss is left alone, so the 200 checked below is the easy boss's pay
            // alone.
            enemy->TakeDamage(enemy->health + 1.0f);
        }
    }
    frames(1);
    EXPECT_EQ(PlayerStats::Money, money + 200);
    // The normal boss walks off the path unkilled: nothing paid, the quest ready all the same.
    frames(120 * 60 + 5);
    const json state = dump();
    EXPECT_EQ(PlayerStats::Money, money + 200);
    EXPECT_EQ(state["texts"]["Quest.normalTimeLeft"], "CALL THE BOSS");
    EXPECT_TRUE(quest().questNormalBoss->interactable());
}

TEST_F(Quests, HardBossDeathBuffsEveryWeaponForNinetySeconds) {
    begin();
    run("call Quest.hardBossQuest");
    frames(1);
    const int money = PlayerStats::Money;
    for (game::Enemy* enemy : scene().findComponents<game::Enemy>()) {
        if (enemy->object().name() == "HardBossQuest") {
            enemy->TakeDamage(enemy->health + 1.0f);
        }
    }
    // Dumped before another frame runs, so the pay, the icon and the levels have to change at the
    // moment of death.
    json state = dump();
    EXPECT_EQ(PlayerStats::Money, money + 800);
    EXPECT_EQ(state["active"]["Quest.damageBuffIcon"], true);
    EXPECT_EQ(state["texts"]["Quest.damageBuffText"], "+20 ALL WEAPONS! (90)");
    for (const char* level :
         {"swordLevel", "firearmLevel", "laserLevel", "fireLevel", "iceLevel", "electricLevel"}) {
        // A new battle's weapon levels are 0, so the buff's 20 shows as exactly 20.
        EXPECT_EQ(state["Upgrade"][level], 20) << level;
    }
    frames(60);
    EXPECT_EQ(dump()["texts"]["Quest.damageBuffText"], text("damageBuff") + " (89)");

    // A level bought during the buff stays; a second buff 30 s later stacks and ends on its own.
    PlayerStats::Money += 100;
    run("call Upgrade.swordLevelButton");
    // With the second before it, 30 seconds of the first buff are gone. It has 60 left when the
    // second starts with its full 90.
    frames(29 * 60);
    game::startQuestDamageBuff(90.0f);
    state = dump();
    // The sword has 20 from each buff and the one level that was bought, 41 together; the ice
    // level has the two buffs alone, 40.
    EXPECT_EQ(state["Upgrade"]["swordLevel"], 41);
    EXPECT_EQ(state["Upgrade"]["iceLevel"], 40);
    // Two frames past the end of the first buff. It takes away the 20 it added and does not reset
    // the level, so the bought sword level is still there at 21.
    frames(60 * 60 + 2);
    state = dump();
    EXPECT_EQ(state["active"]["Quest.damageBuffIcon"], false) << "the first to end hides the icon";
    EXPECT_EQ(state["Upgrade"]["swordLevel"], 21);
    EXPECT_EQ(state["Upgrade"]["iceLevel"], 20);
    // The second buff ends 30 seconds after the first and takes its own 20 away, which leaves the
    // sword at its bought 1 and ice at 0.
    frames(30 * 60);
    state = dump();
    EXPECT_EQ(state["Upgrade"]["swordLevel"], 1);
    EXPECT_EQ(state["Upgrade"]["iceLevel"], 0);
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

// Looks for an entry equal to the whole line, so a longer line that merely contains the text does
// not count. An empty log gives false.
bool logHas(const json& state, const std::string& line) {
    for (const json& entry : state["log"]) {
        if (entry == line) {
            return true;
        }
    }
    return false;
}

// A quest to claim is lit (it pulses) until it is claimed; its gold then flies to the counter.
TEST_F(Quests, AClaimableQuestIsLitUntilItsClaimWhoseGoldFliesToTheCounter) {
    begin();
    PlayerStats::Diamond = 5;
    openQuests();
    // Checked first with 5 diamonds, so the light seen later must come from reaching six and not
    // from opening the screen.
    EXPECT_FALSE(quest().Q1Button->lit());
    closeQuests();

    PlayerStats::Diamond = 6;
    json state = openQuests();
    EXPECT_TRUE(quest().Q1Button->lit());
    // The change is checked twice, on the button itself and in the log of the dump taken while the
    // screen opened.
    EXPECT_TRUE(logHas(state, "button lit: Q1Button")) << state["log"];
    tapOn("Q1Button");
    // Lets the frame after the claim run before the light and the log are read.
    frames(1);
    state = dump();
    EXPECT_FALSE(quest().Q1Button->lit());
    EXPECT_TRUE(logHas(state, "button unlit: Q1Button"));
    EXPECT_TRUE(logHas(state, "moment: sign \"+300G\" to Money")) << state["log"];
}

// A boss call that is ready again lights its button and the battle's quest button.
TEST_F(Quests, AReadyBossCallIsLitAndSoIsTheQuestButtonUntilTheScreenOpens) {
    begin();
    run("call Quest.easyBossQuest");
    EXPECT_FALSE(quest().questEasyBoss->lit()) << "cooling down";
    // The limit is 130 seconds of frames, ten more than the easy boss's countdown, so a -1 means
    // that the button never came back.
    ASSERT_NE(framesUntil([&] { return quest().questEasyBoss->interactable(); }, 130 * 60), -1);
    EXPECT_TRUE(quest().questEasyBoss->lit());
    // This is the button in the battle view that opens the screen. It is lit by a boss call inside
    // the screen and goes out when the screen opens, before any boss is called.
    engine::Button& questButton = *scene().find("questButton")->getComponent<engine::Button>();
    EXPECT_TRUE(questButton.lit());
    openQuests();
    EXPECT_FALSE(questButton.lit()) << "seen";
}

}  // namespace
}  // namespace battle_test
