// Summoning a hero: the draw, the slot machine, the placement and its timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "BoardFixture.h"
#include "engine/core/Random.h"
#include "game/board/SummonDraw.h"
#include "game/state/BattleFlags.h"

namespace game::testing {
namespace {

// The draw a summon makes when the clock reads `millisecond`: the tier value, then the index.
struct ExpectedDraw {
    HeroTier tier;
    int index;
};
// Repeats the draw apart from the board, so a test can work out which hero to expect from the
// clock value and the shares.
ExpectedDraw drawAt(int millisecond, TierShares shares) {
    engine::Random random;
    random.setSeed(millisecond);
    // The tier value has to be drawn before the index. Each call advances the generator, so
    // swapping the two would give another hero for the same seed.
    const int c = random.range(1, 1001);
    const int index = random.range(0, 6);
    return {chooseTier(c, shares), index};
}

// Adds to the board fixture what summon tests need: forced tiers, a press of the build button and
// waits counted in frames.
class SummonTest : public BoardTest {
protected:
    // Sets the shares on the board itself, so they hold for later presses until they are set
    // again.
    void setShares(TierShares shares) {
        board().commonProbabililty = shares.common;
        board().rareProbabililty = shares.rare;
        board().superProbability = shares.super;
    }
    // Shares under which every draw gives `tier`.
    static TierShares onlyTier(HeroTier tier) {
        // A share of 1000 covers the whole scale. Legendary has no share of its own but takes what
        // the other three leave, so it is forced by setting all of them to 0.
        switch (tier) {
            case HeroTier::Common:
                return {1000, 0, 0};
            case HeroTier::Rare:
                return {0, 1000, 0};
            case HeroTier::Super:
                return {0, 0, 1000};
            case HeroTier::Legendary:
                break;
        }
        return {0, 0, 0};
    }
    // The press goes through node 0 whichever node is selected. The hero lands on the selected
    // node, while the tier text stays on node 0.
    void press() { node(0).BuildUnit(); }
    // Runs one frame at a time and returns how many it took until the condition held. The
    // condition is checked after each frame, so one that already holds gives 1, and reaching the
    // limit gives -1.
    int framesUntil(const std::function<bool()>& done, int limit = 1000) {
        for (int frame = 1; frame <= limit; ++frame) {
            runFrames(1);
            if (done()) {
                return frame;
            }
        }
        return -1;
    }
    static int count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

// Follows one summon of each tier from the press through the spin, the closing of the window and
// the placement to the unlocking of the board. Frame counts assume 60 frames a second, so 2.5 s is
// 150 frames.
TEST_F(SummonTest, EachTierPlacesItsHeroAfterItsSlotMachine) {
    struct Case {
        HeroTier tier;
        int placedAfterFrames;        // 2.5, 3.0, 3.5, 4.0 s
        // 0.3 s is 18 frames, so for a common hero 150 - 18 = 132.
        int windowClosedAfterFrames;  // 0.3 s earlier
        // Steps that follow the twelve of the spin, each with one more SlotSound.
        int revealSteps;
        std::vector<std::string> placementSounds;  // a super or legendary hero lands with a burst
    };
    const Case cases[] = {
        {HeroTier::Common, 150, 132, 1, {"SpawnSound"}},
        {HeroTier::Rare, 180, 162, 2, {"SpawnSound"}},
        {HeroTier::Super, 210, 192, 3, {"SummonBurst", "SpawnSound"}},
        {HeroTier::Legendary, 240, 222, 4, {"SummonBurst", "SpawnSound"}},
    };
    int millisecond = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(tierInfo(c.tier).slotWord);
        // Gives each tier a node of its own, 2 to 5, because the heroes of earlier rounds stay on
        // the board.
        const int target = static_cast<int>(tierInfo(c.tier).tier) + 2;
        // The clock value seeds the draw. Moving it on by one gives each round a seed of its own,
        // and the same number goes to drawAt below.
        clock->set(++millisecond);
        setShares(onlyTier(c.tier));
        // The round before leaves its target selected with a hero on it.
        board().DeselectNode();
        board().SelectNode(tile(target));
        played();
        const int diamonds = PlayerStats::Diamond;

        press();
        EXPECT_EQ(PlayerStats::Diamond, diamonds - 1);
        EXPECT_EQ(node(0).classText, tierInfo(c.tier).classText)
            << "kept on the node that got the press";
        EXPECT_EQ(slot().input, tierInfo(c.tier).slotWord);
        EXPECT_TRUE(board().slotMachineOpen);
        EXPECT_TRUE(slotWindow->activeSelf());
        EXPECT_FALSE(buttonsOn());
        EXPECT_EQ(label(), text("retireHero"));

        const int closed = framesUntil([&] { return !slotWindow->activeSelf(); });
        EXPECT_EQ(closed, c.windowClosedAfterFrames);
        EXPECT_EQ(slot().txt->text(), text(tierInfo(c.tier).slotWord)) << "stops on the drawn word";
        EXPECT_EQ(engine::Color(slot().txt->color()),
                  SlotMachine::wordColor(tierInfo(c.tier).slotWord));
        const std::vector<std::string> spinSounds = played();
        // The spin shows four words three times, which makes 12 sounds, and the reveal adds its
        // own: a rare hero gives 12 + 2 = 14.
        EXPECT_EQ(count(spinSounds, "SlotSound"), 12 + c.revealSteps);
        EXPECT_EQ(count(spinSounds, "SlotLegendary"), c.tier == HeroTier::Legendary ? 1 : 0);
        EXPECT_EQ(count(spinSounds, "SummonFanfare"), c.tier == HeroTier::Legendary ? 1 : 0);
        // The window closes first and the hero comes later, so the node must still be empty here.
        EXPECT_FALSE(node(target).unit);

        const int placed = framesUntil([&] { return static_cast<bool>(node(target).unit); });
        // The second wait starts where the first one ended, so the two are added: for a rare hero
        // 162 + 18 = 180.
        EXPECT_EQ(closed + placed, c.placedAfterFrames);
        // The shares already force the tier, so what this really tests is the index of the hero.
        const ExpectedDraw draw = drawAt(millisecond, board().shares());
        EXPECT_EQ(unitName(target), heroName(draw.index, c.tier));
        EXPECT_EQ(node(target).unit->position(),
                  tile(target).position() + engine::Vec3(0.0f, 0.45f, 0.0f));
        EXPECT_EQ(played(), c.placementSounds);
        EXPECT_TRUE(board().slotMachineOpen) << "still frozen for 0.1 s";
        EXPECT_FALSE(buttonsOn());

        // 0.1 s at 60 frames a second. The buttons come back together with the unlocking.
        EXPECT_EQ(framesUntil([&] { return !board().slotMachineOpen; }), 6);
        EXPECT_TRUE(buttonsOn());
        EXPECT_EQ(selectedIndex(), target);
    }
}

TEST_F(SummonTest, SpinShowsTheFourWordsInTheirColoursThreeTimes) {
    setShares(onlyTier(HeroTier::Legendary));
    board().SelectNode(tile(1));
    press();
    const char* words[] = {"common", "rare", "super", "legendary"};
    // Each word stays for 6 frames, or 0.1 s. The check comes before the frames are run, so the
    // first word has to be there as soon as the press returns.
    for (int step = 0; step < 12; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(slot().txt->text(), text(words[step % 4]));
        EXPECT_EQ(engine::Color(slot().txt->color()), SlotMachine::wordColor(words[step % 4]));
        runFrames(6);
    }
    // Each word in the colour its tier's heroes wear: grey, blue, purple, gold.
    EXPECT_EQ(SlotMachine::wordColor("common"), tierColor(HeroTier::Common));
    EXPECT_EQ(SlotMachine::wordColor("rare"), tierColor(HeroTier::Rare));
    EXPECT_EQ(SlotMachine::wordColor("super"), tierColor(HeroTier::Super));
    EXPECT_EQ(SlotMachine::wordColor("legendary"), tierColor(HeroTier::Legendary));
    // A word that names no tier falls back to white.
    EXPECT_EQ(SlotMachine::wordColor("jackpot"), engine::Color::white());
}

// The waits run on scaled game time. A rare hero needs 180 frames at normal speed, so 90 at double
// speed, and the 6 frames until the unlocking become 3.
TEST_F(SummonTest, DoubleSpeedHalvesAndPauseHaltsTheWaits) {
    setShares(onlyTier(HeroTier::Rare));
    board().SelectNode(tile(2));
    engine.setTimeScale(2.0f);
    press();
    EXPECT_EQ(framesUntil([&] { return static_cast<bool>(node(2).unit); }), 90);
    EXPECT_EQ(framesUntil([&] { return !board().slotMachineOpen; }), 3);

    board().SelectNode(tile(3));
    engine.setTimeScale(1.0f);
    press();
    runFrames(60);
    engine.setTimeScale(0.0f);
    // Far more frames than the whole wait, yet none of them count while the time scale is 0.
    runFrames(600);
    EXPECT_TRUE(slotWindow->activeSelf());
    EXPECT_FALSE(node(3).unit);
    engine.setTimeScale(1.0f);
    // 60 of the 180 frames ran before the pause, which leaves 120.
    EXPECT_EQ(framesUntil([&] { return static_cast<bool>(node(3).unit); }), 120);
}

// No frame runs between the press and the checks, so the draw, the placement and the sound all
// have to happen inside the call.
TEST_F(SummonTest, SkipModePlacesWithinThePress) {
    BattleFlags::skipSlotMachine = true;
    clock->set(321);
    board().SelectNode(tile(4));
    played();
    press();
    const ExpectedDraw draw = drawAt(321, board().shares());
    EXPECT_EQ(unitName(4), heroName(draw.index, draw.tier));
    EXPECT_EQ(label(), text("retireHero"));
    EXPECT_FALSE(slotWindow->activeSelf());
    EXPECT_FALSE(board().slotMachineOpen);
    EXPECT_EQ(played(), std::vector<std::string>{"SpawnSound"});
    EXPECT_FALSE(buttonsOn());
    // Skipping the slot machine does not skip the last 0.1 s: the buttons still return only after
    // 6 frames.
    EXPECT_EQ(framesUntil([&] { return buttonsOn(); }), 6);
}

// The first summon spends the last diamond, and the second is then tried on another empty node
// with none left.
TEST_F(SummonTest, WithoutDiamondsThePressDoesNothing) {
    PlayerStats::Diamond = 1;
    board().SelectNode(tile(5));
    BattleFlags::skipSlotMachine = true;
    press();
    EXPECT_EQ(PlayerStats::Diamond, 0);
    EXPECT_TRUE(node(5).unit);
    // Lets the short wait after the first summon run out, so that it cannot change the buttons
    // during the second part.
    runFrames(10);

    board().SelectNode(tile(6));
    played();
    // Remembered to show that a refused press does not write a new tier text either.
    const std::string classText = node(0).classText;
    press();
    EXPECT_EQ(PlayerStats::Diamond, 0);
    EXPECT_FALSE(node(6).unit);
    EXPECT_EQ(label(), text("hireHero"));
    EXPECT_FALSE(buttonsOn()) << "with no diamond the summon reads as off";
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(node(0).classText, classText);
    EXPECT_FALSE(slotWindow->activeSelf());
}

// The clock reading alone decides the draw: two summons on different nodes at the same reading
// must give the same hero, and the one that drawAt predicts.
TEST_F(SummonTest, TheSameMillisecondDrawsTheSameHero) {
    BattleFlags::skipSlotMachine = true;
    // Seven readings with two summons each need 14 diamonds, more than the ten a test starts with.
    PlayerStats::Diamond = 100;
    // These add up to 950, which leaves 50 of the 1000 for legendary.
    setShares({600, 250, 100});  // every tier likely enough to show up
    for (int millisecond : {0, 1, 2, 57, 500, 998, 999}) {
        clock->set(millisecond);
        std::string first;
        for (int target : {8, 13}) {
            board().DeselectNode();
            board().SelectNode(tile(target));
            press();
            if (first.empty()) {
                first = unitName(target);
            } else {
                EXPECT_EQ(unitName(target), first) << "millisecond " << millisecond;
            }
            const ExpectedDraw draw = drawAt(millisecond, board().shares());
            EXPECT_EQ(unitName(target), heroName(draw.index, draw.tier))
                << "millisecond " << millisecond;
            // Nodes 8 and 13 are used again for the next reading. A hero left there would turn the
            // press into a sale.
            node(target).unit.reset();
            runFrames(6);
        }
    }
}

// The same button sells when the node is occupied. The press only opens the confirmation: the hero
// stays, no diamond is spent and no sound plays.
TEST_F(SummonTest, PressOnAnOccupiedNodeOpensTheSellConfirmation) {
    putHero(7, "unit1c");
    board().SelectNode(tile(7));
    played();
    press();
    EXPECT_TRUE(sellWindow->activeSelf());
    EXPECT_EQ(PlayerStats::Diamond, 10);
    EXPECT_EQ(unitName(7), "unit1c");
    EXPECT_FALSE(slotWindow->activeSelf());
    EXPECT_TRUE(played().empty());
}

// A waiting special hero takes the place of the drawn one and is used up by it. It still costs a
// diamond but is placed within the press, without the slot machine.
TEST_F(SummonTest, SpecialHeroReplacesTheDrawOnce) {
    engine::Object& special = scene().createTemplate("ChosenFireHero");
    board().SpecialUnit = special;
    board().specialUnitIndex = 4;
    // Forcing rare keeps the two sources apart: a drawn hero would have a name ending in r, while
    // the special one is unit4s.
    setShares(onlyTier(HeroTier::Rare));
    board().SelectNode(tile(10));
    played();
    press();
    EXPECT_EQ(unitName(10), "unit4s");
    EXPECT_FALSE(board().SpecialUnit);
    EXPECT_EQ(PlayerStats::Diamond, 9);
    EXPECT_EQ(node(0).classText, "RARE") << "the draw is still written";
    EXPECT_EQ(slot().input, "rare");
    EXPECT_FALSE(slotWindow->activeSelf());
    EXPECT_FALSE(board().slotMachineOpen);
    EXPECT_TRUE(buttonsOn());
    EXPECT_EQ(label(), text("retireHero"));
    // Longer than the slowest placement of 240 frames, so a spin or sound started by mistake would
    // have shown up by now.
    runFrames(300);
    EXPECT_TRUE(played().empty()) << "no SpawnSound, no slot machine";

    // The next summon draws again.
    board().SelectNode(tile(11));
    press();
    EXPECT_TRUE(slotWindow->activeSelf());
}

// The hero lists are checked before the diamond is spent or the window opens, so a press that
// throws leaves the board ready for another try.
TEST_F(SummonTest, MissingTemplatesAreReportedBeforeAnythingChanges) {
    board().SelectNode(tile(1));
    // Removes the last of the six templates, index 5, which is the one the message must name.
    board().spawnPrefabsSuper.pop_back();
    try {
        press();
        ADD_FAILURE() << "a summon with a short super list went ahead";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("super hero list lacks template 5"),
                  std::string::npos)
            << error.what();
    }
    board().spawnPrefabsCommon.clear();
    EXPECT_THROW(press(), std::runtime_error);
    EXPECT_EQ(PlayerStats::Diamond, 10);
    EXPECT_TRUE(buttonsOn());
    EXPECT_FALSE(slotWindow->activeSelf());
}

}  // namespace
}  // namespace game::testing
