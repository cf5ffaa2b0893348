// The generators of Mesh: low-poly primitives the game builds its look from.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

namespace {

class Builder {
public:
    uint32_t vertex(Vec3 position, Vec3 normal) {
        const float length = glm::length(normal);
        positions_.push_back(position);
        normals_.push_back(length > 0.0f ? normal / length : kUp);  // kUp only for a flat shape
        return static_cast<uint32_t>(positions_.size() - 1);
    }
    void triangle(uint32_t a, uint32_t b, uint32_t c) {
        indices_.insert(indices_.end(), {a, b, c});
    }
    std::shared_ptr<Mesh> finish(std::string name, Color color) {
        std::vector<Color> colors(positions_.size(), color);
        return std::make_shared<Mesh>(std::move(name), std::move(positions_), std::move(normals_),
                                      std::move(colors), std::move(indices_));
    }

    /// A flat four-cornered face centred at `center` spanning ±u and ±v; `normal` must point
    /// along cross(u, v).
    void face(Vec3 center, Vec3 u, Vec3 v, Vec3 normal) {
        const uint32_t p0 = vertex(center - u - v, normal);
        const uint32_t p1 = vertex(center + u - v, normal);
        const uint32_t p2 = vertex(center + u + v, normal);
        const uint32_t p3 = vertex(center - u + v, normal);
        triangle(p0, p1, p2);
        triangle(p0, p2, p3);
    }

    /// A flat disc at height `y` facing up (`up`) or down, `segments` around.
    void cap(float radius, float y, int segments, bool up) {
        const Vec3 normal{0.0f, up ? 1.0f : -1.0f, 0.0f};
        const uint32_t centre = vertex({0.0f, y, 0.0f}, normal);
        const uint32_t first = static_cast<uint32_t>(positions_.size());
        for (int j = 0; j < segments; ++j) {
            vertex(around(j, segments, radius, y), normal);
        }
        for (int j = 0; j < segments; ++j) {
            const uint32_t here = first + static_cast<uint32_t>(j);
            const uint32_t next = first + static_cast<uint32_t>((j + 1) % segments);
            if (up) {
                triangle(centre, next, here);
            } else {
                triangle(centre, here, next);
            }
        }
    }

