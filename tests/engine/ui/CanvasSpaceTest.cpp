/*
 * Checks the conversion between screen pixels and canvas units, the limits on canvas height and
 * safe area, and the hit testing built on them. The canvas space is shared state reached through
 * static calls: creating an Engine installs its canvas, and destroying it brings the default back.
 * Each test that needs a canvas therefore creates its Engine first and sets the height afterwards.
 * The last test needs no engine, as it covers plain rectangle bounds.
 */
#include "engine/ui/CanvasSpace.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

// An engine made for a canvas of another size than the game's: 400 wide, 500 to 800 tall.
EngineDef otherCanvasDef() {
    // The three canvas numbers are width, least height and greatest height; a new engine starts at
    // the least, 400 by 500.
    EngineDef def;
    def.canvas = {400.0f, 500.0f, 800.0f};
    return def;
}

struct PixelCase {
    const char* label;
    float height;
    Vec2 pixel;
    Vec2 canvas;
};

// GoogleTest finds this by name and prints the label for a failing case instead of the struct's
// raw bytes.
void PrintTo(const PixelCase& c, std::ostream* out) {
    *out << c.label;
}

class PixelToCanvasTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PixelToCanvasTest, ConvertsBothWaysOnTheEnginesCanvas) {
    const PixelCase c = GetParam();
    Engine engine(otherCanvasDef());
    CanvasSpace::setHeight(c.height);
    // Pixels count from the top left with y down, canvas units from the centre with y up. At
    // height 800, pixel (0, 0) gives x = 0 - 200 and y = 400 - 0.
    const Vec2 canvas = pixelToCanvas(c.pixel);
    EXPECT_FLOAT_EQ(canvas.x, c.canvas.x);
    EXPECT_FLOAT_EQ(canvas.y, c.canvas.y);
    const Vec2 back = canvasToPixel(c.canvas);
    EXPECT_FLOAT_EQ(back.x, c.pixel.x);
    EXPECT_FLOAT_EQ(back.y, c.pixel.y);
}

// The labels become part of the test names, so they must be unique and hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    CornersAndCentre, PixelToCanvasTest,
    ::testing::Values(PixelCase{"topLeft", 500.0f, {0.0f, 0.0f}, {-200.0f, 250.0f}},
                      PixelCase{"topRight", 500.0f, {400.0f, 0.0f}, {200.0f, 250.0f}},
                      PixelCase{"bottomLeft", 500.0f, {0.0f, 500.0f}, {-200.0f, -250.0f}},
                      PixelCase{"centre", 500.0f, {200.0f, 250.0f}, {0.0f, 0.0f}},
                      PixelCase{"tallTopLeft", 800.0f, {0.0f, 0.0f}, {-200.0f, 400.0f}},
                      PixelCase{"tallBottomRight", 800.0f, {400.0f, 800.0f}, {200.0f, -400.0f}},
                      PixelCase{"tallCentre", 800.0f, {200.0f, 400.0f}, {0.0f, 0.0f}}),
    [](const ::testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.label); });

TEST(CanvasSpaceTest, TheEngineInstallsItsCanvasAndTheHeightStaysInItsRange) {
    {
        // The inner block ends the engine's life before the default canvas is checked below.
        Engine engine(otherCanvasDef());
        // Held by reference, so the checks below see each setHeight without asking for the current
        // space again.
        const CanvasSpace& space = CanvasSpace::current();
        EXPECT_EQ(space.size(), Vec2(400.0f, 500.0f));
        EXPECT_EQ(engine.definition().canvas.maxHeight, 800.0f);
        CanvasSpace::setHeight(650.0f);
        EXPECT_EQ(space.height(), 650.0f);
        CanvasSpace::setHeight(2000.0f);
        EXPECT_EQ(space.height(), 800.0f);
        CanvasSpace::setHeight(10.0f);
        EXPECT_EQ(space.height(), 500.0f);
    }
    // Once the engine is gone, the canvas is the plain default again, whatever it was set to.
    EXPECT_EQ(CanvasSpace::current().size(), Vec2(1000.0f, 1000.0f));
}

