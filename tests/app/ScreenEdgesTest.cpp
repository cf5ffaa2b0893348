/*
 * Checks how anchorToScreenEdges sorts the widgets of a 720 x 1280 interface: which hold to the
 * top or bottom edge, which grow with the canvas and which stay as they are. The fixture builds a
 * bare scene with one canvas, the test fills it with typical bars, windows and full screens, and a
 * table gives the edge and growth expected of each. Positions count from the parent's centre with
 * y upwards, so the canvas reaches from -640 to 640.
 */
#include "game/scenes/ScreenEdges.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"
#include "game/state/EngineSetup.h"

namespace {

using engine::EdgeAnchor;
using engine::Vec2;

// An interface laid out for 720 x 1280 as the scene builders lay theirs out.
class ScreenEdgesTest : public ::testing::Test {
protected:
    // Members are initialised in this order, and scene is handed time, so time has to stay above
    // it.
    engine::Engine engine{game::engineDefinition()};
    engine::Time time;
    engine::Scene scene{0, "screen", time};

    engine::Widget& add(const std::string& name, engine::Object* parent, Vec2 at, Vec2 size) {
        engine::Object& object = scene.createObject(name, parent);
        engine::Widget& widget = object.addComponent<engine::Widget>();
        widget.setAnchoredPosition(at);
        widget.setSize(size);
        return widget;
    }
    engine::Widget& canvas() {
        engine::Object& root = scene.createObject("Canvas");
        root.addComponent<engine::Canvas>();
        engine::Widget& widget = root.addComponent<engine::Widget>();
        widget.setSize({720.0f, 1280.0f});
        return widget;
    }
};

TEST_F(ScreenEdgesTest, BarsKeepToTheirEdgesPanelsGrowAndWindowsStayCentred) {
    engine::Object& root = canvas().object();
    // Its upper side is at 592 + 48 = 640, exactly the top edge.
    engine::Widget& counters = add("CounterBar", &root, {0, 592}, {720, 96});
    engine::Widget& pause = add("PauseButton", &root, {310, 500}, {88, 72});
    // Gets no edge of its own, since it already moves with the bar that holds it.
    engine::Widget& onCounters = add("Gold", &counters.object(), {100, 0}, {100, 40});
    // Its lower side is at -574 - 66 = -640, exactly the bottom edge.
    engine::Widget& actions = add("ActionBar", &root, {0, -574}, {720, 132});
    engine::Widget& dialog = add("Dialog", &root, {0, 0}, {600, 360});
    // Tall enough to grow, and so does the face that nearly fills it, while the row inside keeps
    // its size and takes no edge.
    engine::Widget& tallWindow = add("QuestWindow", &root, {0, 0}, {700, 1100});
    engine::Widget& face = add("QuestFace", &tallWindow.object(), {0, 0}, {680, 1080});
    engine::Widget& row = add("QuestRow", &tallWindow.object(), {0, 450}, {680, 100});
    engine::Widget& screen = add("GameOverUI", &root, {0, 0}, {720, 1280});
    // Children of this full screen take edges themselves: Title reaches up to 550, Retry down to
    // -605.
    engine::Widget& title = add("Title", &screen.object(), {0, 500}, {600, 100});
    engine::Widget& retry = add("Retry", &screen.object(), {0, -560}, {300, 90});
    // As large as GameOverUI, yet Resume at the same height as Title must stay without an edge.
    engine::Widget& pauseScreen = add("PauseScreen", &root, {0, 0}, {720, 1280});
    engine::Widget& resume = add("Resume", &pauseScreen.object(), {0, 500}, {420, 96});
    // Lies near the top but has Bottom set beforehand; an edge already chosen must not be
    // overwritten.
    engine::Widget& given = add("Given", &root, {0, 600}, {100, 40});
    given.setEdgeAnchor(EdgeAnchor::Bottom);

    for (int pass = 0; pass < 2; ++pass) {  // a second pass changes nothing
        SCOPED_TRACE(pass);
        game::anchorToScreenEdges(scene);
        struct Expected {
            const engine::Widget& widget;
            EdgeAnchor edge;
            bool grows;
        };
        const Expected expected[] = {
            {counters, EdgeAnchor::Top, false},    {pause, EdgeAnchor::Top, false},
            {onCounters, EdgeAnchor::None, false}, {actions, EdgeAnchor::Bottom, false},
            {dialog, EdgeAnchor::None, false},     {tallWindow, EdgeAnchor::None, true},
            {face, EdgeAnchor::None, true},        {row, EdgeAnchor::None, false},
            {screen, EdgeAnchor::None, true},      {title, EdgeAnchor::Top, false},
            {retry, EdgeAnchor::Bottom, false},    {pauseScreen, EdgeAnchor::None, true},
            {resume, EdgeAnchor::None, false},     {given, EdgeAnchor::Bottom, false},
        };
        for (const Expected& e : expected) {
            SCOPED_TRACE(e.widget.object().name());
            EXPECT_EQ(e.widget.edgeAnchor(), e.edge);
            EXPECT_EQ(e.widget.growsWithCanvas(), e.grows);
        }
        EXPECT_TRUE(root.getComponent<engine::Widget>()->growsWithCanvas());
    }
}

}  // namespace
