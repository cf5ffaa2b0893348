/*
 * Computes the icon pixel by pixel. For each pixel centre the shape functions tell how far inside
 * a shape it lies, and `over` blends that shape's colour onto what is below, from the background
 * to the shine. Lengths are fractions of the icon's size, so the drawing scales with it.
 */
#include "app/GameIcon.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

struct Rgba {
    float r, g, b, a;
};

constexpr Rgba kBackground{0.09f, 0.11f, 0.2f, 1.0f};
constexpr Rgba kGold{1.0f, 0.8f, 0.25f, 1.0f};
constexpr Rgba kGoldDark{0.85f, 0.55f, 0.12f, 1.0f};
constexpr Rgba kShine{1.0f, 0.97f, 0.85f, 1.0f};

// How far inside a shape a point is, in pixels (negative outside): for smooth edges.
float insideRoundedSquare(float x, float y, float half, float corner) {
    // Measures from the inner square that the corner circles are centred on. With half 0.47 and
    // corner 0.1, the point (0.47, 0) gives qx 0.1 and a result of 0, exactly on the edge.
    const float qx = std::abs(x) - (half - corner);
    const float qy = std::abs(y) - (half - corner);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return -(outside + std::min(std::max(qx, qy), 0.0f) - corner);
}
float insideDiamond(float x, float y, float halfWidth, float halfHeight) {
    // The first factor is 1 in the centre, 0 on the edge and negative outside. The second is the
    // distance from centre to edge, which turns it into a length.
    return (1.0f - std::abs(x) / halfWidth - std::abs(y) / halfHeight) *
           (halfWidth * halfHeight / std::hypot(halfWidth, halfHeight));
}

Rgba over(Rgba below, Rgba above, float coverage) {
    const float a = std::clamp(coverage, 0.0f, 1.0f) * above.a;
    return {below.r + (above.r - below.r) * a, below.g + (above.g - below.g) * a,
            below.b + (above.b - below.b) * a, below.a + (1.0f - below.a) * a};
}

}  // namespace

std::vector<uint8_t> drawGameIcon(int size) {
    // `size` must not be negative; 0 gives an empty vector.
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    const float s = static_cast<float>(size);
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            // Centre of the pixel, origin in the middle, y up, in units of the icon's size.
            const float x = (static_cast<float>(column) + 0.5f) / s - 0.5f;
            const float y = 0.5f - (static_cast<float>(row) + 0.5f) / s;
            Rgba c{0.0f, 0.0f, 0.0f, 0.0f};
            // Multiplying by `s` turns the distance into pixels. An edge through the pixel's
            // centre gives coverage 0.5, and half a pixel further in gives 1.
            c = over(c, kBackground, 0.5f + s * insideRoundedSquare(x, y, 0.47f, 0.1f));
            c = over(c, kGoldDark, 0.5f + s * insideDiamond(x, y, 0.3f, 0.38f));
            c = over(c, kGold, 0.5f + s * insideDiamond(x + 0.03f, y - 0.03f, 0.22f, 0.29f));
            c = over(c, kShine, 0.5f + s * insideDiamond(x + 0.09f, y - 0.12f, 0.05f, 0.07f));
            uint8_t* out = &pixels[(static_cast<size_t>(row) * static_cast<size_t>(size) +
                                    static_cast<size_t>(column)) *
                                   4];
            out[0] = static_cast<uint8_t>(std::lround(c.r * 255.0f));
            out[1] = static_cast<uint8_t>(std::lround(c.g * 255.0f));
            out[2] = static_cast<uint8_t>(std::lround(c.b * 255.0f));
            out[3] = static_cast<uint8_t>(std::lround(c.a * 255.0f));
        }
    }
    return pixels;
}

}  // namespace app
