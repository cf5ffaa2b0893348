/*
 * Asks which widget lies under a screen point and which button or input field a tap there would
 * reach. Widgets are ranked by draw order: canvas sort order comes first, then creation order
 * among the siblings used here. The topmost widget that accepts touches wins, and the search for a
 * button goes up from it through its parents. Widgets that are inactive, outside a canvas, not
 * raycast targets or under a group that lets touches through are passed over.
 */
#include "engine/ui/UiHitTest.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Two overlapping widgets: `back` is created first, `front` later, so `front` is on top where
// they overlap (canvas x in [0, 50]).
class UiHitTestTest : public ::testing::Test {
protected:
    UiTestScene ui;
    Object& root = ui.canvas();
    Image& back = ui.widget<Image>("Back", root, {0.0f, 0.0f}, {100.0f, 100.0f});
    Image& front = ui.widget<Image>("Front", root, {50.0f, 0.0f}, {100.0f, 100.0f});

    // The back image spans x from -50 to 50 and the front one from 0 to 100. So x = 25 lies in
    // both, x = -40 only in the back one, and the last point in neither.
    Vec2 overlap = canvasToPixel({25.0f, 0.0f});
    Vec2 backOnly = canvasToPixel({-40.0f, 0.0f});
    Vec2 nowhere = canvasToPixel({-300.0f, 500.0f});

    Widget* hitAt(Vec2 pixel) { return topmostAt(ui.scene(), pixel).widget; }
};

TEST_F(UiHitTestTest, PicksTheWidgetDrawnOnTop) {
    EXPECT_EQ(hitAt(overlap), &front);
    EXPECT_EQ(hitAt(backOnly), &back);
    EXPECT_EQ(hitAt(nowhere), nullptr);
    EXPECT_TRUE(isPointerOverInterface(ui.scene(), overlap));
    EXPECT_FALSE(isPointerOverInterface(ui.scene(), nowhere));
}

TEST_F(UiHitTestTest, PixelsCountFromTheTopLeft) {
    // Pixel (10, 10) is canvas point (-350, 630), inside this image's range of -360 to -320 by 600
    // to 640. The two misses mirror that point vertically and horizontally, so a wrong sign on
    // either axis would show.
    Image& corner = ui.widget<Image>("TopLeft", root, {-340.0f, 620.0f}, {40.0f, 40.0f});
    EXPECT_EQ(hitAt({10.0f, 10.0f}), &corner);
    EXPECT_EQ(hitAt({10.0f, 1270.0f}), nullptr);
    EXPECT_EQ(hitAt({710.0f, 10.0f}), nullptr);
}

TEST_F(UiHitTestTest, AHigherCanvasSortOrderDrawsOverLaterWidgets) {
    root.getComponent<Canvas>()->setSortOrder(5);
    Object& lower = ui.canvas("Lower", 1);
    // Created last and placed over the shared point, this image would win by creation order, but
    // its canvas has sort order 1 against 5.
    Image& late = ui.widget<Image>("Late", lower, {25.0f, 0.0f}, {10.0f, 10.0f});
    EXPECT_EQ(hitAt(overlap), &front);

    lower.getComponent<Canvas>()->setSortOrder(9);
    EXPECT_EQ(hitAt(overlap), &late);

    // The list runs from bottom to top, so the widget that wins a touch comes last. It covers the
    // widgets of both canvases.
    const std::vector<Widget*> order = widgetsInDrawOrder(ui.scene());
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], &back);
    EXPECT_EQ(order[1], &front);
    EXPECT_EQ(order[2], &late);
}

