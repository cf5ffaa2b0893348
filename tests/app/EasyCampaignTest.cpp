// A whole Easy battle through the driver, played by a scripted player from the first countdown
// to the end: summons on every free node, merges of equal heroes, the quest rewards once a wave,
// weapon levels for the classes on the board, and the records the end writes. Fixed clocks make
// every draw, and so the run, the same each time.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BattleSession.h"

namespace battle_test {
namespace {

/// The player checks the board after every chunk of frames: 30 frames are one second of real
/// time, two seconds of game time at double speed.
constexpr int kFramesPerTurn = 30;
/// Far more than the 19 Easy waves need (about 40 s of game time each), so a battle that never
/// ends fails instead of running forever.
constexpr int kMaxTurns = 19 * 60;

/// Upgrade-screen operation of each weapon class, by the class type a hero reports.
const std::map<std::string, std::string> kLevelButtons = {
    {"SWORD", "sword"}, {"FIREARM", "firearm"}, {"LASER", "laser"},
    {"FIRE", "fire"},   {"ICE", "ice"},         {"ELECTRIC", "electric"},
};

class EasyCampaign : public BattleSession {
protected:
    /// Starts Easy at double speed with the slot machine skipped, past the opening black screen.
    void startEasy() {
        startBattle("Easy");
        run("call GameManager.Speed2");
        run("call GameManager.skipSlot");
        frames(150);
        run("call CameraControl.SettingsCameraButton");  // the whole board in view
        findReachableNodes();
    }

    /// A tap on node `node`; false when the node lies under a window, which takes the touch.
    bool tryTap(int node) { return !driver.runLine("tap " + std::to_string(node)); }

    /// Taps every node once, as a player looking over the board would.
    void findReachableNodes() {
        const size_t count = dump()["nodes"].size();
        for (size_t i = 0; i < count; ++i) {
            const std::string tap = "tap " + std::to_string(i);
            const bool selected =
                tryTap(static_cast<int>(i)) && dump()["BuildManager"]["selectedNode"] == i;
            reachable.push_back(selected);
            if (selected) {
                run(tap);
            } else {
                diary << "node " << i << " cannot be tapped\n";
            }
        }
    }

    /// Plays turns until the battle is over, `summons` telling whether the player summons (and so
    /// merges, levels and exchanges) at all. Returns the last dump.
    json playToTheEnd(bool summons) {
        int lastStage = -1;
        for (int turn = 0; turn < kMaxTurns; ++turn) {
            look();
            noteWave(lastStage);
            if (view["GameManager"]["GameIsOver"] == true) {
                return view;
            }
            if (summons) {
                playTurn();
            }
            frames(kFramesPerTurn);
        }
        ADD_FAILURE() << "the battle did not end within " << kMaxTurns << " turns\n" << diary.str();
        return dump();
    }

    /// The player's look at the screen: a dump, kept until the next look.
    void look() { view = dump(); }

    /// Everything the player does with the board in one turn.
    void playTurn() {
        coveredThisTurn.clear();
        watchTheOffer();
        claimQuestsOncePerWave();
        while (mergeOnce() || summonOnce()) {
        }
        exchangeWhenFull();
        buyLevels();
    }

    /// The video offer covers the middle of the board: the player watches the clip to its end for
    /// the diamonds, and the window closes with the reward.
    void watchTheOffer() {
        if (view["active"]["Admob_Controller.adWindow"] != true) {
            return;
        }
        run("call Admob_Controller.ShowRewardBasedAd");
        const int diamonds = view["PlayerStats"]["Diamond"];
        ASSERT_NE(framesUntil(
                      [&] {
                          return dump()["active"]["SponsoredClip.screen"] != true ||
                                 dump()["active"]["Admob_Controller.adWindow"] != true;
                      },
                      60 * kFramesPerSecond),
                  -1)
            << "the clip ends";
        look();
        if (view["active"]["SponsoredClip.screen"] == true) {
            run("call SponsoredClip.Close");
            look();
        }
        offerDiamonds += view["PlayerStats"]["Diamond"].get<int>() - diamonds;
    }

