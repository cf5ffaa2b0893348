// Selecting board nodes: the tint, the panel buttons and label, and the touch handling.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Image.h"
#include "game/state/BattleFlags.h"

namespace game::testing {
namespace {

using SelectionTest = BoardTest;

// Checks the state before any touch: one tile for each node of the standard layout, each on the
// node layer, in the plain tile colour and linked back to this board.
TEST_F(SelectionTest, StartsWithNoSelectionAndThePanelOff) {
    EXPECT_EQ(board().children.size(), BoardLayout::standard().nodes.size());
    EXPECT_EQ(board().selectedNode.get(), nullptr);
    EXPECT_FALSE(buttonsOn());
    EXPECT_EQ(label(), text("hero"));
    for (int i = 0; i < static_cast<int>(board().children.size()); ++i) {
        EXPECT_EQ(tile(i).layer(), Node::kLayer);
        EXPECT_EQ(node(i).defaultColor, kTileColor);
        EXPECT_EQ(node(i).buildManager.get(), &board());
    }
}

// Selects an empty node and an occupied one, each with and without diamonds, and checks tint,
// buttons, label and sound together.
TEST_F(SelectionTest, SelectingTintsOnlyThatNodeAndFollowsItsOccupancy) {
    putHero(6, "unit2c");
    struct Case {
        int node;
        int diamonds;
        const char* label;
        bool placeOn;  // summon (with a diamond) or retire
        bool mergeOn;  // only a hero merges
    };
    // On empty node 3 the place button follows the diamonds: on with 10, off with 0. On node 6 the
    // same button retires the hero, which costs nothing, so it stays on with 0.
    for (const Case& c :
         {Case{3, 10, "hireHero", true, false}, Case{3, 0, "hireHero", false, false},
          Case{6, 10, "retireHero", true, true}, Case{6, 0, "retireHero", true, true}}) {
        SCOPED_TRACE(c.node);
        SCOPED_TRACE(c.diamonds);
        PlayerStats::Diamond = c.diamonds;
        // Two cases in a row use the same node, and selecting a node that is already selected
        // would turn it off. Deselecting first makes each round a real selection.
        board().DeselectNode();
        // Reading the played sounds also clears them, so this drops the sound of the deselection
        // and the check below sees only the selection.
        played();
        board().SelectNode(tile(c.node));
        EXPECT_EQ(selectedIndex(), c.node);
        EXPECT_EQ(colorOf(c.node), board().touchColor);
        EXPECT_EQ(buttonsOn(), c.placeOn);
        EXPECT_EQ(mergeOn(), c.mergeOn);
        EXPECT_EQ(label(), text(c.label));
        EXPECT_EQ(played(), std::vector<std::string>{"ButtonClick"});
    }
    // The tint goes through each node's own material: the shared tile material stays as it was.
    EXPECT_EQ(tileMaterial->color(), kTileColor);
    // Node 0 is never selected here, so a tint on it would have leaked from another node.
    EXPECT_EQ(colorOf(0), kTileColor);
}

// The second call on the same node acts as a toggle: tint, buttons and label return to their
// starting state, with the low click in place of the normal one.
TEST_F(SelectionTest, SelectingTheSelectedNodeAgainDeselects) {
    board().SelectNode(tile(2));
    played();
    board().SelectNode(tile(2));
    EXPECT_EQ(board().selectedNode.get(), nullptr);
    EXPECT_EQ(colorOf(2), kTileColor);
    EXPECT_FALSE(buttonsOn());
    EXPECT_EQ(label(), text("hero"));
    EXPECT_EQ(played(), std::vector<std::string>{"ButtonClickLow"});
}

// Moves straight from an empty node to an occupied one, without a deselection in between.
TEST_F(SelectionTest, SelectingAnotherNodeMovesTheTint) {
    putHero(9, "unit0r");
    board().SelectNode(tile(1));
    played();
    board().SelectNode(tile(9));
    EXPECT_EQ(selectedIndex(), 9);
    EXPECT_EQ(colorOf(1), kTileColor);
    EXPECT_EQ(colorOf(9), board().touchColor);
    EXPECT_TRUE(buttonsOn());
    EXPECT_EQ(label(), text("retireHero"));
    // One click only: leaving node 1 on the way to node 9 adds no low click of its own.
    EXPECT_EQ(played(), std::vector<std::string>{"ButtonClick"});
}

// The low click belongs to a real deselection. With nothing selected the call leaves buttons and
// label as they were.
TEST_F(SelectionTest, DeselectingWithoutASelectionIsSilent) {
    board().DeselectNode();
    EXPECT_TRUE(played().empty());
    EXPECT_FALSE(buttonsOn());
    EXPECT_EQ(label(), text("hero"));
}

// While the flag is up, neither choosing another node nor toggling the current one has an effect,
// so the node a summon is meant for cannot change under it.
TEST_F(SelectionTest, SelectionIsFrozenWhileTheSlotMachineIsOpen) {
    board().SelectNode(tile(4));
    played();
    board().slotMachineOpen = true;
    board().SelectNode(tile(5));
    board().SelectNode(tile(4));
    EXPECT_EQ(selectedIndex(), 4);
    EXPECT_EQ(colorOf(4), board().touchColor);
    EXPECT_EQ(colorOf(5), kTileColor);
    EXPECT_TRUE(played().empty());
}

TEST_F(SelectionTest, AlterTextKnowsOnlyZeroAndOne) {
    panel().alterText(1);
    EXPECT_EQ(label(), text("hireHero"));
    // Values other than 0 and 1 leave the label alone, so it still shows the text set by the call
    // with 1.
    panel().alterText(2);
    panel().alterText(-1);
    EXPECT_EQ(label(), text("hireHero"));
    panel().alterText(0);
    EXPECT_EQ(label(), text("retireHero"));
}

// Checks both sides of the limit: one diamond is enough and zero is not.
TEST_F(SelectionTest, HasMoneyWhileThereIsADiamond) {
    PlayerStats::Diamond = 1;
    EXPECT_TRUE(board().HasMoney());
    PlayerStats::Diamond = 0;
    EXPECT_FALSE(board().HasMoney());
}

// --- touches ---------------------------------------------------------------------------------

TEST_F(SelectionTest, TapSelectsTheNodeUnderTheFinger) {
    // The selection is not cleared between taps, so each tap also has to move it from the node
    // before.
    for (int index : {0, 3, 5, 7, 12, 19}) {
        tap(index);
        EXPECT_EQ(selectedIndex(), index);
    }
    // Node 19 is still selected from the last round of the loop.
    tap(19);
    EXPECT_EQ(board().selectedNode.get(), nullptr) << "a second tap deselects";
}

// A tap counts only when the finger lifts over the node it started on. Here it goes down on node 2
// and up on node 3, which drops the selection of node 0 and leaves node 2 in temp.
TEST_F(SelectionTest, TouchEndingOnAnotherNodeDeselectsAndKeepsTemp) {
    board().SelectNode(tile(0));
    tapAt(screenOf(2), screenOf(3));
    EXPECT_EQ(board().selectedNode.get(), nullptr);
    auto& touch = *board().object().getComponent<TouchManager>();
    EXPECT_EQ(touch.temp.get(), &tile(2));

    // Begun off the board it deselects at once, but the release over node 2 selects it: temp
    // still names node 2.
    const engine::Vec2 offBoard = screenOf(0) + engine::Vec2(0.0f, 200.0f);
    // Gives the touch-down something to deselect, so that its effect can be told apart from that
    // of the release.
    board().SelectNode(tile(1));
    input.pressFinger(0, offBoard);
    // A frame has to run between press and release, so that the touch-down is handled by itself
    // and its result can be checked.
    runFrames(1);
    EXPECT_EQ(board().selectedNode.get(), nullptr) << "deselected at touch-down";
    input.releaseFinger(0, screenOf(2));
    runFrames(1);
    EXPECT_EQ(selectedIndex(), 2);
    EXPECT_EQ(touch.temp.get(), nullptr) << "a selection clears temp";
}

// The touch starts on the selected node itself but ends over none, so it counts as a deselection
// and the tint goes.
TEST_F(SelectionTest, TouchEndingOffTheBoardDeselects) {
    board().SelectNode(tile(6));
    // Released between two rows of nodes.
    tapAt(screenOf(6), (screenOf(6) + screenOf(2)) * 0.5f);
    EXPECT_EQ(board().selectedNode.get(), nullptr);
    EXPECT_EQ(colorOf(6), kTileColor);
}

// Both fingers go down in one frame and up in the next. Temp stays null, so neither of the two
// touches was taken as the start of a tap.
TEST_F(SelectionTest, TwoFingerTouchesChangeNothing) {
    board().SelectNode(tile(1));
    input.pressFinger(0, screenOf(4));
    input.pressFinger(1, screenOf(5));
    runFrames(1);
    input.releaseFinger(0, screenOf(4));
    input.releaseFinger(1, screenOf(5));
    runFrames(1);
    EXPECT_EQ(selectedIndex(), 1);
    EXPECT_EQ(board().object().getComponent<TouchManager>()->temp.get(), nullptr);
}

// Raises the two flags one at a time, so each has to block touches without the other.
TEST_F(SelectionTest, TouchesAreIgnoredWhileABoxIsOpenOrTheSlotMachineRuns) {
    board().SelectNode(tile(1));
    BattleFlags::boxIsOpen = true;
    tap(2);
    // A touch far off the board would normally deselect. With a box open even that is ignored.
    tapAt(screenOf(2) + engine::Vec2(0.0f, 900.0f), screenOf(2) + engine::Vec2(0.0f, 900.0f));
    EXPECT_EQ(selectedIndex(), 1);
    BattleFlags::boxIsOpen = false;
    board().slotMachineOpen = true;
    tap(3);
    EXPECT_EQ(selectedIndex(), 1);
    board().slotMachineOpen = false;
    // The same tap as before now works, which shows that the flag alone had held it back.
    tap(3);
    EXPECT_EQ(selectedIndex(), 3);
}

TEST_F(SelectionTest, TouchesOnTheInterfaceAreIgnored) {
    // Cover node 5 with an interface element.
    auto* image = cover->getComponent<engine::Image>();
    // The image is placed in canvas units while screenOf gives pixels, so the position has to be
    // converted to land on the node.
    image->setAnchoredPosition(engine::pixelToCanvas(screenOf(5)));
    image->setSize({200.0f, 200.0f});
    cover->setActive(true);
    // With node 1 selected, both ways of letting the touch through would show: node 5 becoming
    // selected, or node 1 being dropped.
    board().SelectNode(tile(1));
    tap(5);
    EXPECT_EQ(selectedIndex(), 1) << "neither selected nor deselected";
    cover->setActive(false);
    // Repeats the tap with the cover off to show that node 5 can be reached at this spot.
    tap(5);
    EXPECT_EQ(selectedIndex(), 5);
}

}  // namespace
}  // namespace game::testing
