/*
 * Checks how a window of any size is fitted with a 720-unit-wide canvas and how points, insets and
 * an opening window size follow from that fit. The tests build a box with Letterbox::fit from a
 * window size and the shared canvas definition, then question that box about its rectangle, its
 * scale and its mappings in both directions. Expected values are worked out by hand for a canvas
 * 1280 to 1680 units high, so changing that range in the game's definition means recalculating the
 * tables. The last test needs no box: it sizes the window itself.
 */
#include "app/Letterbox.h"

#include <gtest/gtest.h>

#include "game/state/EngineSetup.h"

namespace {

using app::Letterbox;
using engine::Vec2;

const engine::CanvasSpace kCanvas(game::engineDefinition().canvas);

TEST(Letterbox, TheCanvasTakesTheWindowsShapeWithinItsRangeAndCentresInTheRest) {
    // The rectangle is in whole window pixels, while canvasHeight is in canvas units and may be
    // fractional.
    struct Case {
        int windowWidth, windowHeight;
        int x, y, width, height;
        float canvasHeight;
    };
    // Width limits the scale until the canvas would fall below 1280. For 1170 x 2532 the scale is
    // 1170 / 720 = 1.625, giving 2532 / 1.625 = 1558.15 units. For 1920 x 1080 the column is 1080
    // * 720 / 1280 = 607.5, rounded to 608, leaving (1920 - 608) / 2 = 656 at the left. An odd
    // remainder drops its half: (500 - 225) / 2 gives 137.
    const Case cases[] = {
        {720, 1280, 0, 0, 720, 1280, 1280},       // 9 : 16, the canvas at its least height
        {360, 640, 0, 0, 360, 640, 1280},         // half of it
        {1440, 2560, 0, 0, 1440, 2560, 1280},     // twice it
        {720, 1560, 0, 0, 720, 1560, 1560},       // 9 : 19.5, a phone: taller canvas, no bars
        {1170, 2532, 0, 0, 1170, 2532, 1558.2f},  // a phone's own pixels
        {360, 840, 0, 0, 360, 840, 1680},         // 9 : 21, the tallest canvas
        {720, 2000, 0, 160, 720, 1680, 1680},     // taller still: bars above and below
        {1000, 1280, 140, 0, 720, 1280, 1280},    // too wide: the 9 : 16 column, bars at the sides
        {1920, 1080, 656, 0, 608, 1080, 1280},    // a landscape monitor
        {500, 400, 137, 0, 225, 400, 1280},
        {1, 1, 0, 0, 1, 1, 1280},  // never less than a pixel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + " x " + std::to_string(c.windowHeight));
        const Letterbox box = Letterbox::fit(c.windowWidth, c.windowHeight, kCanvas);
        EXPECT_EQ(box.x, c.x);
        EXPECT_EQ(box.y, c.y);
        EXPECT_EQ(box.width, c.width);
        EXPECT_EQ(box.height, c.height);
        EXPECT_NEAR(box.canvasHeight, c.canvasHeight, 0.1f);
        EXPECT_EQ(box.canvasWidth, 720.0f);
    }
}

TEST(Letterbox, AWindowWithoutAreaShowsNothingAndMapsNothing) {
    // Only the first element names std::pair; the loop's list type is deduced from it, and the
    // other braces convert to it.
    for (const auto& [w, h] : {std::pair{0, 0}, {0, 500}, {500, -3}}) {
        const Letterbox box = Letterbox::fit(w, h, kCanvas);
        EXPECT_TRUE(box.empty());
        EXPECT_FALSE(box.toCanvas({0.0f, 0.0f}));
    }
}

TEST(Letterbox, WindowPointsMapToCanvasPixelsFromTheTopLeft) {
    const Letterbox box = Letterbox::fit(1000, 1280, kCanvas);  // 140-pixel bars on both sides
    struct Case {
        Vec2 window;
        Vec2 canvas;
    };
    // The scale is 1 here, so mapping only subtracts the 140-pixel bar from x. The first and third
    // rows are opposite corners, which count as on the canvas.
    const Case cases[] = {
        {{140.0f, 0.0f}, {0.0f, 0.0f}},
        {{500.0f, 640.0f}, {360.0f, 640.0f}},
        {{860.0f, 1280.0f}, {720.0f, 1280.0f}},
        {{150.0f, 20.0f}, {10.0f, 20.0f}},
    };
    for (const Case& c : cases) {
        const auto mapped = box.toCanvas(c.window);
        ASSERT_TRUE(mapped);
        EXPECT_FLOAT_EQ(mapped->x, c.canvas.x);
        EXPECT_FLOAT_EQ(mapped->y, c.canvas.y);
        const Vec2 back = box.toWindow(c.canvas);
        EXPECT_FLOAT_EQ(back.x, c.window.x);
        EXPECT_FLOAT_EQ(back.y, c.window.y);
    }
}

TEST(Letterbox, ScalingMapsBothWays) {
    // Half size on the tallest canvas, bars of 80 above and below.
    const Letterbox box = Letterbox::fit(360, 1000, kCanvas);
    EXPECT_FLOAT_EQ(box.scale(), 0.5f);
    // The top bar comes off before dividing by the scale: (500 - 80) / 0.5 = 840, half of the
    // 1680-unit canvas.
    const auto centre = box.toCanvas({180.0f, 500.0f});
    ASSERT_TRUE(centre);
    EXPECT_FLOAT_EQ(centre->x, 360.0f);
    EXPECT_FLOAT_EQ(centre->y, 840.0f);
    for (const Vec2 canvas : {Vec2(0.0f, 0.0f), Vec2(123.0f, 456.0f), Vec2(720.0f, 1680.0f)}) {
        const auto round = box.toCanvas(box.toWindow(canvas));
        ASSERT_TRUE(round);
        EXPECT_NEAR(round->x, canvas.x, 1e-3f);
        EXPECT_NEAR(round->y, canvas.y, 1e-3f);
    }
    // The picture is 840 pixels high, so 1000 - 80 - 840 leaves 80 beneath it.
    EXPECT_EQ(box.bottomY(1000), 80);
}

TEST(Letterbox, PointsInTheBarsAreOffTheCanvas) {
    const Letterbox wide = Letterbox::fit(1000, 1280, kCanvas);
    // The picture spans x from 140 to 860, so 139 and 861 each miss it by one pixel.
    for (const Vec2 bar :
         {Vec2(0.0f, 640.0f), Vec2(139.0f, 10.0f), Vec2(861.0f, 640.0f), Vec2(999.0f, 1279.0f)}) {
        EXPECT_FALSE(wide.toCanvas(bar)) << bar.x << ", " << bar.y;
    }
    const Letterbox tall = Letterbox::fit(720, 2000, kCanvas);
    EXPECT_FALSE(tall.toCanvas({360.0f, 100.0f}));
    EXPECT_FALSE(tall.toCanvas({360.0f, 1900.0f}));
    // The picture spans y from 160 to 1840, so 1700 lies inside it, at 1540 on the canvas.
    EXPECT_TRUE(tall.toCanvas({360.0f, 1700.0f}));
}

TEST(Letterbox, ADragIntoTheBarsStaysOnTheNearestEdge) {
    const Letterbox box = Letterbox::fit(1000, 1280, kCanvas);
    // Each axis is clamped separately: x would be 20 - 140 = -120 and becomes 0, while y keeps its
    // 300.
    const Vec2 left = box.toCanvasClamped({20.0f, 300.0f});
    EXPECT_FLOAT_EQ(left.x, 0.0f);
    EXPECT_FLOAT_EQ(left.y, 300.0f);
    const Vec2 corner = box.toCanvasClamped({5000.0f, -50.0f});
    EXPECT_FLOAT_EQ(corner.x, 720.0f);
    EXPECT_FLOAT_EQ(corner.y, 0.0f);
}

TEST(Letterbox, ADevicesNotchAndHomeRowBecomeTheCanvasSafeAreaLessWhatABarTakes) {
    struct Case {
        const char* what;
        int windowWidth, windowHeight;
        float topInset, bottomInset;  // window pixels
        float top, bottom;            // canvas units
    };
    // An inset loses the bar's height, stops at zero, and is then divided by the scale. With bars
    // of 160, 200 leaves 40 and 100 leaves 0. The phone's 141 / 1.625 and its CSS 47 / (390 / 720)
    // both give 86.8.
    const Case cases[] = {
        {"no notch", 1170, 2532, 0, 0, 0, 0},
        {"a phone's notch and home row, in its own pixels", 1170, 2532, 141, 102, 86.8f, 62.8f},
        {"the same in CSS pixels", 390, 844, 47, 34, 86.8f, 62.8f},
        {"a bar above and below takes its share first", 720, 2000, 200, 100, 40, 0},
        {"a wide screen's column reaches both edges", 1000, 1280, 30, 20, 30, 20},
        {"a window with no area keeps nothing", 0, 0, 50, 50, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Letterbox box = Letterbox::fit(c.windowWidth, c.windowHeight, kCanvas);
        const engine::SafeArea area = box.safeArea(c.topInset, c.bottomInset, c.windowHeight);
        EXPECT_NEAR(area.top, c.top, 0.1f);
        EXPECT_NEAR(area.bottom, c.bottom, 0.1f);
    }
}

TEST(InitialWindowSize, NinetyPercentOfTheUsableHeightInPortrait) {
    struct Case {
        int usableWidth, usableHeight;
        int width, height;
    };
    // Height normally decides: 1040 * 0.9 = 936, and 936 * 9 / 16 = 526.5 rounds to 527. At 500 x
    // 2000 that height would need a width of 1012, so 500 * 0.9 = 450 sets the size instead.
    const Case cases[] = {
        {1920, 1040, 527, 936},    // a desktop under a task bar
        {720, 1280, 648, 1152},    // a screen of the canvas's own size
        {500, 2000, 450, 800},     // a narrow screen: the width decides
        {4000, 6000, 1440, 2560},  // a huge screen: no larger than twice the canvas
        {0, 0, 720, 1280},         // the display did not say: the canvas's own size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.usableWidth) + " x " + std::to_string(c.usableHeight));
        const app::WindowSize size = app::initialWindowSize(c.usableWidth, c.usableHeight, kCanvas);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
    }
}

}  // namespace