TEST_F(UiHitTestTest, TouchesFallThroughWidgetsThatTakeNone) {
    struct Case {
        const char* label;
        void (*hideFront)(Image& front);
    };
    const Case cases[] = {
        {"inactive", [](Image& f) { f.object().setActive(false); }},
        {"inactiveParent",
         [](Image& f) {
             // Put the front widget under a panel and switch the panel off.
             Object& panel = f.scene().createObject("Panel", f.object().parent());
             // The panel was created under the front image's own parent, so the image stays on the
             // same canvas and only the inactive panel can hide it.
             f.object().setParent(&panel);
             panel.setActive(false);
         }},
        {"notARaycastTarget", [](Image& f) { f.setRaycastTarget(false); }},
        {"groupLetsTouchesThrough",
         [](Image& f) { f.object().addComponent<CanvasGroup>().setBlocksRaycasts(false); }},
        {"noCanvas", [](Image& f) { f.object().setParent(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The changes are not undone, so each case starts with a new scene. The point from the
        // fixture still fits because it is a plain pixel position and the layout is the same.
        UiTestScene fresh;
        Object& canvas = fresh.canvas();
        Image& b = fresh.widget<Image>("Back", canvas, {0.0f, 0.0f}, {100.0f, 100.0f});
        Image& f = fresh.widget<Image>("Front", canvas, {50.0f, 0.0f}, {100.0f, 100.0f});
        c.hideFront(f);
        EXPECT_EQ(topmostAt(fresh.scene(), overlap).widget, &b);
        // At x = 90 only the front image is present, so with it out of play nothing is left to
        // hit.
        EXPECT_FALSE(isPointerOverInterface(fresh.scene(), canvasToPixel({90.0f, 0.0f})));
    }
}

TEST_F(UiHitTestTest, AGroupWithoutRaycastsHidesEverythingBelowIt) {
    Widget& panel = ui.widget("Panel", root, {0.0f, 300.0f}, {200.0f, 200.0f});
    Image& icon = ui.widget<Image>("Icon", panel.object(), {0.0f, 0.0f}, {50.0f, 50.0f});
    const Vec2 onIcon = canvasToPixel({0.0f, 300.0f});
    EXPECT_EQ(hitAt(onIcon), &icon);

    CanvasGroup& group = panel.object().addComponent<CanvasGroup>();
    // Visibility and blocking are separate: zero alpha does not let touches through.
    group.setAlpha(0.0f);  // invisible but still blocking
    EXPECT_EQ(hitAt(onIcon), &icon);

    // The group sits on the panel, yet the icon below it stops taking touches although its own
    // settings have not changed.
    group.setBlocksRaycasts(false);
    EXPECT_EQ(hitAt(onIcon), nullptr);
    EXPECT_FALSE(isPointerOverInterface(ui.scene(), onIcon));
}

TEST_F(UiHitTestTest, AnInactiveCanvasTakesNoTouches) {
    root.setActive(false);
    EXPECT_EQ(hitAt(overlap), nullptr);
    EXPECT_TRUE(widgetsInDrawOrder(ui.scene()).empty());
}

TEST_F(UiHitTestTest, ATapPressesTheNearestButtonAbove) {
    Button& outer = back.object().addComponent<Button>();
    // The row covers x from -50 to 0 of the back image. A tap on its label finds the row's button
    // first, while a tap at (40, 40) misses the row and reaches the outer one.
    Widget& row = ui.widget("Row", back.object(), {-25.0f, 0.0f}, {50.0f, 100.0f});
    Text& label = ui.widget<Text>("Label", row.object(), {0.0f, 0.0f}, {20.0f, 20.0f});
    Button& inner = row.object().addComponent<Button>();
    // The front image covers x from 0 to 100 and would otherwise take the tap at (40, 40).
    front.object().setActive(false);

    const UiHit onLabel = topmostAt(ui.scene(), canvasToPixel({-25.0f, 0.0f}));
    EXPECT_EQ(onLabel.widget, &label);
    EXPECT_EQ(onLabel.button, &inner);

    const UiHit onBack = topmostAt(ui.scene(), canvasToPixel({40.0f, 40.0f}));
    EXPECT_EQ(onBack.widget, &back);
    EXPECT_EQ(onBack.button, &outer);
    EXPECT_EQ(onBack.inputField, nullptr);

    // A button on a non-interactable object is still what the tap lands on; it just does nothing.
    inner.setInteractable(false);
    EXPECT_EQ(topmostAt(ui.scene(), canvasToPixel({-25.0f, 0.0f})).button, &inner);
}

TEST_F(UiHitTestTest, ButtonsAboveTheCanvasDoNotCount) {
    Object& holder = ui.scene().createObject("Holder");
    holder.addComponent<Button>();
    // The canvas now hangs under an object with a button, but the upward search must stop at the
    // canvas and not reach it.
    root.setParent(&holder);
    EXPECT_EQ(topmostAt(ui.scene(), overlap).button, nullptr);
}

TEST_F(UiHitTestTest, FindsTheInputFieldATapWouldFocus) {
    InputField& field = front.object().addComponent<InputField>();
    // The field is reported only where its own image is on top; the back image has no field on or
    // above it.
    EXPECT_EQ(topmostAt(ui.scene(), overlap).inputField, &field);
    EXPECT_EQ(topmostAt(ui.scene(), backOnly).inputField, nullptr);
}

}  // namespace
}  // namespace engine
