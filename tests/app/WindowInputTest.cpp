/*
 * Feeds handmade SDL events to app::WindowInput and checks what comes out in engine::Input and the
 * interface's event system. Fingers and the back key are read frame by frame, so a test sends its
 * events, calls beginFrame() and only then looks. Requests to the main loop, such as fullscreen,
 * focus loss and quitting, are read from the window input itself and need no frame. The second
 * fixture puts the focus on a text field, which then gets the keyboard before the game does.
 */
#include "app/WindowInput.h"

#include "app/PlayerInput.h"

#include <gtest/gtest.h>

#include <cstring>

#include "../engine/ui/UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiEventSystem.h"
#include "game/state/EngineSetup.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

// A window of 1000 x 1280 points: the canvas in the middle, 140-point bars on both sides.
class WindowInputTest : public ::testing::Test {
protected:
    // The order of these members matters: the player input is built on the input and the
    // interface, and the window input on the player input, so each must be declared after what it
    // refers to.
    engine::Input input;
    engine::UiEventSystem interface;
    app::PlayerInput player{input, interface};
    app::WindowInput window{player};
    app::WindowSize size{1000, 1280};
    // The 720-wide canvas fits the height of 1280 at scale 1, which leaves (1000 - 720) / 2 = 140
    // points on each side. The positions expected in the tests follow from this.
    app::Letterbox box =
        app::Letterbox::fit(1000, 1280, engine::CanvasSpace(game::engineDefinition().canvas));

    void send(const SDL_Event& event) { window.handle(event, box, size); }
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        // SDL_Event is a union: motion and button events keep their coordinates in different
        // members, so the type decides which one to fill.
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.x = x;
            event.button.y = y;
            event.button.button = button;
        }
        send(event);
    }
    // SDL gives finger positions as fractions of the window, not in points: an x of 0.5 is 500
    // points here, or 360 on the canvas.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        send(event);
    }
    void key(SDL_Keycode code, Uint8 repeat = 0, Uint16 modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = code;
        event.key.keysym.mod = modifiers;
        event.key.repeat = repeat;
        send(event);
    }
};

TEST_F(WindowInputTest, F11AndAltEnterAskForFullscreenOncePerPress) {
    struct Case {
        SDL_Keycode code;
        Uint8 repeat;
        Uint16 modifiers;
        bool toggles;
    };
    // Either Alt key works with either Enter key, but Enter alone does nothing. A repeated F11 is
    // ignored as well, so holding the key does not flip the window back and forth.
    const Case cases[] = {
        {SDLK_F11, 0, KMOD_NONE, true},      {SDLK_RETURN, 0, KMOD_LALT, true},
        {SDLK_KP_ENTER, 0, KMOD_RALT, true}, {SDLK_RETURN, 0, KMOD_NONE, false},
        {SDLK_F11, 1, KMOD_NONE, false},     {SDLK_F10, 0, KMOD_NONE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(SDL_GetKeyName(c.code)) + " repeat " + std::to_string(c.repeat) +
                     " mod " + std::to_string(c.modifiers));
        key(c.code, c.repeat, c.modifiers);
        EXPECT_EQ(window.takeFullscreenToggle(), c.toggles);
        // Taking the request clears it, so one press switches the mode once.
        EXPECT_FALSE(window.takeFullscreenToggle()) << "taken once";
        EXPECT_FALSE(input.backKeyDown());
    }
}

TEST_F(WindowInputTest, LosingTheFocusIsReportedOnce) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    send(event);
    // Gaining the focus goes through the same kind of event and must not be mistaken for losing
    // it.
    EXPECT_FALSE(window.takeFocusLoss());
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(event);
    EXPECT_TRUE(window.takeFocusLoss());
    EXPECT_FALSE(window.takeFocusLoss());
}

