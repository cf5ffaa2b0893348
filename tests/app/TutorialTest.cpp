// The scripted first battle as a new player meets it: every text in order, the lit button the
// only way on at each point, the scripted enemies, the merge, the upgrade, then the battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

#include "TutorialWalk.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"
#include "game/battle/UnitInfoWindow.h"
#include "game/progression/Upgrade.h"
#include "game/waves/Enemy.h"
#include "game/waves/HealthBarPlacement.h"

namespace battle_test {
namespace {

using game::TutorialManager;

// One fixture serves both kinds of test here: TEST_F runs a test once, TEST_P once for each
// language. GetParam() has a value only inside the TEST_P tests, so start() takes the language as
// an argument instead of asking for it.
class Tutorial : public TutorialFollower, public ::testing::WithParamInterface<const char*> {
protected:
    // Looks the manager up anew on each call. It belongs to the tutorial scene, so a callback that
    // can still run once the battle has loaded has to check the scene index before it asks for
    // step().
    TutorialManager& manager() { return component<TutorialManager>(); }
    int step() { return manager().step; }
    // Templates and inactive objects with the same name are left out, so the count is of heroes
    // standing on the board and can be 0 while a template of that name exists.
    int heroesNamed(const std::string& name) {
        int count = 0;
        for (const auto& object : scene().objects()) {
            if (object->name() == name && object->activeInHierarchy() && !object->isTemplate()) {
                ++count;
            }
        }
        return count;
    }
    // Reads the first tile only, the one that T1TileButton lights.
    engine::Color tileColour() {
        return manager().node1->getComponent<engine::MeshRenderer>()->material()->color();
    }
    // An exact comparison is enough because the tests expect the tile to carry one of the
    // manager's own colours unchanged, not a computed one.
    static bool sameColour(engine::Color a, engine::Color b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }
    // The language is stored before the scene loads, so that the very first text is already in it.
    // Afterwards step() is 1 and text 0 is being typed: the counter runs one ahead of the text
    // number.
    void start(const char* language = "enEN") {
        run(std::string("set Language string ") + language);
        run("load 2");
        frames(1);
    }
    // Allows 1200 frames, twenty seconds at 60 a second. A failed ASSERT here leaves only this
    // helper, not the test that called it.
    void waitUntilTyped() {
        ASSERT_NE(framesUntil([] { return game::TextTypingEffectTutorial::done; }, 20 * 60), -1);
    }
    // Presses Next and nothing else, so it cannot pass a step whose only way on is a lit button.
    // Tests stop at that step, tap the button themselves and then call this again for the next
    // stretch.
    void nextUntilStep(int wanted) {
        // Through the scripted enemies too: Next comes back when they are done.
        while (step() < wanted) {
            waitUntilTyped();
            ASSERT_NE(framesUntil([&] { return isShown("NextButton"); }, 10 * 60), -1);
            // Frames have run since the loop's condition was checked, so the script may have moved
            // on by itself. Without this second look the tap could go one step too far, or fall on
            // a text that has just begun typing.
            if (step() < wanted && game::TextTypingEffectTutorial::done) {
                tapOn("NextButton");
            }
        }
    }
};

TEST_P(Tutorial, AFollowingPlayerSeesEveryTextInOrderAndReachesTheBattle) {
    start(GetParam());
    // 35 numbers, 0 to 34, for steps 1 to 35. The follower notes a text only when the number
    // changes, so a skipped, repeated or misplaced text breaks the equality.
    std::vector<int> expected(35);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(followTheTutorial(), expected);
    EXPECT_EQ(scene().index(), 1);
    EXPECT_EQ(stored(dump(), "TutorialDone"), intEntry(1));
    EXPECT_EQ(stored(dump(), "Language"), stringEntry(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Tutorial, ::testing::Values("enEN", "krKR"));

// The lesson's summons and merge land as the battle's do: a burst on the tile, and the merge says
// so over it.
TEST_F(Tutorial, ItsSummonsBurstOnTheirTileAndItsMergeSaysSo) {
    // Keeps only the log lines that start with "moment: ", in their order; rfind with position 0
    // is a plain prefix test.
    const auto moments = [](const json& state) {
        std::vector<std::string> lines;
        for (const json& line : state["log"]) {
            if (line.get<std::string>().rfind("moment: ", 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    };
    start();
    nextUntilStep(4);
    frames(1);
    // The result is dropped on purpose: the dump starts the log afresh, so the next one holds just
    // what the two taps bring about.
    dump();
    tapOn("T1TileButton");
    tapOn("T1SummonButton");
    EXPECT_EQ(moments(dump()), std::vector<std::string>{"moment: burst SummonBurst"});
    nextUntilStep(11);
    frames(1);
    tapOn("T4TileButton");
    tapOn("T4SummonButton");
    nextUntilStep(16);
    frames(1);
    dump();
    tapOn("T5TileButton");
    tapOn("T5ClassUpgradeButton");
    const json state = dump();
    // Neither of the two earlier summons may show up here, since the log was emptied after them.
    // The order counts too: the burst comes before the sign, whose text stands in quotes in the
    // log.
    EXPECT_EQ(moments(state),
              (std::vector<std::string>{"moment: burst MergeBurst",
                                        "moment: sign \"" + translated("enEN", "merge") + "\""}));
}

TEST_F(Tutorial, TheScriptedEnemiesBarsKeepClearOfTheCounters) {
    start();
    const engine::UiRect counters =
        scene().find("CounterBar")->getComponent<engine::Widget>()->worldRect();
    // The counter bar's rectangle is in canvas units while the boxes a health bar avoids are
    // tested in screen pixels, so the point has to be converted first.
    const engine::Vec2 middle = engine::canvasToPixel(counters.center);
    for (const engine::Ref<engine::Object>& enemy : {manager().enemy1, manager().enemy2}) {
        ASSERT_TRUE(enemy);
        const auto* placement = enemy->getComponentInChildren<game::HealthBarPlacement>(true);
        ASSERT_NE(placement, nullptr);
        ASSERT_NE(placement->covers, nullptr) << enemy->name() << "'s bar keeps clear of nothing";
        // One box that holds the middle of the counter bar is enough; the boxes need not match the
        // bar's outline.
        const bool counted = std::any_of(
            placement->covers->begin(), placement->covers->end(),
            [middle](const game::ScreenBox& box) { return box.contains(middle.x, middle.y); });
        EXPECT_TRUE(counted) << enemy->name() << "'s bar does not keep clear of the counters";
    }
}

// Text 8 announces a tougher enemy; text 9, once the script has taken it away, says it was too
// strong for the lone hero. Text 19 sends it again against the merged hero; text 20 says it won.
TEST_F(Tutorial, TheToughEnemyOutlivesTheLoneHeroAndFallsToTheMergedOne) {
    start();
    struct Watch {
        int framesSeen = 0;        // frames it stood on the path
        int framesMissing = 0;     // frames it was gone while its text still showed
        float lowestShare = 1.0f;  // of its start health
    };
    Watch alone;
    Watch merged;
    // Called after every turn of the follower, so the counts are turns, nearly all of them single
    // frames. Absence counts only once the enemy has been seen; otherwise the wait before it
    // appears would pass for its death.
    auto look = [&](Watch& watch) {
        const auto enemies = scene().findComponents<game::Enemy>();
        if (enemies.empty()) {
            watch.framesMissing += watch.framesSeen > 0 ? 1 : 0;
            return;
        }
        ++watch.framesSeen;
        for (const game::Enemy* enemy : enemies) {
            // Keeps the lowest share of any enemy at any time: 100 of 100, then 40 of 100, leaves
            // 0.4 even if a fresh enemy follows.
            watch.lowestShare = std::min(watch.lowestShare, enemy->health / enemy->startHealth);
        }
    };
    followTheTutorial(240, [&] {
        // The follower also calls this after the tap that ends the tutorial, when the battle scene
        // is already loaded and step() has no tutorial to read.
        if (scene().index() != kTutorialScene) {
            return;
        }
        // Step 9 is text 8 and step 20 is text 19, because the counter is one ahead of the text.
        if (step() == 9) {
            look(alone);
        } else if (step() == 20) {
            look(merged);
        }
    });
    // Checked first, since a tutorial that got stuck would make the counts below say nothing.
    ASSERT_EQ(scene().index(), 1) << "the tutorial ran to its end";
    EXPECT_GT(alone.framesSeen, 7 * 60) << "it walked while the script let it";
    EXPECT_EQ(alone.framesMissing, 0) << "the lone hero killed it before the script took it away";
    EXPECT_LT(alone.lowestShare, 0.9f) << "the lone hero fought it";
    EXPECT_GT(alone.lowestShare, 0.1f) << "with health to spare";
    EXPECT_GT(merged.framesSeen, 0);
    // Here absence is the proof: the enemy was seen and then was gone while text 19 still showed.
    EXPECT_GT(merged.framesMissing, 0) << "the merged hero killed it";
}

TEST_F(Tutorial, TheSkipQuestionHoldsTheScriptWhereItStoodWhileItIsOpen) {
    start();
    const auto walkers = [&] { return scene().findComponents<game::Enemy>().size(); };
    bool asked = false;
    followTheTutorial(240, [&] {
        // Part two: the first enemy walks for five seconds while Next stays hidden.
        if (asked || scene().index() != kTutorialScene || step() != 7 || isShown("NextButton") ||
            walkers() != 1) {
            return;
        }
        asked = true;
        run("key back");
        ASSERT_TRUE(isShown("SkipTutorialWindow"));
        run("seconds 20");  // the player thinks it over, far longer than the enemy's walk
        EXPECT_FALSE(isShown("NextButton")) << "the script did not go on behind the question";
        EXPECT_EQ(walkers(), 1u);

        tapOn("skipTutorialNo");
        EXPECT_FALSE(isShown("NextButton")) << "the enemy still has its walk to finish";
        // Six seconds cover whatever is left of the five-second walk. These frames run inside the
        // callback and do not count towards the follower's own limit of 240 seconds.
        EXPECT_NE(framesUntil([&] { return isShown("NextButton"); }, 6 * 60), -1)
            << "and then the tutorial goes on";
    });
    EXPECT_TRUE(asked);
    EXPECT_EQ(scene().index(), 1) << "the tutorial ran to its end";
}

TEST_F(Tutorial, TheFirstTextShowsAtOnceInTheStoredLanguageAndNextWaitsForTheTyping) {
    start("krKR");
    const json state = dump();
    EXPECT_EQ(step(), 1);
    EXPECT_EQ(soundCount(state, "PlayBGM", "BGM"), 1);
    // The story field is compared because it holds the whole text from the start, while the label
    // shows only what has been typed so far.
    EXPECT_EQ(manager().typingEffectScript->story, translated("krKR", "0"));
    // Has to hold before the tap: with the typing already done, Next would rightly move on and the
    // check below would mean nothing.
    ASSERT_FALSE(game::TextTypingEffectTutorial::done);
    tapOn("NextButton");
    EXPECT_EQ(step(), 1) << "Next does nothing while the text is typed";
    EXPECT_EQ(soundCount(dump(), "PlayBGM", "ButtonClick"), 0) << "and makes no sound";
    waitUntilTyped();
    tapOn("NextButton");
    EXPECT_EQ(step(), 2);
    EXPECT_EQ(manager().typingEffectScript->story, translated("krKR", "1"));
    // The click follows the music volume: it is played as music.
    const json after = dump();
    EXPECT_EQ(soundCount(after, "PlayBGM", "ButtonClick"), 1);
    EXPECT_EQ(soundCount(after, "Play", "ButtonClick"), 0);
}

TEST_F(Tutorial, TheLitTileAndSummonMoveOnEvenWhileTypingAndPlaceTheHero) {
    start();
    nextUntilStep(4);
    frames(1);
    EXPECT_FALSE(isShown("NextButton"));
    EXPECT_TRUE(isShown("T1TileButton"));
    EXPECT_TRUE(isShown("Arrow"));
    // The lit tile sits over its tile as the camera shows it, the arrow over the lit tile.
    const engine::Vec2 tile = centreOf("T1TileButton");
    // Projects the tile's place in the world through the main camera to the screen pixels in which
    // centreOf answers, so the two can be compared to within a pixel.
    const engine::Vec3 node =
        engine::Camera::main(scene())->worldToScreenPoint(manager().node1->position());
    EXPECT_NEAR(tile.x, node.x, 1.0f);
    EXPECT_NEAR(tile.y, node.y, 1.0f);
    EXPECT_NEAR(centreOf("Arrow").x, tile.x, 1.0f);
    // Screen y grows downwards, so a smaller y is higher up.
    EXPECT_LT(centreOf("Arrow").y, tile.y) << "above it, pointing down";

    tapOn("T1TileButton");
    // A lit button, unlike Next, does not wait for the typing: the tile leads from step 4 to 5 and
    // the summon to 6 while the text is unfinished.
    EXPECT_EQ(step(), 5);
    EXPECT_FALSE(game::TextTypingEffectTutorial::done);
    EXPECT_TRUE(sameColour(tileColour(), manager().touchColor));
    tapOn("T1SummonButton");  // while text 4 is still typed
    EXPECT_EQ(step(), 6);
    EXPECT_EQ(heroesNamed(manager().hero1->name()), 1);
    EXPECT_EQ(manager().diamond->text(), "2");
    EXPECT_TRUE(sameColour(tileColour(), manager().defaultColor));
    EXPECT_TRUE(isShown("NextButton"));
    EXPECT_FALSE(isShown("Arrow"));
}

TEST_F(Tutorial, TheMergeLeavesOneStrongerHeroAndTheUpgradeShowsItsFixedResult) {
    start();
    nextUntilStep(4);
    frames(1);
    tapOn("T1TileButton");
    tapOn("T1SummonButton");
    nextUntilStep(7);
    frames(1);
    // The first enemy walks for five seconds of real time, whatever the time scale.
    EXPECT_FALSE(isShown("NextButton"));
    EXPECT_FALSE(isShown("Blink"));
    EXPECT_EQ(dump()["enemies"].size(), 1u);
    // Just over the five seconds of the walk, so the script has moved on and Blink shows.
    run("seconds 5.1");
    EXPECT_TRUE(isShown("Blink"));
    EXPECT_GT(soundCount(dump(), "Play", "CommonLaser"), 0) << "the hero fought, heard";
    nextUntilStep(11);
    frames(1);
    EXPECT_TRUE(isShown("T4TileButton"));
    tapOn("T4TileButton");
    tapOn("T4SummonButton");
    EXPECT_EQ(heroesNamed(manager().hero1->name()), 2);
    // The first summon left 2 and this one leaves 1, so each hero costs one diamond.
    EXPECT_EQ(manager().diamond->text(), "1");
    nextUntilStep(16);
    frames(1);
    tapOn("T5TileButton");
    tapOn("T5ClassUpgradeButton");
    frames(1);
    // The merge uses up both first heroes and puts a single one of the second kind in their place.
    EXPECT_EQ(heroesNamed(manager().hero1->name()), 0);
    EXPECT_EQ(heroesNamed(manager().hero2->name()), 1);
    nextUntilStep(22);
    frames(1);
    tapOn("T7TileButton");
    tapOn("T7InfoButton");
    EXPECT_TRUE(isShown("T7InfoWindow"));
    nextUntilStep(27);
    frames(1);
    tapOn("T8UpgradeButton");
    EXPECT_TRUE(isShown("T8UpgradeWindow"));
    nextUntilStep(30);
    frames(1);
    tapOn("T8LaserUpgradeButton");
    nextUntilStep(31);
    frames(1);
    // The battle's damage line, in both windows, and the bought level's gold gone from the
    // counters as it would be in the battle.
    const std::string line = manager().infoDamage->text();
    EXPECT_EQ(line.rfind("DAMAGE: ", 0), 0u) << line;
    EXPECT_EQ(manager().heroDamage->text(), line);
    EXPECT_EQ(manager().gold->text(), "199G");
    EXPECT_EQ(manager().laserLevel->text(), "LASER ( LV.1 )");
    // The text that tells the new damage names the same numbers, in both languages.
    const std::string levelled = line.substr(8, line.find('(') - 8);
    const std::string base = line.substr(line.find('(') + 1, line.find('+') - line.find('(') - 1);
    // The session runs in English, but the numbers are written out in both translations. A change
    // to the LASER damage therefore needs text 30 changed in each language.
    for (const char* language : {"enEN", "krKR"}) {
        EXPECT_NE(translated(language, "30").find(levelled), std::string::npos) << language;
        EXPECT_NE(translated(language, "30").find(base), std::string::npos) << language;
    }
    EXPECT_FALSE(isShown("T8UpgradeWindow"));
    EXPECT_TRUE(isShown("T7InfoWindow")) << "the information window stays open";
    nextUntilStep(35);
    // Ten idle seconds at step 35, the last text, show that the script does not leave by itself;
    // they also give the text time to finish, so the tap on Next below counts.
    run("seconds 10");
    EXPECT_EQ(scene().index(), 2) << "the last text stays until the player presses Next";
    EXPECT_EQ(manager().t->text(), translated("enEN", "34"));
    // An empty json means that no such entry is stored: TutorialDone is written only when the last
    // Next is pressed.
    EXPECT_EQ(stored(dump(), "TutorialDone"), json());
    tapOn("NextButton");
    frames(1);
    EXPECT_EQ(scene().index(), 1);
    EXPECT_EQ(stored(dump(), "TutorialDone"), intEntry(1));
}

TEST_F(Tutorial, LeftBeforeTheEndItRunsAgainAtTheNextBattleStart) {
    run("set Difficulty string Easy");
    start();
    nextUntilStep(3);
    // Goes to the battle without the last Next, so TutorialDone was never stored and the battle
    // has to send the player back.
    run("load 1");
    frames(2);
    EXPECT_EQ(scene().index(), 2) << "the battle sends a player without TutorialDone back";
}

// WCAG contrast of two opaque colours.
double contrast(engine::Vec4 a, engine::Vec4 b) {
    const auto luminance = [](engine::Vec4 c) {
        const auto channel = [](double v) {
            // Turns a channel from 0 to 1 into linear light before weighting. A grey of 0.5
            // becomes about 0.214, which against white gives 1.05 / 0.264, about 4.0, short of the
            // 4.5 asked for below.
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour always goes on top, so the order of the arguments does not matter. The
    // ratio runs from 1 for equal colours to 21 for black and white. Alpha is ignored.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_P(Tutorial, ItsWindowsSpeakTheBattlesWordsInItsOrderAndHideNothingTheyPointAt) {
    const bool english = std::string(GetParam()) == "enEN";
    start(GetParam());
    // Follows the lit buttons and Next up to the text `wanted` - 1.
    const auto walkTo = [&](int wanted) {
        // T8LaserUpgradeButton is missing because the furthest walk ends at step 30, where the
        // level must still be unbought.
        const std::vector<const char*> lit = {
            "T1TileButton",   "T1SummonButton", "T4TileButton",
            "T4SummonButton", "T5TileButton",   "T5ClassUpgradeButton",
            "T7TileButton",   "T7InfoButton",   "T8UpgradeButton"};
        // The limit only keeps a stuck tutorial from looping for ever; the ASSERT after the loop
        // reports it, and also a step that was overshot.
        for (int frame = 0; step() < wanted && frame < 240 * 60; ++frame) {
            const auto shownLit = std::find_if(lit.begin(), lit.end(),
                                               [&](const char* name) { return isShown(name); });
            if (shownLit != lit.end()) {
                tapOn(*shownLit);
            } else if (isShown("NextButton") && game::TextTypingEffectTutorial::done) {
                tapOn("NextButton");
            } else {
                frames(1);
            }
        }
        ASSERT_EQ(step(), wanted);
    };
    const auto rectOf = [&](const std::string& name) {
        return scene().find(name)->getComponent<engine::Widget>()->worldRect();
    };
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    const auto overlap = [](const engine::UiRect& a, const engine::UiRect& b) {
        return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y &&
               b.min().y < a.max().y;
    };

    walkTo(24);  // the hero information is open
    ASSERT_TRUE(isShown("T7InfoWindow"));
    // Only the word up to and including the colon is used, so the numbers passed in do not matter.
    // The tutorial's own damage lines must begin with the same word.
    const std::string battleDamage = game::UnitInfoWindow::damageLine(english, false, 1, 1, 0);
    const std::string word = battleDamage.substr(0, battleDamage.find(':') + 1);
    EXPECT_EQ(manager().infoDamage->text().rfind(word, 0), 0u) << manager().infoDamage->text();
    EXPECT_EQ(manager().heroDamage->text().rfind(word, 0), 0u) << manager().heroDamage->text();
    const engine::Camera* camera = engine::Camera::main(scene());
    ASSERT_NE(camera, nullptr);
    const engine::Vec3 hero = camera->worldToScreenPoint(manager().node1->position());
    EXPECT_FALSE(rectOf("T7InfoWindow").contains(engine::pixelToCanvas({hero.x, hero.y})))
        << "the window leaves the hero it describes in sight";

    walkTo(30);  // the LASER level is to be bought
    frames(1);
    ASSERT_TRUE(isShown("T8LaserUpgradeButton"));
    std::vector<std::pair<float, std::string>> rows;
    for (const auto& row : manager().levelLabels) {
        // World y grows upwards, so sorting by its negative puts the top row first.
        rows.emplace_back(-row.text->worldPosition().y, row.text->text());
    }
    std::sort(rows.begin(), rows.end());
    ASSERT_EQ(rows.size(), game::Upgrade::kRowOrder.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const game::WeaponClass weapon = game::Upgrade::kRowOrder[i];
        // The translation key is the weapon's prefix except for Electric, whose key is "elec".
        // Every row must read LV.0, as nothing has been bought yet.
        const std::string key =
            weapon == game::WeaponClass::Electric ? "elec" : game::Upgrade::namesOf(weapon).prefix;
        EXPECT_EQ(rows[i].second, translated(GetParam(), key) + " ( LV.0 )")
            << "row " << i << " in the battle's order";
    }
    const engine::UiRect arrow = rectOf("Arrow");
    for (const auto& object : scene().objects()) {
        if (object->activeInHierarchy() && object->name().rfind("UpgradeCost", 0) == 0) {
            EXPECT_FALSE(overlap(arrow, rectOf(object->name())))
                << "the arrow covers " << object->name();
        }
    }
    // Taken from the manager, not by what is on the screen, because the summon button's step is
    // long past.
    for (const engine::Ref<engine::Object>& lit :
         {manager().t8LaserUpgradeButton, manager().t8UpgradeButton, manager().t1SummonButton}) {
        const engine::Vec4 face = lit->getComponent<engine::Image>()->color();
        const engine::Vec4 words = lit->getComponentInChildren<engine::Text>(true)->color();
        EXPECT_GE(contrast(face, words), 4.5) << lit->name() << "'s caption on its face";
    }
}

}  // namespace
}  // namespace battle_test
