/*
 * Checks which widget is drawn on top and which one gets a touch while modal dialogs open, close
 * or hide. The fixture builds one canvas and starts its scene; a test opens dialogs by activating
 * their objects. A simulated tap then goes through the input and the event system to the button
 * handlers, which write their names into one shared list, so the list shows who received the tap.
 * Other checks ask the hit test and the draw order directly, without a tap.
 */
#include "engine/ui/ModalWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiHitTest.h"

namespace engine {
namespace {

// A screen with a button of its own and two modal dialogs that overlap it, each with a button.
// The dialog built first is "Upgrade", the one built later "Retire", so by scene order alone
// Retire would always be drawn over Upgrade.
class ModalWindowTest : public ::testing::Test {
protected:
    // Members are built in this order: ui sets up the canvas space and the scene that the widgets
    // below are created in, and each button needs its face or window to exist first.
    UiTestScene ui;
    Input input;
    UiEventSystem events;
    Object& root = ui.canvas("Windows", 10);
    Image& screenButtonFace = ui.widget<Image>("ScreenButton", root, {0, -500}, {300, 100});
    Button& screenButton = screenButtonFace.object().addComponent<Button>();
    Image& upgrade = ui.widget<Image>("Upgrade", root, {0, 0}, {600, 600});
    Button& upgradeButton = buttonIn(upgrade, "UpgradeButton");
    Image& retire = ui.widget<Image>("Retire", root, {0, 0}, {400, 300});
    Button& retireButton = buttonIn(retire, "RetireButton");
    std::vector<std::string> clicks;

    // The screen button spans y -550 to -450, while Upgrade reaches only from -300 to 300, so this
    // point lies outside the dialog's own rectangle.
    const Vec2 onScreenButton = canvasToPixel({0, -500});
    const Vec2 onDialogButtons = canvasToPixel({0, 0});

    Button& buttonIn(Image& window, const std::string& name) {
        window.object().addComponent<ModalWindow>();
        Image& face = ui.widget<Image>(name, window.object(), {0, 0}, {200, 80});
        Button& button = face.object().addComponent<Button>();
        // Closed only once its button is in place; a test opens it with setActive(true).
        window.object().setActive(false);
        return button;
    }

    void SetUp() override {
        screenButton.onClick().add("Test.screen", [this] { clicks.push_back("screen"); });
        upgradeButton.onClick().add("Test.upgrade", [this] { clicks.push_back("upgrade"); });
        retireButton.onClick().add("Test.retire", [this] { clicks.push_back("retire"); });
        ui.scene().begin();
    }

