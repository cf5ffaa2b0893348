// Driver touches reach the battle's buttons the way a finger in the window does: press and
// release over the same button clicks it.
#include <gtest/gtest.h>

#include <string>

#include "BattleSession.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Widget.h"

namespace battle_test {
namespace {

class InterfaceTouch : public BattleSession {
protected:
    // Canvas pixels of the centre of the named interface object.
    engine::Vec2 centreOf(const std::string& name) {
        engine::Object* object = scene().find(name);
        if (object == nullptr || object->getComponent<engine::Widget>() == nullptr) {
            throw std::runtime_error("no active widget named " + name);
        }
        return engine::canvasToPixel(object->getComponent<engine::Widget>()->worldPosition());
    }
    void touch(const char* phase, engine::Vec2 at) {
        run(std::string("touch ") + phase + " " + std::to_string(at.x) + " " +
            std::to_string(at.y));
    }
    // The battle opens behind a black screen that takes every touch until it goes.
    void startAndWaitForTheScreen(const char* difficulty) {
        startBattle(difficulty);
        frames(130);
    }
    void tapOn(const std::string& name) {
        const engine::Vec2 at = centreOf(name);
        touch("down", at);
        touch("up", at);
    }
};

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
    const engine::Vec2 pause = centreOf("PauseButton");
    touch("down", pause);
    EXPECT_EQ(dump()["GameManager"]["paused"], false) << "pressing alone does nothing";
    touch("move", {360.0f, 700.0f});
    touch("up", {360.0f, 700.0f});
    frames(1);
    EXPECT_EQ(dump()["GameManager"]["paused"], false) << "released away from the button";

    touch("down", {360.0f, 700.0f});
    touch("up", pause);
    EXPECT_EQ(dump()["GameManager"]["paused"], false) << "pressed away from the button";
}

TEST_F(InterfaceTouch, TheLanguageButtonsOnThePauseScreenSwitchTheTexts) {
    run("set Language string enEN");
    startAndWaitForTheScreen("Easy");
    tapOn("PauseButton");
    tapOn("KoreanButton");
    EXPECT_EQ(stored(dump(), "Language"), stringEntry("krKR"));
    tapOn("EnglishButton");
    EXPECT_EQ(stored(dump(), "Language"), stringEntry("enEN"));
}

}  // namespace
}  // namespace battle_test