    /// Point `j` of `segments` on a circle of `radius` at height `y`; angles grow from +x to +z.
    static Vec3 around(float j, int segments, float radius, float y) {
        const float angle = 2.0f * std::numbers::pi_v<float> * j / static_cast<float>(segments);
        return {radius * std::cos(angle), y, radius * std::sin(angle)};
    }
    static Vec3 around(int j, int segments, float radius, float y) {
        return around(static_cast<float>(j), segments, radius, y);
    }

private:
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<uint32_t> indices_;
};

// How far the outline of a round shape of `radius` drawn with `segments` sides strays from the
// circle through its corners, in the shape's own units.
float strayOf(float radius, int segments) {
    return radius * (1.0f - std::cos(std::numbers::pi_v<float> / static_cast<float>(segments)));
}

// Fewer sides for the simpler versions of a shape with `segments` sides: about three quarters
// each time, down to `fewest`.
std::vector<int> fewerSegments(int segments, int fewest) {
    std::vector<int> fewer;
    for (float n = static_cast<float>(segments) * 0.75f;; n *= 0.75f) {
        const int sides = std::max(fewest, static_cast<int>(n));
        if (sides >= (fewer.empty() ? segments : fewer.back())) {
            break;
        }
        fewer.push_back(sides);
    }
    return fewer;
}

// The simpler version of a round shape that strays `stray` units at most.
Mesh::Simpler simplerVersion(float stray, std::shared_ptr<const Mesh> mesh) {
    return {Mesh::kSimplerOutlinePixels / stray, std::move(mesh)};
}

// The simpler versions of a round shape of `radius` with `segments` sides, each made by
// `make(sides)` with fewer sides.
template <class Make>
std::vector<Mesh::Simpler> fewerSidedVersions(float radius, int segments, const Make& make) {
    std::vector<Mesh::Simpler> simpler;
    if (radius > 0.0f) {
        for (const int sides : fewerSegments(segments, 3)) {
            simpler.push_back(simplerVersion(strayOf(radius, sides), make(sides)));
        }
    }
    return simpler;
}

std::shared_ptr<Mesh> makeCylinder(std::string name, float r, float top, int n, Color color) {
    Builder builder;
    for (int j = 0; j < n; ++j) {
        const Vec3 rim = Builder::around(j, n, 1.0f, 0.0f);
        builder.vertex(Builder::around(j, n, r, -top), rim);
        builder.vertex(Builder::around(j, n, r, top), rim);
    }
    for (int j = 0; j < n; ++j) {
        const uint32_t bottom = static_cast<uint32_t>(2 * j);
        const uint32_t nextBottom = static_cast<uint32_t>(2 * ((j + 1) % n));
        builder.triangle(bottom, bottom + 1, nextBottom + 1);
        builder.triangle(bottom, nextBottom + 1, nextBottom);
    }
    builder.cap(r, top, n, true);
    builder.cap(r, -top, n, false);
    return builder.finish(std::move(name), color);
}

std::shared_ptr<Mesh> makeCone(std::string name, float r, float h, int n, Color color) {
    const float half = h * 0.5f;
    // The side leans in, so its normal tilts up: h outward for every r upward.
    auto sideNormal = [&](float j) {
        const Vec3 out = Builder::around(j, n, h, 0.0f);
        return Vec3(out.x, r, out.z);
    };
    Builder builder;
    for (int j = 0; j < n; ++j) {
        const float jf = static_cast<float>(j);
        const uint32_t here = builder.vertex(Builder::around(j, n, r, -half), sideNormal(jf));
        // One tip per side face, its normal halfway between the face's two edges.
        const uint32_t tip = builder.vertex({0.0f, half, 0.0f}, sideNormal(jf + 0.5f));
        const uint32_t next =
            builder.vertex(Builder::around(j + 1, n, r, -half), sideNormal(jf + 1.0f));
        builder.triangle(here, tip, next);
    }
    builder.cap(r, -half, n, false);
    return builder.finish(std::move(name), color);
}

std::shared_ptr<Mesh> makeSphere(std::string name, float r, int bands, int n, Color color) {
    Builder builder;
    // (bands + 1) rows from the top pole down, each of n + 1 points (the seam is doubled).
    const auto index = [n](int row, int column) {
        return static_cast<uint32_t>(row * (n + 1) + column);
    };
    for (int row = 0; row <= bands; ++row) {
        const float polar =
            std::numbers::pi_v<float> * static_cast<float>(row) / static_cast<float>(bands);
        const float ringRadius = std::sin(polar);
        const float y = std::cos(polar);
        for (int column = 0; column <= n; ++column) {
            const Vec3 unit = Builder::around(column, n, ringRadius, y);
            builder.vertex(unit * r, unit);
        }
    }
    for (int row = 0; row < bands; ++row) {
        for (int column = 0; column < n; ++column) {
            const uint32_t upper = index(row, column);
            const uint32_t upperNext = index(row, column + 1);
            const uint32_t lower = index(row + 1, column);
            const uint32_t lowerNext = index(row + 1, column + 1);
            if (row > 0) {  // at the top pole the upper two points coincide
                builder.triangle(lower, upper, upperNext);
            }
            if (row < bands - 1) {  // likewise the lower two at the bottom pole
                builder.triangle(lower, upperNext, lowerNext);
            }
        }
    }
    return builder.finish(std::move(name), color);
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::box(std::string name, Vec3 size, Color color) {
    const Vec3 h = glm::abs(size) * 0.5f;
    const Vec3 x{h.x, 0.0f, 0.0f};
    const Vec3 y{0.0f, h.y, 0.0f};
    const Vec3 z{0.0f, 0.0f, h.z};
    Builder builder;
    // Each face spans (u, v) with cross(u, v) along its outward normal.
    builder.face(x, y, z, kRight);
    builder.face(-x, z, y, -kRight);
    builder.face(y, z, x, kUp);
    builder.face(-y, x, z, -kUp);
    builder.face(z, x, y, kForward);
    builder.face(-z, y, x, -kForward);
    return builder.finish(std::move(name), color);
}

std::shared_ptr<const Mesh> Mesh::cylinder(std::string name, float radius, float height,
                                           int segments, Color color) {
    const int n = std::max(segments, 3);
    const float r = std::abs(radius);
    const float top = std::abs(height) * 0.5f;
    std::shared_ptr<Mesh> mesh = makeCylinder(name, r, top, n, color);
    mesh->setSimpler(fewerSidedVersions(
        r, n, [&](int sides) { return makeCylinder(name, r, top, sides, color); }));
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::cone(std::string name, float radius, float height, int segments,
                                       Color color) {
    const int n = std::max(segments, 3);
    const float r = std::abs(radius);
    const float h = std::abs(height);
    std::shared_ptr<Mesh> mesh = makeCone(name, r, h, n, color);
    mesh->setSimpler(
        fewerSidedVersions(r, n, [&](int sides) { return makeCone(name, r, h, sides, color); }));
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::sphere(std::string name, float radius, int rings, int segments,
                                         Color color) {
    const int bands = std::max(rings, 2);
    const int n = std::max(segments, 3);
    const float r = std::abs(radius);
    std::shared_ptr<Mesh> mesh = makeSphere(name, r, bands, n, color);
    std::vector<Simpler> simpler;
    if (r > 0.0f) {
        for (const int sides : fewerSegments(n, 4)) {
            // A band spans half the angle a side does: about as many bands from pole to pole as
            // sides halfway round. A face sinks in both ways, across the sides and the bands.
            const int fewerBands = std::clamp((sides + 1) / 2, 2, bands);
            const float pi = std::numbers::pi_v<float>;
            const float stray = r * (1.0f - std::cos(pi / static_cast<float>(sides)) *
                                                std::cos(pi / static_cast<float>(2 * fewerBands)));
            simpler.push_back(simplerVersion(stray, makeSphere(name, r, fewerBands, sides, color)));
        }
    }
    mesh->setSimpler(std::move(simpler));
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::quad(std::string name, Vec2 size, Color color) {
    const Vec2 h = glm::abs(size) * 0.5f;
    Builder builder;
    builder.face({0.0f, 0.0f, 0.0f}, {0.0f, h.y, 0.0f}, {h.x, 0.0f, 0.0f}, -kForward);
    return builder.finish(std::move(name), color);
}

}  // namespace engine