TEST(CanvasSpaceTest, TheEnginesSafeAreaIsTheCanvassUntilTheDeviceSaysOtherwise) {
    EngineDef def = otherCanvasDef();
    def.safeArea = {44.0f, 20.0f};
    Engine engine(def);
    EXPECT_EQ(CanvasSpace::current().safeArea().top, 44.0f);
    EXPECT_EQ(CanvasSpace::current().safeArea().bottom, 20.0f);
    // Each inset is limited by itself: -5 becomes 0 while the 10 beside it is kept.
    CanvasSpace::setSafeArea({-5.0f, 10.0f});  // no negative insets
    EXPECT_EQ(CanvasSpace::current().safeArea().top, 0.0f);
    EXPECT_EQ(CanvasSpace::current().safeArea().bottom, 10.0f);
}

TEST(CanvasSpaceTest, TheHeightFollowsTheScreensShapeWithinTheRange) {
    Engine engine(otherCanvasDef());
    const CanvasSpace& space = CanvasSpace::current();
    struct Shape {
        float width, height, canvasHeight;
    };
    // The height is 400 * height / width, held to 500 to 800: 800 x 1300 gives 650, while 1000 x
    // 500 gives 200 and is raised to 500. A zero width must yield the least height rather than a
    // division by zero.
    for (const Shape& s : {Shape{400, 500, 500}, Shape{800, 1300, 650}, Shape{100, 200, 800},
                           Shape{1000, 500, 500}, Shape{0, 500, 500}}) {
        SCOPED_TRACE(::testing::Message() << s.width << " x " << s.height);
        EXPECT_FLOAT_EQ(space.heightFor(s.width, s.height), s.canvasHeight);
    }
}

// The interface's hit test reaches a widget at the bottom edge of the engine's canvas, where a
// canvas of the default size would have no such pixel.
TEST(CanvasSpaceTest, TouchesLandOnTheEnginesCanvas) {
    Engine engine(otherCanvasDef());
    CanvasSpace::setHeight(800.0f);
    Time time;
    Scene scene{0, "ui", time};
    Object& root = scene.createObject("Canvas");
    root.addComponent<Canvas>();
    Object& bottom = scene.createObject("Bottom", &root);
    Widget& widget = bottom.addComponent<Widget>();
    // Centred at y -380 and 40 tall, the widget spans canvas y -400 to -360, which is pixel rows
    // 760 to 800. Row 790 hits it and row 700 misses.
    widget.setAnchoredPosition({0.0f, -380.0f});
    widget.setSize({400.0f, 40.0f});
    EXPECT_EQ(topmostAt(scene, {200.0f, 790.0f}).widget, &widget);
    EXPECT_EQ(topmostAt(scene, {200.0f, 700.0f}).widget, nullptr);
}

TEST(UiRectTest, ContainsItsEdgesButNothingBeyond) {
    // Built from centre and size: half of 40 by 60 is 20 by 30, giving x from -10 to 30 and y from
    // -50 to 10.
    const UiRect rect{{10.0f, -20.0f}, {40.0f, 60.0f}};
    EXPECT_EQ(rect.min(), Vec2(-10.0f, -50.0f));
    EXPECT_EQ(rect.max(), Vec2(30.0f, 10.0f));
    EXPECT_TRUE(rect.contains({10.0f, -20.0f}));
    EXPECT_TRUE(rect.contains({-10.0f, 10.0f}));
    EXPECT_TRUE(rect.contains({30.0f, -50.0f}));
    // Each point below is 0.01 past one edge while its other coordinate is within range, so a
    // single wrong bound is enough to fail.
    EXPECT_FALSE(rect.contains({30.01f, -20.0f}));
    EXPECT_FALSE(rect.contains({10.0f, 10.01f}));
    EXPECT_FALSE(rect.contains({-10.01f, -50.0f}));
}

}  // namespace
}  // namespace engine
