/*
 * Drives touches and typed text through the event system frame by frame and checks which buttons
 * are clicked, which field has focus and when an edit ends. A touch is queued on the input object,
 * and running a frame then hands it to the event system, which finds what lies under the finger. A
 * button is clicked when the same finger is pressed and released on it. A tap on a field gives it
 * focus, typed text goes there, and a tap elsewhere ends the edit and reports the text. Click and
 * edit callbacks write to two logs that the tests compare.
 */
#include "engine/ui/UiEventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A canvas with two buttons side by side and an input field below them. Each frame feeds the
// queued touches through Input and then the event system, as the game session does.
class UiEventSystemTest : public ::testing::Test {
protected:
    UiTestScene ui;
    Input input;
    UiEventSystem events;
    Object& root = ui.canvas();
    Image& leftImage = ui.widget<Image>("Left", root, {-100.0f, 0.0f}, {160.0f, 80.0f});
    Button& left = leftImage.object().addComponent<Button>();
    Image& rightImage = ui.widget<Image>("Right", root, {100.0f, 0.0f}, {160.0f, 80.0f});
    Button& right = rightImage.object().addComponent<Button>();
    Image& fieldImage = ui.widget<Image>("Field", root, {0.0f, -200.0f}, {400.0f, 80.0f});
    InputField& field = fieldImage.object().addComponent<InputField>();
    std::vector<std::string> clicks;
    std::vector<std::string> edits;

    // Touches are given in pixels, while the widgets are laid out in canvas units. The left
    // button's centre (-100, 0) is pixel (260, 640), and the empty spot (0, 400) is pixel (360,
    // 240).
    const Vec2 onLeft = canvasToPixel({-100.0f, 0.0f});
    const Vec2 onRight = canvasToPixel({100.0f, 0.0f});
    const Vec2 onField = canvasToPixel({0.0f, -200.0f});
    const Vec2 onNothing = canvasToPixel({0.0f, 400.0f});

    void SetUp() override {
        left.onClick().add("Test.left", [this] { clicks.push_back("left"); });
        right.onClick().add("Test.right", [this] { clicks.push_back("right"); });
        field.onEndEdit().add("Test.edit",
                              [this](const std::string& text) { edits.push_back(text); });
    }

    // The order matters: beginFrame takes up the touches queued since the last frame, and
    // processFrame then acts on them.
    void frame() {
        input.beginFrame();
        events.processFrame(ui.scene(), input);
    }
    // This helper, like the two after it, queues one touch and runs one frame. Tests that need
    // several touches in the same frame call the input object directly and then run the frame
    // themselves.
    void down(Vec2 at, int finger = 0) {
        input.pressFinger(finger, at);
        frame();
    }
    void move(Vec2 at, int finger = 0) {
        input.moveFinger(finger, at);
        frame();
    }
    void up(Vec2 at, int finger = 0) {
        input.releaseFinger(finger, at);
        frame();
    }
    void tap(Vec2 at) {
        down(at);
        up(at);
    }
};

TEST_F(UiEventSystemTest, ReleaseOverThePressedButtonClicksItOnce) {
    down(onLeft);
    EXPECT_TRUE(clicks.empty()) << "a press alone clicks nothing";
    EXPECT_TRUE(events.isPressed(left));
    EXPECT_FALSE(events.isPressed(right));
    up(onLeft);
    EXPECT_EQ(clicks, std::vector<std::string>{"left"});
    EXPECT_FALSE(events.isPressed(left));
    frame();
    EXPECT_EQ(clicks.size(), 1u) << "the finger is gone; no second click";
}

TEST_F(UiEventSystemTest, APressAndReleaseBetweenTwoFramesStillClicks) {
    // Both events are queued before a frame runs, so the finger is already up when the system
    // first looks. The check follows two frames: the click may arrive in either, but only once.
    input.pressFinger(0, onRight);
    input.releaseFinger(0, onRight);
    frame();
    frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"right"});
}

