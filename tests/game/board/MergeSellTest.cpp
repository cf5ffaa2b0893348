// Merging equal heroes into the next tier, and selling heroes.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/core/Random.h"
#include "game/state/BattleFlags.h"

namespace game::testing {
namespace {

// Drives merging and selling through the node actions and checks heroes, money, sounds and alerts.
// Heroes are placed directly and a tile is selected; the action is then called on node 0, yet it
// works on the selected node. Hero names carry an index and a tier letter, so "unit3c" merges into
// an "r" hero, then "s", then "l". Before acting, tests drain the sounds and, where needed, clear
// the alert flag, because a showing alert blocks the next one.
class MergeSellTest : public BoardTest {
protected:
    void upgrade() { node(0).Upgrade(); }
    // The index a merge draws when the clock reads `millisecond`.
    static int mergeIndexAt(int millisecond) {
        // Repeats the merge's draw with a separate generator seeded by the same clock reading,
        // which lets a test predict the random hero.
        engine::Random random;
        random.setSeed(millisecond);
        return random.range(0, 6);
    }
    bool removedAtEndOfFrame(engine::Object* hero) {
        // The reference turns false once the object is destroyed, so it can be tested after the
        // frame when the raw pointer no longer can.
        const engine::Ref<engine::Object> ref(hero);
        runFrames(1);
        return !ref;
    }
};

TEST_F(MergeSellTest, TwoEqualHeroesBecomeOneOfTheNextTierOnTheSelectedNode) {
    struct Case {
        const char* pair;
        HeroTier next;
    };
    const Case cases[] = {
        {"unit3c", HeroTier::Rare}, {"unit5r", HeroTier::Super}, {"unit0s", HeroTier::Legendary}};
    int millisecond = 700;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pair);
        // Each case gets its own clock reading, 701 to 703, which fixes the seed and so the hero
        // drawn.
        clock->set(++millisecond);
        putHero(4, c.pair);
        putHero(11, c.pair);
        // Both old heroes are remembered before the merge, because afterwards the nodes no longer
        // refer to them.
        engine::Object* selectedHero = node(11).unit.get();
        engine::Object* partnerHero = node(4).unit.get();
        board().SelectNode(tile(11));
        played();
        AlertText::AlertTextBool = false;

        upgrade();
        EXPECT_EQ(unitName(11), heroName(mergeIndexAt(millisecond), c.next));
        // The height is written out as a number, so a change to the height used by merging shows
        // up here.
        EXPECT_EQ(node(11).unit->position(), tile(11).position() + engine::Vec3(0.0f, 0.45f, 0.0f));
        EXPECT_FALSE(node(4).unit);
        EXPECT_EQ(played(), std::vector<std::string>{"UpgradeClass"});
        EXPECT_EQ(alerts(), std::vector<std::string>{text("heroUpgradeComplete")});
        // This reference has to be taken before the next line runs a frame, since that frame
        // destroys the partner and leaves partnerHero dangling.
        const engine::Ref<engine::Object> partner(partnerHero);
        EXPECT_TRUE(removedAtEndOfFrame(selectedHero));
        EXPECT_FALSE(partner);
        board().DeselectNode();
        node(11).unit.reset();
    }
}

