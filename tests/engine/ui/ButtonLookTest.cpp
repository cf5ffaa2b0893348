/*
 * Checks which colour and inset a button gets in each state, and how that state is chosen. The
 * first three tests call buttonLook directly over a fixed set of colours, both for the face and
 * for a part on it such as a caption, and compare results through the luminance and saturation
 * helpers. The last test puts one button in a scene, drives it with a finger and reads
 * buttonStateOf after each change. Its steps build on one another, so their order matters.
 */
#include "engine/ui/ButtonLook.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {
namespace {

// The weights add up to 1, so a grey has its own channel value as luminance and white has 1. Alpha
// plays no part, which is why the tests check it separately.
float luminance(Vec4 c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}
// The spread between the strongest and weakest channel, not a ratio: 0 for any grey, 0.78 - 0.24 =
// 0.54 for the blue.
float saturation(Vec4 c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

// The colours the game's buttons and captions come in: blue, orange, red, a dark panel's grey
// and white text.
constexpr Vec4 kColours[] = {{0.24f, 0.42f, 0.78f, 1.0f}, {0.86f, 0.52f, 0.16f, 1.0f},
                             {0.75f, 0.22f, 0.22f, 1.0f}, {0.17f, 0.2f, 0.29f, 1.0f},
                             {0.97f, 0.97f, 0.97f, 1.0f}, {0.24f, 0.42f, 0.78f, 0.5f}};

TEST(ButtonLook, AnOffButtonIsGreyerAndDarkerButNoMoreSeeThrough) {
    for (const Vec4 colour : kColours) {
        for (const bool face : {true, false}) {
            SCOPED_TRACE(testing::Message() << colour.r << "," << colour.g << "," << colour.b << ","
                                            << colour.a << (face ? " face" : " part"));
            const ButtonLook off = buttonLook(ButtonState::Off, colour, face);
            // For the blue, luminance is about 0.408, so the off colour must stay below about
            // 0.285. The comparison is strict, so pure black could not join kColours: 0 is not
            // below 0.
            EXPECT_LT(luminance(off.color), luminance(colour) * 0.7f);
            // The small allowance is for float rounding; the near-white entry has saturation 0 and
            // so leaves no other room.
            EXPECT_LE(saturation(off.color), saturation(colour) * 0.3f + 1e-6f);
            EXPECT_EQ(off.color.a, colour.a) << "the board must not show through";
            EXPECT_EQ(off.inset, 0.0f);
        }
    }
}

TEST(ButtonLook, OnlyAPressedFaceSinksInAndChangesShade) {
    for (const Vec4 colour : kColours) {
        const ButtonLook live = buttonLook(ButtonState::Live, colour, true);
        EXPECT_EQ(live.color, colour);
        EXPECT_EQ(live.inset, 0.0f);
        const ButtonLook pressed = buttonLook(ButtonState::Pressed, colour, true);
        EXPECT_NE(pressed.color, colour);
        EXPECT_GT(pressed.inset, 0.0f);
        EXPECT_EQ(pressed.color.a, colour.a);
        const ButtonLook caption = buttonLook(ButtonState::Pressed, colour, false);
        EXPECT_EQ(caption.color, colour) << "a caption keeps its colour on a pressed face";
    }
}

TEST(ButtonLook, ALitFaceBreathesTowardsWhiteAndBackWhileItsCaptionStays) {
    for (const Vec4 colour : kColours) {
        SCOPED_TRACE(testing::Message() << colour.r << "," << colour.g << "," << colour.b);
        EXPECT_EQ(buttonLook(ButtonState::Lit, colour, true, 0.0).color, colour)
            << "the pulse starts from the button's own colour";
        float lightest = luminance(colour);
        // Steps past 1.4, the time at which the colour is back at its start, so the samples cover
        // the whole rise and fall.
        for (double t = 0.0; t < 1.5; t += 0.05) {
            const ButtonLook lit = buttonLook(ButtonState::Lit, colour, true, t);
            EXPECT_GE(luminance(lit.color), luminance(colour) - 1e-6f);
            EXPECT_EQ(lit.color.a, colour.a);
            EXPECT_EQ(lit.inset, 0.0f) << "lit is not pressed";
            lightest = std::max(lightest, luminance(lit.color));
            EXPECT_EQ(buttonLook(ButtonState::Lit, colour, false, t).color, colour);
        }
        // A near-white face has too little room to brighten: from 0.97 to 1 is just 0.03, less
        // than the 0.05 asked for.
        if (luminance(colour) < 0.9f) {
            EXPECT_GT(lightest, luminance(colour) + 0.05f) << "the pulse shows";
        }
        EXPECT_NEAR(luminance(buttonLook(ButtonState::Lit, colour, true, 1.4).color),
                    luminance(colour), 1e-4f)
            << "and comes back";
    }
}

TEST(ButtonLook, TheStateFollowsWhatATapWouldDo) {
    UiTestScene ui;
    Object& root = ui.canvas();
    Image& face = ui.widget<Image>("Merge", root, {0.0f, 0.0f}, {200.0f, 100.0f});
    Button& button = face.object().addComponent<Button>();
    Input input;
    UiEventSystem events;
    EXPECT_EQ(buttonStateOf(button, events), ButtonState::Live);

    // Canvas point (0, 0) is the middle of the button. The press goes in before beginFrame, and
    // processFrame then hands it to the events object that buttonStateOf asks.
    input.pressFinger(0, canvasToPixel({0.0f, 0.0f}));
    input.beginFrame();
    events.processFrame(ui.scene(), input);
    EXPECT_EQ(buttonStateOf(button, events), ButtonState::Pressed);

    button.setLit(true);
    EXPECT_EQ(buttonStateOf(button, events), ButtonState::Pressed) << "a press wins over lit";
    // The finger is still down here, so this sets off against pressed and lit at once.
    button.setInteractable(false);
    EXPECT_EQ(buttonStateOf(button, events), ButtonState::Off) << "off wins over a finger on it";
    button.setInteractable(true);
    // Lit was set during the press and never cleared, so it shows once the finger is up and the
    // button is on again.
    input.releaseFinger(0, canvasToPixel({0.0f, 0.0f}));
    input.beginFrame();
    events.processFrame(ui.scene(), input);
    EXPECT_EQ(buttonStateOf(button, events), ButtonState::Lit);
    button.setInteractable(false);
    EXPECT_EQ(buttonStateOf(button, events), ButtonState::Off) << "an off button is never lit";
    button.setInteractable(true);
    // The button itself stays interactable; the group sits on its parent, so the lock has to be
    // found by looking up the tree.
    root.addComponent<CanvasGroup>().setInteractable(false);
    EXPECT_EQ(buttonStateOf(button, events), ButtonState::Off) << "a locked group switches it off";
}

}  // namespace
}  // namespace engine