TEST_F(UiEventSystemTest, ReleasingAwayFromThePressedButtonClicksNothing) {
    struct Case {
        const char* name;
        Vec2 pressAt;
        Vec2 releaseAt;
    };
    const Case cases[] = {
        {"pressed left, released on right", onLeft, onRight},
        {"pressed left, released on nothing", onLeft, onNothing},
        {"pressed on nothing, released on left", onNothing, onLeft},
        {"pressed on the field, released on left", onField, onLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        down(c.pressAt);
        up(c.releaseAt);
        // The extra frame would bring out a click that arrives late. The cases share one event
        // system, so a press left over from one of them could also spoil the next.
        frame();
        EXPECT_TRUE(clicks.empty());
    }
}

TEST_F(UiEventSystemTest, ThePressedLookFollowsTheFingerOffAndBackOn) {
    down(onLeft);
    // Leaving the button clears its pressed look but does not end the press, so coming back
    // restores it and the release still clicks.
    move(onNothing);
    EXPECT_FALSE(events.isPressed(left));
    // Ten units right and five pixels down is still well inside the 160 by 80 button, so the
    // finger need not return to the exact spot it pressed.
    move(onLeft + Vec2(10.0f, 5.0f));
    EXPECT_TRUE(events.isPressed(left));
    up(onLeft);
    EXPECT_EQ(clicks, std::vector<std::string>{"left"}) << "back over the button before release";
}

TEST_F(UiEventSystemTest, ACancelledTouchClicksNothing) {
    down(onLeft);
    // A cancelled finger was last seen on the button, yet this must not count as a release there.
    input.cancelFinger(0);
    frame();
    EXPECT_FALSE(events.isPressed(left));
    frame();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiEventSystemTest, ButtonsThatDoNotRespondAreNeitherArmedNorClicked) {
    left.setInteractable(false);
    down(onLeft);
    EXPECT_FALSE(events.isPressed(left));
    up(onLeft);
    EXPECT_TRUE(clicks.empty());

    // The button's own flag is restored, so the group on the canvas is all that can refuse the
    // next tap.
    left.setInteractable(true);
    CanvasGroup& group = root.addComponent<CanvasGroup>();
    group.setInteractable(false);
    tap(onLeft);
    EXPECT_TRUE(clicks.empty()) << "a group that is not interactable locks its buttons";
}

TEST_F(UiEventSystemTest, AWidgetDrawnOverTheButtonTakesTheTouch) {
    // Created last under the same canvas, the cover is drawn on top. It spans x from -250 to 50
    // and hides the left button completely.
    Image& cover = ui.widget<Image>("Cover", root, {-100.0f, 0.0f}, {300.0f, 300.0f});
    tap(onLeft);
    EXPECT_TRUE(clicks.empty());

    cover.setRaycastTarget(false);
    tap(onLeft);
    EXPECT_EQ(clicks, std::vector<std::string>{"left"});

    // The image takes touches again here, so only its group can let the next tap through.
    cover.setRaycastTarget(true);
    cover.object().addComponent<CanvasGroup>().setBlocksRaycasts(false);
    tap(onLeft);
    EXPECT_EQ(clicks.size(), 2u) << "a group that lets touches through uncovers the button";
}

TEST_F(UiEventSystemTest, ALabelOnTheButtonPressesTheButton) {
    // The caption is a child of the button's object and lies over its centre, so the touch lands
    // on the caption and the button is found by going up from there.
    Text& caption = ui.widget<Text>("Caption", leftImage.object(), {0.0f, 0.0f}, {150.0f, 60.0f});
    caption.setText("OK");
    tap(onLeft);
    EXPECT_EQ(clicks, std::vector<std::string>{"left"});
}

TEST_F(UiEventSystemTest, AButtonThatGoesAwayBeforeTheReleaseIsNotClicked) {
    down(onLeft);
    // The button disappears between press and release. The click must be dropped, and so must the
    // record of the press, or it would outlive the touch.
    left.object().setActive(false);
    up(onLeft);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(events.hasPresses());
}

TEST_F(UiEventSystemTest, EachFingerClicksTheButtonItPressed) {
    down(onLeft, 0);
    down(onRight, 1);
    EXPECT_TRUE(events.isPressed(left));
    EXPECT_TRUE(events.isPressed(right));
    // The fingers lift in the opposite order to their presses, and the log follows the releases.
    // Each press is tied to its own finger, so the two do not mix.
    up(onRight, 1);
    up(onLeft, 0);
    EXPECT_EQ(clicks, (std::vector<std::string>{"right", "left"}));
}

TEST_F(UiEventSystemTest, AClickThatHidesAnotherButtonDropsThatButtonsClickInTheSameFrame) {
    left.onClick().add("Test.hideRight", [this] { right.object().setActive(false); });
    down(onLeft, 0);
    down(onRight, 1);
    // Both releases go into one frame. The left click runs first and hides the right button, so
    // whether a button can be clicked has to be decided just before its own click, not once for
    // the whole frame.
    input.releaseFinger(0, onLeft);
    input.releaseFinger(1, onRight);
    frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"left"});
}

TEST_F(UiEventSystemTest, AClickThatThrowsIsLoggedAndTheFrameGoesOn) {
    // Removing the callback bound in SetUp leaves the throwing one alone, so "right" is the only
    // entry the log can get.
    left.onClick().clear();
    left.onClick().add("Test.fail", [] { throw std::runtime_error("broken"); });
    down(onLeft, 0);
    down(onRight, 1);
    input.releaseFinger(0, onLeft);
    input.releaseFinger(1, onRight);
    // The exception must stay inside the left button's click; if it ended the frame, the right
    // button's release would be lost.
    EXPECT_NO_THROW(frame());
    EXPECT_EQ(clicks, std::vector<std::string>{"right"});
}