    void tap(Vec2 at) {
        // Press and release each get a frame of their own, so the event system sees the finger go
        // down in one call and up in the next.
        input.pressFinger(0, at);
        input.beginFrame();
        events.processFrame(ui.scene(), input);
        input.releaseFinger(0, at);
        input.beginFrame();
        events.processFrame(ui.scene(), input);
    }
    std::vector<std::string> tapped(Vec2 at) {
        clicks.clear();
        tap(at);
        return clicks;
    }
    using Names = std::vector<std::string>;
};

TEST_F(ModalWindowTest, WithNoDialogOpenTouchesReachTheScreen) {
    EXPECT_EQ(topModalWindow(ui.scene()), nullptr);
    EXPECT_EQ(tapped(onScreenButton), Names{"screen"});
    EXPECT_FALSE(isPointerOverInterface(ui.scene(), canvasToPixel({0, 400})));
}

TEST_F(ModalWindowTest, AnOpenDialogMakesEverythingOutsideItInert) {
    upgrade.object().setActive(true);
    EXPECT_EQ(tapped(onScreenButton), Names{}) << "the screen's button lies under the dialog";
    // 600 is inside the canvas, whose half height is 640, but above the dialog's top edge at 300.
    EXPECT_TRUE(isPointerOverInterface(ui.scene(), canvasToPixel({0, 600})))
        << "a touch on empty screen goes to the dialog, not past the interface";
    EXPECT_EQ(topmostAt(ui.scene(), onScreenButton).widget, &upgrade);
    EXPECT_EQ(tapped(onDialogButtons), Names{"upgrade"});

    upgrade.object().setActive(false);
    EXPECT_EQ(tapped(onScreenButton), Names{"screen"}) << "closing it frees the screen again";
}

TEST_F(ModalWindowTest, TheDialogOpenedLastComesOnTopWhateverTheSceneOrder) {
    retire.object().setActive(true);
    upgrade.object().setActive(true);  // opened from the retire dialog, built before it
    EXPECT_EQ(topModalWindow(ui.scene()), upgrade.object().getComponent<ModalWindow>());
    const std::vector<Widget*> order = widgetsInDrawOrder(ui.scene());
    // The five are the screen button, Retire, its button, Upgrade and its button; plain scene
    // order would put Upgrade at 1 and Retire at 3.
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order.front(), &screenButtonFace);
    EXPECT_EQ(order[1], &retire);
    EXPECT_EQ(order[3], &upgrade) << "the later dialog and its button are drawn last";
    EXPECT_EQ(widgetsUnderModal(order, topModalWindow(ui.scene())), 3u);
    EXPECT_EQ(tapped(onDialogButtons), Names{"upgrade"});

    upgrade.object().setActive(false);
    EXPECT_EQ(tapped(onDialogButtons), Names{"retire"}) << "the one below takes over";
    EXPECT_EQ(tapped(onScreenButton), Names{});

    upgrade.object().setActive(true);  // opened again: on top again
    EXPECT_EQ(tapped(onDialogButtons), Names{"upgrade"});
}

TEST_F(ModalWindowTest, ADialogThatIsNotShownTakesNoTouches) {
    struct Case {
        const char* label;
        void (*hide)(Image& window);
    };
    const Case cases[] = {
        {"slidOffTheCanvas",
         [](Image& w) {
             // The window is 600 wide, so centred at 900 its left edge is at 600, past the canvas
             // edge at 360.
             w.setAnchoredPosition({900, 0});
         }},
        {"fadedOutWholly", [](Image& w) { w.object().addComponent<CanvasGroup>().setAlpha(0.0f); }},
        {"closed", [](Image& w) { w.object().setActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new scene per case keeps one way of hiding from carrying over to the next. Its canvas
        // has the fixture's size, so onScreenButton still points at the button below.
        UiTestScene fresh;
        Object& canvas = fresh.canvas();
        Image& below = fresh.widget<Image>("Below", canvas, {0, -500}, {300, 100});
        Button& button = below.object().addComponent<Button>();
        int pressed = 0;
        button.onClick().add("Test.below", [&pressed] { ++pressed; });
        Image& window = fresh.widget<Image>("Window", canvas, {0, 0}, {600, 600});
        window.object().addComponent<ModalWindow>();
        fresh.scene().begin();
        c.hide(window);
        EXPECT_EQ(topModalWindow(fresh.scene()), nullptr);
        EXPECT_EQ(topmostAt(fresh.scene(), onScreenButton).button, &button);
    }
}

TEST_F(ModalWindowTest, AHigherCanvasStillDrawsAndTakesTouchesOverADialog) {
    upgrade.object().setActive(true);
    // Sort order 30 against the dialogs' 10. The banner sits where the screen button does, a point
    // the open dialog would otherwise claim.
    Object& overlay = ui.canvas("Overlay", 30);
    Image& bannerFace = ui.widget<Image>("Banner", overlay, {0, -500}, {300, 100});
    Button& banner = bannerFace.object().addComponent<Button>();
    banner.onClick().add("Test.banner", [this] { clicks.push_back("banner"); });
    EXPECT_EQ(tapped(onScreenButton), Names{"banner"});
}

}  // namespace
}  // namespace engine
