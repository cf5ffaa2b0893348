/*
 * Converts points between screen pixels and canvas units and checks which points a rectangle
 * contains. Pixels count from the top left with y downward, while canvas units start at the centre
 * with y upward. One table drives the conversion test, which takes each row in both directions.
 */
#include "engine/ui/CanvasSpace.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct PixelCase {
    const char* label;
    Vec2 pixel;
    Vec2 canvas;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label in place of the
// raw bytes of the struct.
void PrintTo(const PixelCase& c, std::ostream* out) {
    *out << c.label;
}

class PixelToCanvasTest : public ::testing::TestWithParam<PixelCase> {};

// With the centre at pixel (360, 640), pixel (540, 320) becomes x = 540 - 360 = 180 and y = 640 -
// 320 = 320; y is subtracted the other way round because the axis flips.
TEST_P(PixelToCanvasTest, ConvertsBothWays) {
    const PixelCase c = GetParam();
    const Vec2 canvas = pixelToCanvas(c.pixel);
    EXPECT_FLOAT_EQ(canvas.x, c.canvas.x);
    EXPECT_FLOAT_EQ(canvas.y, c.canvas.y);
    const Vec2 back = canvasToPixel(c.canvas);
    EXPECT_FLOAT_EQ(back.x, c.pixel.x);
    EXPECT_FLOAT_EQ(back.y, c.pixel.y);
}

INSTANTIATE_TEST_SUITE_P(
    CornersAndCentre, PixelToCanvasTest,
    ::testing::Values(PixelCase{"topLeft", {0.0f, 0.0f}, {-360.0f, 640.0f}},
                      PixelCase{"topRight", {720.0f, 0.0f}, {360.0f, 640.0f}},
                      PixelCase{"bottomLeft", {0.0f, 1280.0f}, {-360.0f, -640.0f}},
                      PixelCase{"bottomRight", {720.0f, 1280.0f}, {360.0f, -640.0f}},
                      PixelCase{"centre", {360.0f, 640.0f}, {0.0f, 0.0f}},
                      PixelCase{"upperRightQuarter", {540.0f, 320.0f}, {180.0f, 320.0f}}),
    [](const ::testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.label); });

TEST(UiRectTest, ContainsItsEdgesButNothingBeyond) {
    // The first pair is the centre and the second the full size, so half of 40 by 60 around (10,
    // -20) gives -10 to 30 in x and -50 to 10 in y.
    const UiRect rect{{10.0f, -20.0f}, {40.0f, 60.0f}};
    EXPECT_EQ(rect.min(), Vec2(-10.0f, -50.0f));
    EXPECT_EQ(rect.max(), Vec2(30.0f, 10.0f));
    EXPECT_TRUE(rect.contains({10.0f, -20.0f}));
    EXPECT_TRUE(rect.contains({-10.0f, 10.0f}));
    EXPECT_TRUE(rect.contains({30.0f, -50.0f}));
    EXPECT_FALSE(rect.contains({30.01f, -20.0f}));
    EXPECT_FALSE(rect.contains({10.0f, 10.01f}));
    EXPECT_FALSE(rect.contains({-10.01f, -50.0f}));
}

}  // namespace
}  // namespace engine