TEST_F(WindowInputTest, TheLeftMouseButtonIsFingerZeroOnTheCanvas) {
    mouse(SDL_MOUSEBUTTONDOWN, 500, 640);
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 0);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    // 500 points less the bar of 140 gives 360.
    EXPECT_FLOAT_EQ(input.touch(0).position.x, 360.0f);
    EXPECT_FLOAT_EQ(input.touch(0).position.y, 640.0f);

    mouse(SDL_MOUSEMOTION, 520, 600);
    input.beginFrame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(input.touch(0).deltaPosition.x, 20.0f);

    mouse(SDL_MOUSEBUTTONUP, 520, 600);
    input.beginFrame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
}

TEST_F(WindowInputTest, AClickInTheBarsDoesNothing) {
    mouse(SDL_MOUSEBUTTONDOWN, 60, 640);
    // The press fell in the left bar and started no finger, so its release over the canvas has
    // nothing to end.
    mouse(SDL_MOUSEBUTTONUP, 500, 640);
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
    // The canvas ends at 140 + 720 = 860, so 900 lies in the right bar.
    mouse(SDL_MOUSEBUTTONDOWN, 900, 10);
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(WindowInputTest, OtherMouseButtonsAndMouseEventsMadeFromTouchesAreIgnored) {
    mouse(SDL_MOUSEBUTTONDOWN, 500, 640, SDL_BUTTON_RIGHT);
    SDL_Event fromTouch{};
    fromTouch.type = SDL_MOUSEBUTTONDOWN;
    // SDL also makes mouse events out of touches and marks them with this id. Taking them as well
    // would count one touch as two fingers.
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    fromTouch.button.button = SDL_BUTTON_LEFT;
    fromTouch.button.x = 500;
    fromTouch.button.y = 640;
    send(fromTouch);
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(WindowInputTest, ADragIntoTheBarsKeepsTheFingerOnTheEdge) {
    mouse(SDL_MOUSEBUTTONDOWN, 500, 640);
    input.beginFrame();
    mouse(SDL_MOUSEMOTION, 20, 640);
    input.beginFrame();
    // 20 - 140 is -120, held at the left edge, 0. The release below, at 990 - 140 = 850, is held
    // at the right edge, 720. A bar stops only a press that begins in it.
    EXPECT_FLOAT_EQ(input.touch(0).position.x, 0.0f);
    mouse(SDL_MOUSEBUTTONUP, 990, 640);
    input.beginFrame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(input.touch(0).position.x, 720.0f);
}

TEST_F(WindowInputTest, TouchesAreFingersFromTheLowestFreeId) {
    // SDL's ids can be any number; the game sees small ones, here 0 for 71 and 1 for 72.
    finger(SDL_FINGERDOWN, 71, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 72, 0.2f, 0.25f);
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, 0);
    EXPECT_FLOAT_EQ(input.touch(0).position.x, 360.0f);
    EXPECT_EQ(input.touch(1).fingerId, 1);
    EXPECT_FLOAT_EQ(input.touch(1).position.x, 60.0f);  // 200 points in, minus the 140-point bar
    EXPECT_FLOAT_EQ(input.touch(1).position.y, 320.0f);

    finger(SDL_FINGERUP, 71, 0.5f, 0.5f);
    // Two frames are needed: the first still reports the finger as ended, and only the second
    // drops it and frees its id.
    input.beginFrame();
    input.beginFrame();
    finger(SDL_FINGERDOWN, 73, 0.5f, 0.5f);
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    // The new finger joins the end of the list although it takes the lower id, so index and id
    // differ here.
    EXPECT_EQ(input.touch(1).fingerId, 0) << "id 0 was free again";

    finger(SDL_FINGERDOWN, 74, 0.01f, 0.5f);  // in the bar
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 2);
}