    /// Once a wave, while the quest button takes a press, opens the quest screen (it checks the
    /// quests as it opens), takes every reward it offers and closes it again. With a legendary
    /// hero on the board and no boss on the path it also calls the easy boss when it is ready,
    /// for the gold it pays when killed.
    void claimQuestsOncePerWave() {
        const int stage = view["PlayerStats"]["Stage"];
        if (stage == questsLookedAt || view["buttons"]["WaveSpawner.questButton"] != true ||
            view["GameManager"]["boxIsOpen"] == true) {
            return;
        }
        bool legendary = false;
        for (const json& hero : view["heroes"]) {
            legendary = legendary || hero["name"].get<std::string>().back() == 'l';
        }
        bool bossOnPath = false;
        for (const json& enemy : view["enemies"]) {
            bossOnPath = bossOnPath || enemy["isBoss"] == true || enemy["DPSUnit"] == true ||
                         enemy["name"].get<std::string>().find("BossQuest") != std::string::npos;
        }
        questsLookedAt = stage;
        run("call Quest.questButton");
        look();
        const std::pair<const char*, const char*> claims[] = {
            {"Quest.Q1Button", "Quest.Q1QuestOnClick"},
            {"Quest.Q5Button", "Quest.Q5ButtonOnClick"},
            {"Quest.Q7Button", "Quest.Q7ButtonOnClick"},
            {"Quest.Q8Button", "Quest.Q8ButtonOnClick"},
        };
        for (const auto& [button, claim] : claims) {
            if (view["buttons"][button] == true) {
                run(std::string("call ") + claim);
                diary << "claimed " << button << " in wave " << stage << '\n';
                ++questsClaimed;
                savingDiamonds = savingDiamonds && std::string(button) != "Quest.Q1Button";
            }
        }
        if (legendary && !bossOnPath && view["buttons"]["Quest.questEasyBoss"] == true) {
            run("call Quest.easyBossQuest");
            diary << "called the easy boss in wave " << stage << '\n';
            ++bossCalls;
        }
        run("call Quest.questButton");
        look();
    }

    /// Merges the first hero in board order that has an equal partner; false when none has.
    bool mergeOnce() {
        const std::optional<int> node = firstMergeable();
        if (!node) {
            return false;
        }
        if (withSelected(*node, [this] { run("call Node.Upgrade"); })) {
            ++merges;
        }
        return true;
    }

    /// The first node in board order the player can tap whose hero has an equal partner below
    /// the top tier.
    std::optional<int> firstMergeable() const {
        const json& nodes = view["nodes"];
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (!canTap(i) || !nodes[i]["unit"].is_string()) {
                continue;
            }
            const std::string name = nodes[i]["unit"];
            if (name.back() == 'l') {
                continue;  // legendary heroes are the top tier
            }
            for (size_t j = 0; j < nodes.size(); ++j) {
                if (j != i && nodes[j]["unit"] == name) {
                    return static_cast<int>(i);
                }
            }
        }
        return std::nullopt;
    }

    /// Summons on the first empty node in board order; false without a diamond or a free node.
    /// From the fourth wave on the player holds six diamonds until the quest that pays gold for
    /// them is claimed.
    bool summonOnce() {
        const int diamonds = view["PlayerStats"]["Diamond"];
        if (diamonds < 1 ||
            (savingDiamonds && view["PlayerStats"]["Stage"] >= 4 && diamonds <= 6)) {
            return false;
        }
        const std::optional<int> free = firstEmptyNode();
        if (!free) {
            return false;
        }
        const bool done = withSelected(*free, [this] {
            nextClock();
            run("call Node.BuildUnit");
            frames(6);  // the place button comes back 0.1 s after the hero
        });
        if (done) {
            ++summons;
        }
        return true;
    }

