// Driver touches reach the battle's buttons the way a finger in the window does: press and
// release over the same button clicks it.
#include <gtest/gtest.h>

#include <string>

#include "BattleSession.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/Widget.h"

namespace battle_test {
namespace {

// Fixture for touches that go through the real hit test, unlike "call" commands, which invoke a
// method directly.
class InterfaceTouch : public BattleSession {
protected:
    // The battle opens behind a black screen that takes every touch until it goes.
    void startAndWaitForTheScreen(const char* difficulty) {
        startBattle(difficulty);
        frames(130);
    }
};

// Taps in the very first frames, with no wait, to show that the screen and not the button receives
// the touch.
TEST_F(InterfaceTouch, TheBlackScreenAtTheStartTakesTheTouches) {
    startBattle("Easy");
    tapOn("PauseButton");
    EXPECT_EQ(dump()["GameManager"]["paused"], false);
}

TEST_F(InterfaceTouch, TappingThePauseButtonPausesAndResumeGoesOn) {
    startAndWaitForTheScreen("Easy");
    tapOn("PauseButton");
    json state = dump();
    EXPECT_EQ(state["GameManager"]["paused"], true);
    EXPECT_EQ(state["active"]["GameManager.pauseScreen"], true);
    EXPECT_EQ(state["timeScale"], 0.0);

    tapOn("resumeButton");
    state = dump();
    EXPECT_EQ(state["GameManager"]["paused"], false);
    EXPECT_EQ(state["active"]["GameManager.pauseScreen"], false);
}

TEST_F(InterfaceTouch, AButtonClicksOnlyOnTheReleaseOverIt) {
    startAndWaitForTheScreen("Easy");
    // Taken once at the start: the same point serves for the press in the first half and the
    // release in the second.
    const engine::Vec2 pause = centreOf("PauseButton");
    touch("down", pause);
    EXPECT_EQ(dump()["GameManager"]["paused"], false) << "pressing alone does nothing";
    // The finger slides to a point off the button before lifting, so press and release fall on
    // different targets and no click results.
    touch("move", {360.0f, 700.0f});
    touch("up", {360.0f, 700.0f});
    frames(1);
    EXPECT_EQ(dump()["GameManager"]["paused"], false) << "released away from the button";

    // The reverse order: a release over the button is not enough when the press began elsewhere.
    touch("down", {360.0f, 700.0f});
    touch("up", pause);
    EXPECT_EQ(dump()["GameManager"]["paused"], false) << "pressed away from the button";
}

TEST_F(InterfaceTouch, TheLanguageButtonsOnThePauseScreenSwitchTheTexts) {
    run("set Language string enEN");
    startAndWaitForTheScreen("Easy");
    tapOn("PauseButton");
    tapOn("KoreanButton");
    // The choice is checked in the stored settings, so it outlasts the pause screen.
    EXPECT_EQ(stored(dump(), "Language"), stringEntry("krKR"));
    tapOn("EnglishButton");
    EXPECT_EQ(stored(dump(), "Language"), stringEntry("enEN"));
}

// Watches the lifts of finger 0 the way the board's touch handling does.
class LiftWatcher : public engine::ComponentOf<LiftWatcher> {
public:
    static constexpr const char* kClassName = "LiftWatcher";
    // Asks at the moment of the lift whether interface lies under the finger. The answer depends
    // on when this runs in the frame: once a click has closed the window, the same point would
    // count as free board.
    void onFrame(float) override {
        const engine::Input& input = engine::Engine::current().input();
        for (int i = 0; i < input.touchCount(); ++i) {
            if (input.touch(i).phase == engine::TouchPhase::Ended) {
                liftsOverInterface.push_back(
                    engine::isPointerOverInterface(scene(), input.touch(i).position));
            }
        }
    }
    std::vector<bool> liftsOverInterface;
};

TEST(InterfaceTouchOrder, AClickThatClosesItsWindowIsNotAlsoALiftOnWhatWasBehind) {
    app::GameSession session(std::nullopt);
    constexpr int kTestScene = 99;
    LiftWatcher* watcher = nullptr;
    // The builder runs when the scene loads and fills `watcher` through the captured reference, so
    // the pointer stays null until then.
    session.engine().registerScene(kTestScene, "Window", [&watcher](engine::Scene& scene) {
        engine::Object& canvas = scene.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        engine::Object& close = scene.createObject("Close", &canvas);
        // The image gives the button its touchable area, 200 by 100 around the canvas centre,
        // which is where the finger lands.
        close.addComponent<engine::Image>().setSize({200.0f, 100.0f});
        close.addComponent<engine::Button>().onClick().add("Window.close",
                                                           [&close] { close.setActive(false); });
        watcher = &scene.createObject("Board").addComponent<LiftWatcher>();
    });
    session.engine().loadSceneNow(kTestScene);
    const engine::Vec2 centre = engine::canvasToPixel({0.0f, 0.0f});
    // Press and release get a frame each, so the watcher sees a separate Ended phase. The second
    // frame holds both the click that closes the window and the watcher's look at the lift.
    session.input().pressFinger(0, centre);
    session.runFrame(1.0 / 60.0);
    session.input().releaseFinger(0, centre);
    session.runFrame(1.0 / 60.0);
    ASSERT_NE(watcher, nullptr);
    EXPECT_FALSE(session.engine().scene().find("Close")) << "the click closed the window";
    // Exactly one entry, and true. An empty list would mean the lift was missed, and false that it
    // reached the board behind the window.
    EXPECT_EQ(watcher->liftsOverInterface, std::vector<bool>{true})
        << "the game saw the lift over the window it was meant for";
}

}  // namespace
}  // namespace battle_test