TEST_F(WindowInputTest, LosingFocusCancelsEveryFinger) {
    mouse(SDL_MOUSEBUTTONDOWN, 500, 640);
    finger(SDL_FINGERDOWN, 5, 0.4f, 0.4f);
    input.beginFrame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(focus);
    input.beginFrame();
    // The cancelled mouse press and touch are still listed for this one frame, so the game can see
    // them end.
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Canceled);
    mouse(SDL_MOUSEBUTTONUP, 500, 640);  // the release of a cancelled press means nothing
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(WindowInputTest, EscapeIsTheBackKeyOncePerPress) {
    key(SDLK_ESCAPE);
    input.beginFrame();
    EXPECT_TRUE(input.backKeyDown());
    key(SDLK_ESCAPE, 1);  // held down: the key repeats
    input.beginFrame();
    EXPECT_FALSE(input.backKeyDown());
    // The key SDL reports for the back button on Android; it acts just as Escape does.
    key(SDLK_AC_BACK);
    input.beginFrame();
    EXPECT_TRUE(input.backKeyDown());
}

TEST_F(WindowInputTest, QuitAsksTheLoopToEnd) {
    EXPECT_FALSE(window.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    send(quit);
    EXPECT_TRUE(window.quitRequested());
}

// With a field being edited, the keyboard types into it instead.
class WindowTypingTest : public WindowInputTest {
protected:
    engine::UiTestScene ui;
    engine::Object& root = ui.canvas();
    // The scene owns the field and this is only a reference, so the scene must be declared first.
    engine::InputField& field = ui.widget("Field", root, {0.0f, 0.0f}, {300.0f, 60.0f})
                                    .object()
                                    .addComponent<engine::InputField>();
    // Gets one entry each time an edit ends, which lets the tests count endings as well as read
    // the text.
    std::vector<std::string> edits;

    void SetUp() override {
        field.onEndEdit().add("Test.edit",
                              [this](const std::string& text) { edits.push_back(text); });
        interface.focus(&field);
    }
    void text(Uint32 type, const char* utf8) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_TEXTINPUT) {
            std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
        } else {
            std::strncpy(event.edit.text, utf8, sizeof event.edit.text - 1);
        }
        send(event);
    }
};

TEST_F(WindowTypingTest, TextCompositionAndBackspaceGoToTheField) {
    text(SDL_TEXTEDITING, "\xE3\x84\xB1");  // the first jamo of a syllable
    EXPECT_EQ(interface.composition(), "\xE3\x84\xB1");
    key(SDLK_BACKSPACE);
    EXPECT_EQ(field.text(), "") << "backspace inside a composition belongs to the input method";
    text(SDL_TEXTINPUT, "\xEA\xB0\x80");  // 가 committed
    text(SDL_TEXTINPUT, "b");
    // The literal is split because a hex escape takes in every hex digit that follows: "\x80b"
    // would be read as one escape.
    EXPECT_EQ(field.text(),
              "\xEA\xB0\x80"
              "b");
    key(SDLK_BACKSPACE);
    // Backspace removed the "b" alone and left the syllable's three bytes whole.
    EXPECT_EQ(field.text(), "\xEA\xB0\x80");
}

TEST_F(WindowTypingTest, EnterEndsTheEdit) {
    text(SDL_TEXTINPUT, "Kim");
    key(SDLK_RETURN);
    EXPECT_EQ(edits, std::vector<std::string>{"Kim"});
    EXPECT_FALSE(interface.wantsTextInput());
}

TEST_F(WindowTypingTest, EscapeClosesTheKeyboardBeforeItIsTheBackKey) {
    key(SDLK_ESCAPE);
    input.beginFrame();
    // The field uses up the first Escape to end its edit, so the game sees no back key until the
    // second press.
    EXPECT_FALSE(input.backKeyDown());
    EXPECT_EQ(edits.size(), 1u);
    key(SDLK_ESCAPE);
    input.beginFrame();
    EXPECT_TRUE(input.backKeyDown());
}

TEST_F(WindowTypingTest, WithoutAFieldTextIsDropped) {
    // With no field in focus the text has nowhere to go, and it must not reach the field that had
    // the focus before.
    interface.focus(nullptr);
    text(SDL_TEXTINPUT, "x");
    EXPECT_EQ(field.text(), "");
}

}  // namespace