    /// With every node taken and no pair left to merge, diamonds buy gold instead.
    void exchangeWhenFull() {
        if (firstEmptyNode() || firstMergeable()) {
            return;
        }
        const int diamonds = view["PlayerStats"]["Diamond"];
        for (int i = 0; i < diamonds; ++i) {
            nextClock();
            run("call Upgrade.diamondToGold");
            ++exchanges;
        }
        if (diamonds > 0) {
            look();
        }
    }

    /// Spends the gold on weapon classes the board uses, where a level does the most for its
    /// price: a higher-tier hero gains far more from a level than a common one.
    void buyLevels() {
        bool opened = false;
        for (;;) {
            std::map<std::string, int> weight;
            for (const json& hero : view["heroes"]) {
                const auto button = kLevelButtons.find(hero["classType"].get<std::string>());
                if (button != kLevelButtons.end()) {
                    weight[button->second] += tierWeight(hero["name"].get<std::string>());
                }
            }
            std::optional<std::string> cheapest;
            int cheapestCost = 0;
            for (const auto& [name, heroes] : weight) {
                const int cost = view["Upgrade"][name + "Cost"];
                if (!cheapest || heroes * cheapestCost > weight.at(*cheapest) * cost) {
                    cheapest = name;
                    cheapestCost = cost;
                }
            }
            if (!cheapest || view["PlayerStats"]["Money"].get<int>() < cheapestCost) {
                break;
            }
            if (!opened) {
                run("call Upgrade.upgradeButton");
                opened = true;
            }
            run("call Upgrade." + *cheapest + "LevelButton");
            ++levelsBought;
            look();
        }
        if (opened) {
            run("call Upgrade.upgradeButton");  // node taps are ignored while the screen is open
        }
    }

    /// How much a hero's tier counts when levels are chosen: 1 for common up to 27 for legendary.
    static int tierWeight(const std::string& hero) {
        switch (hero.back()) {
            case 'r':
                return 3;
            case 's':
                return 9;
            case 'l':
                return 27;
            default:
                return 1;
        }
    }

    /// Selects node `node` with a tap, runs `action`, and taps it again to deselect it. False
    /// when the tap did not select it: a window over the node took the touch (the alert banner
    /// while it shows), and the player leaves that node alone for the rest of the turn.
    bool withSelected(int node, const std::function<void()>& action) {
        // A deselecting tap that landed on the banner left the node selected.
        if (view["BuildManager"]["selectedNode"] != node) {
            tryTap(node);
            look();
        }
        if (view["BuildManager"]["selectedNode"] != node) {
            ++missedTaps;
            coveredThisTurn.insert(node);
            return false;
        }
        action();
        tryTap(node);
        look();
        return true;
    }

    /// The first node in board order the player can tap that holds no hero.
    std::optional<int> firstEmptyNode() const {
        const json& nodes = view["nodes"];
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (canTap(i) && nodes[i]["unit"].is_null()) {
                return static_cast<int>(i);
            }
        }
        return std::nullopt;
    }

    bool canTap(size_t node) const {
        return reachable[node] && coveredThisTurn.count(static_cast<int>(node)) == 0;
    }

    /// Every draw gets its own fixed clock millisecond, so heroes differ but the run repeats.
    void nextClock() {
        run("clock " + std::to_string((draws * 389 + 101) % 1000));
        ++draws;
    }

    /// Writes a line to the diary whenever a new wave has started.
    void noteWave(int& lastStage) {
        const json& state = view;
        const int stage = state["PlayerStats"]["Stage"];
        if (stage == lastStage) {
            return;
        }
        lastStage = stage;
        diary << "wave " << stage << ": lives " << state["PlayerStats"]["Lives"] << ", gold "
              << state["PlayerStats"]["Money"] << ", diamonds " << state["PlayerStats"]["Diamond"]
              << ", heroes";
        for (const json& node : state["nodes"]) {
            diary << ' ' << (node["unit"].is_string() ? node["unit"].get<std::string>() : "-");
        }
        diary << '\n';
    }