TEST_F(MergeSellTest, ThePartnerIsTheFirstEqualHeroInBoardOrder) {
    struct Case {
        int selected;
        int others[2];
        int partner;
    };
    // The lowest board index wins, not the order of placing: in the last case 12 is filled before
    // 6, yet 6 is the partner. In the second case the selected node 1 comes first on the board but
    // must not pair with itself.
    const Case cases[] = {{9, {2, 15}, 2}, {1, {4, 7}, 4}, {10, {12, 6}, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        for (int i = 0; i < 20; ++i) {
            node(i).unit.reset();
        }
        putHero(c.selected, "unit2c");
        putHero(c.others[0], "unit2c");
        putHero(c.others[1], "unit2c");
        board().SelectNode(tile(c.selected));
        AlertText::AlertTextBool = false;
        // The call performs the merge as well as reporting it, so the checks below look at the
        // board after the change.
        EXPECT_TRUE(node(0).CheckSameUnit(tile(c.selected)));
        // Picks the equal hero that was not the expected partner; it must remain untouched.
        const int third = c.others[0] == c.partner ? c.others[1] : c.others[0];
        EXPECT_FALSE(node(c.partner).unit);
        EXPECT_EQ(unitName(third), "unit2c");
        EXPECT_EQ(unitName(c.selected).back(), 'r');
        board().DeselectNode();
    }
}

TEST_F(MergeSellTest, WithoutAnEqualHeroNothingMerges) {
    struct Case {
        const char* selected;
        const char* other;  // nullptr: no other hero
    };
    // A match needs the same index and the same tier; a lone hero, or one with only half the name
    // in common, does not merge.
    const Case cases[] = {
        {"unit3c", "unit3r"},  // equal index, different tiers
        {"unit3c", "unit4c"}, {"unit0l", nullptr}, {"unit0l", "unit1l"}, {"unit2s", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        putHero(8, c.selected);
        if (c.other != nullptr) {
            putHero(14, c.other);
        }
        board().SelectNode(tile(8));
        played();
        AlertText::AlertTextBool = false;
        upgrade();
        EXPECT_EQ(unitName(8), c.selected);
        EXPECT_EQ(unitName(14), c.other != nullptr ? c.other : "none");
        EXPECT_EQ(alerts(), std::vector<std::string>{text("atLeastTwoHeroes")});
        EXPECT_TRUE(played().empty());
        board().DeselectNode();
        // Emptying node 14 keeps this case's hero from acting as a partner in the next, which
        // matters for cases that place no second hero.
        node(14).unit.reset();
    }
}

TEST_F(MergeSellTest, LegendaryPairsRefuseAndBothStay) {
    putHero(3, "unit0l");
    putHero(16, "unit0l");
    board().SelectNode(tile(16));
    played();
    // The pair matches, but there is no tier above Legendary, so the refusal differs from the one
    // for two unlike Legendary heroes.
    upgrade();
    EXPECT_EQ(unitName(3), "unit0l");
    EXPECT_EQ(unitName(16), "unit0l");
    // The "atLeastTwoHeroes" that follows is dropped: the banner already shows an alert.
    EXPECT_EQ(alerts(), std::vector<std::string>{text("upgradeError")});
    EXPECT_TRUE(played().empty());
}

TEST_F(MergeSellTest, UpgradeOnAnEmptyNodeDoesNothing) {
    putHero(5, "unit1c");
    putHero(6, "unit1c");
    // Two equal heroes stand elsewhere on purpose: the empty selected node must not set off a
    // merge between them.
    board().SelectNode(tile(2));
    played();
    upgrade();
    EXPECT_TRUE(alerts().empty());
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(unitName(5), "unit1c");
    EXPECT_EQ(unitName(6), "unit1c");
}

TEST_F(MergeSellTest, TheQuestHeroMergesLikeADrawnSuperHero) {
    engine::Object& special = scene().createTemplate("ChosenIceHero");
    board().SpecialUnit = special;
    // The index decides the placed hero's name: 1 gives "unit1s", so it pairs with an ordinary
    // "unit1s" despite coming from its own template.
    board().specialUnitIndex = 1;
    board().SelectNode(tile(0));
    node(0).BuildUnit();
    ASSERT_EQ(unitName(0), "unit1s");
    putHero(17, "unit1s");
    board().DeselectNode();
    board().SelectNode(tile(17));
    upgrade();
    EXPECT_EQ(unitName(17).back(), 'l');
    EXPECT_FALSE(node(0).unit);
}

TEST_F(MergeSellTest, SellingPaysOneHundredWhateverTheTier) {
    for (const char* hero : {"unit0c", "unit1r", "unit2s", "unit5l"}) {
        SCOPED_TRACE(hero);
        putHero(12, hero);
        board().SelectNode(tile(12));
        // On an occupied node BuildUnit opens the sell window instead of summoning, which is how
        // each sale begins.
        node(0).BuildUnit();
        ASSERT_TRUE(sellWindow->activeSelf());
        played();
        AlertText::AlertTextBool = false;
        // Money carries over from one pass to the next, so the gain is measured from the current
        // amount, not from zero.
        const int money = PlayerStats::Money;
        engine::Object* sold = node(12).unit.get();

        node(0).SellUnit();
        EXPECT_EQ(PlayerStats::Money, money + 100);
        EXPECT_FALSE(node(12).unit);
        EXPECT_FALSE(sellWindow->activeSelf());
        EXPECT_EQ(label(), text("hireHero"));
        EXPECT_EQ(played(), std::vector<std::string>{"DiamondToGold"});
        EXPECT_EQ(alerts(), std::vector<std::string>{"HERO RETIRED +100G "});
        // The node is emptied at once, but the sold hero's object lasts until the frame ends.
        EXPECT_TRUE(removedAtEndOfFrame(sold));
        board().DeselectNode();
    }
    // The emptied node takes a summon again.
    BattleFlags::skipSlotMachine = true;
    board().SelectNode(tile(12));
    node(0).BuildUnit();
    EXPECT_TRUE(node(12).unit);
}

TEST_F(MergeSellTest, SellingAnEmptyNodeLeavesTheWindowOpen) {
    board().SelectNode(tile(3));
    // The window is opened by hand, since an empty node offers no sale. It staying open shows that
    // SellUnit stops before any of its effects.
    sellWindow->setActive(true);
    played();
    node(0).SellUnit();
    EXPECT_TRUE(sellWindow->activeSelf());
    EXPECT_EQ(PlayerStats::Money, 0);
    EXPECT_TRUE(played().empty());
    EXPECT_TRUE(alerts().empty());
}

TEST_F(MergeSellTest, RefusingTheSaleChangesNothingElse) {
    putHero(9, "unit4r");
    board().SelectNode(tile(9));
    node(0).BuildUnit();
    ASSERT_TRUE(sellWindow->activeSelf());
    played();
    node(0).CancelSell();
    EXPECT_FALSE(sellWindow->activeSelf());
    EXPECT_EQ(unitName(9), "unit4r");
    EXPECT_EQ(PlayerStats::Money, 0);
    // The label still offers retirement, because the hero remains on the selected node.
    EXPECT_EQ(label(), text("retireHero"));
    EXPECT_TRUE(played().empty());
    EXPECT_TRUE(alerts().empty());
}

}  // namespace
}  // namespace game::testing