TEST_F(UiEventSystemTest, ATapOnTheFieldFocusesItAndTypingFillsIt) {
    Text& shown = ui.widget<Text>("Shown", fieldImage.object(), {0.0f, 0.0f}, {380.0f, 60.0f});
    field.setTextComponent(&shown);
    EXPECT_FALSE(events.wantsTextInput());
    tap(onField);
    ASSERT_EQ(events.focusedField(), &field);
    EXPECT_TRUE(events.wantsTextInput());

    events.setComposition("\xEA\xB9\x80");  // 김 still being composed
    EXPECT_EQ(field.text(), "") << "a composition is not part of the text yet";
    // Committing text adds it to the field and also clears the composition, so the syllable does
    // not appear twice.
    events.typeText("\xEA\xB9\x80");
    EXPECT_EQ(events.composition(), "");
    events.typeText("A");
    EXPECT_EQ(field.text(),
              "\xEA\xB9\x80"
              "A");
    EXPECT_EQ(shown.text(), field.text());
    // The first erase takes off "A", the second all three bytes of the syllable, and a third on
    // the empty field changes nothing.
    events.eraseBackward();
    events.eraseBackward();
    EXPECT_EQ(field.text(), "");
    events.eraseBackward();
    EXPECT_EQ(field.text(), "");
}

TEST_F(UiEventSystemTest, TypingKeepsTheCharacterLimit) {
    field.setCharacterLimit(3);
    tap(onField);
    // Typed text is held to the same limit as submitted text, counted in characters: three
    // syllables, or nine bytes, remain of twelve.
    events.typeText("\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4\xEB\xA7\x90");  // four Korean syllables
    EXPECT_EQ(field.text(), "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4");
}

TEST_F(UiEventSystemTest, ATapElsewhereEndsTheEditWithTheTextTyped) {
    tap(onField);
    events.typeText("Kim");
    tap(onField);
    EXPECT_TRUE(edits.empty()) << "tapping the field being edited keeps editing";
    tap(onNothing);
    EXPECT_EQ(edits, std::vector<std::string>{"Kim"});
    EXPECT_EQ(events.focusedField(), nullptr);
    events.typeText("x");
    EXPECT_EQ(field.text(), "Kim") << "no field takes text after the edit";
}

TEST_F(UiEventSystemTest, ATapOnAButtonEndsTheEditBeforeTheClick) {
    // This callback runs after the one from SetUp and logs how many edits have been reported so
    // far. "sees 1" shows that the edit ended before the click; the other order would give "sees
    // 0".
    left.onClick().add("Test.readField",
                       [this] { clicks.push_back("sees " + std::to_string(edits.size())); });
    tap(onField);
    events.typeText("Lee");
    tap(onLeft);
    EXPECT_EQ(edits, std::vector<std::string>{"Lee"});
    EXPECT_EQ(clicks, (std::vector<std::string>{"left", "sees 1"}));
}

TEST_F(UiEventSystemTest, AFieldPressedButReleasedElsewhereIsNotFocused) {
    down(onField);
    // Focus, like a click, needs the press and the release on the same target.
    up(onNothing);
    EXPECT_EQ(events.focusedField(), nullptr);
}

TEST_F(UiEventSystemTest, AFieldThatStopsRespondingLosesFocusWithoutAnEdit) {
    tap(onField);
    field.setInteractable(false);
    // Focus is dropped while a frame is processed, so one has to run after the field is switched
    // off. Unlike a tap elsewhere, this reports no edit.
    frame();
    EXPECT_EQ(events.focusedField(), nullptr);
    EXPECT_TRUE(edits.empty());
    tap(onField);
    EXPECT_EQ(events.focusedField(), nullptr) << "a field that does not respond takes no focus";
}

TEST(WithoutLastCharacter, TakesOffOneWholeCharacter) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"", ""},
        {"abc", "ab"},
        {"a\xC3\xA9", "a"},                            // é, two bytes
        {"\xEA\xB9\x80\xEB\xAF\xBC", "\xEA\xB9\x80"},  // 김민 -> 김
        {"x\xF0\x9F\x8E\xB2", "x"},                    // a four-byte emoji
        {"ab\x80", "ab"},                              // a stray continuation byte goes alone
        {"a\xEA\xB9", "a\xEA"},                        // a cut sequence goes a byte at a time
    };
    for (const Case& c : cases) {
        // PrintToString writes unprintable bytes as escapes, which keeps a failure message
        // readable for broken UTF-8.
        EXPECT_EQ(withoutLastCharacter(c.text), c.expected)
            << "for " << testing::PrintToString(c.text);
    }
}

}  // namespace
}  // namespace engine