    json view;                    // what the player last saw
    std::vector<bool> reachable;  // by node, in board order
    std::set<int> coveredThisTurn;
    std::ostringstream diary;
    int draws = 0;
    int summons = 0;
    int merges = 0;
    int exchanges = 0;
    int levelsBought = 0;
    int missedTaps = 0;
    int questsClaimed = 0;
    int questsLookedAt = 0;  // the wave whose quest screen the player last looked at
    bool savingDiamonds = true;
    int bossCalls = 0;
    int offerDiamonds = 0;
};

TEST_F(EasyCampaign, TheScriptedPlayerWinsEasyAndTheRecordsAreWritten) {
    startEasy();
    const json state = playToTheEnd(true);
    SCOPED_TRACE(diary.str());

    EXPECT_EQ(state["GameManager"]["GameIsOver"], true);
    EXPECT_EQ(state["GameManager"]["dpsDead"], true);
    EXPECT_EQ(state["WaveSpawner"]["lastRound"], true);
    EXPECT_EQ(state["active"]["GameManager.gameWinUI"], true);
    EXPECT_EQ(state["active"]["GameManager.gameOverUI"], false);
    EXPECT_GT(state["PlayerStats"]["Lives"].get<int>(), 0);
    EXPECT_EQ(state["PlayerStats"]["Stage"], 19);
    EXPECT_EQ(state["timeScale"], 1.0) << "the end puts the speed back";

    EXPECT_EQ(stored(state, "EasyRoundsPlayed"), intEntry(1));
    EXPECT_EQ(stored(state, "EasyMaxWave"), intEntry(18));
    const json damage = stored(state, "EasyMaxDamageToBoss");
    ASSERT_TRUE(damage.is_array());
    EXPECT_EQ(damage[0], "float");
    EXPECT_GT(damage[1].get<double>(), 0.0);
    EXPECT_EQ(damage[1], state["GameManager"]["DPS"]);

    // The player did play every part of the loop.
    EXPECT_GT(summons, 20);
    EXPECT_GT(merges, 0);
    EXPECT_GT(levelsBought, 0);
    EXPECT_GT(questsClaimed, 0);
    EXPECT_GT(offerDiamonds, 0) << "the video offers paid";

    // The win screen's menu button, once it shows, leads to the title, which plays again.
    ASSERT_NE(framesUntil([&] { return scene().find("gamewinMenuButton") != nullptr; },
                          20 * kFramesPerSecond),
              -1);
    tapOn("gamewinMenuButton");
    ASSERT_NE(framesUntil([&] { return scene().index() == 0; }, 2 * kFramesPerSecond), -1);
    run("seconds 4");
    tapOn("TitleScreen");
    run("seconds 2.1");  // behind the screen change's overlay
    EXPECT_EQ(dump()["active"]["TitleSceneManager.selectDifficultyScreen"], true);
}

TEST_F(EasyCampaign, APlayerWhoNeverSummonsLosesEasyAndItsWavesAreRecorded) {
    startEasy();
    const json state = playToTheEnd(false);
    SCOPED_TRACE(diary.str());

    EXPECT_EQ(state["GameManager"]["GameIsOver"], true);
    EXPECT_EQ(state["GameManager"]["dpsDead"], false);
    EXPECT_EQ(state["active"]["GameManager.gameOverUI"], true);
    EXPECT_EQ(state["active"]["GameManager.gameWinUI"], false);
    EXPECT_EQ(state["PlayerStats"]["Lives"], 0);
    EXPECT_EQ(state["timeScale"], 1.0);

    const int stage = state["PlayerStats"]["Stage"];
    EXPECT_GE(stage, 1);
    EXPECT_LT(stage, 19);
    EXPECT_EQ(stored(state, "EasyRoundsPlayed"), intEntry(1));
    EXPECT_EQ(stored(state, "EasyMaxWave"), intEntry(stage - 1));
    EXPECT_EQ(stored(state, "EasyMaxDamageToBoss"), intEntry(0))
        << "a loss leaves the damage record as the battle start created it";
}

}  // namespace
}  // namespace battle_test
