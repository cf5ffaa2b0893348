#include "engine/render/MeshParts.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

TEST(MeshPartsTest, PartsArePlacedAndColouredInOneMesh) {
    MeshParts parts;
    const auto box = Mesh::box("part", Vec3(1.0f));
    const auto ball = Mesh::sphere("part", 0.5f, 4, 6);
    parts.add(box, glm::translate(Mat4(1.0f), Vec3(2.0f, 0.0f, 0.0f)), kRed);
    // Turned a quarter about y and stretched: normals must stay square to the stretched surface.
    const Mat4 stretched = glm::rotate(Mat4(1.0f), glm::radians(90.0f), kUp) *
                           glm::scale(Mat4(1.0f), Vec3(1.0f, 3.0f, 1.0f));
    parts.add(ball, stretched, kBlue);
    const auto whole = parts.build("figure");
    ASSERT_EQ(whole->problem(), "");
    EXPECT_EQ(whole->name(), "figure");
    ASSERT_EQ(whole->vertexCount(), box->vertexCount() + ball->vertexCount());
    ASSERT_EQ(whole->triangleCount(), box->triangleCount() + ball->triangleCount());
    for (size_t i = 0; i < box->vertexCount(); ++i) {
        EXPECT_EQ(whole->positions()[i], box->positions()[i] + Vec3(2.0f, 0.0f, 0.0f));
        EXPECT_EQ(whole->colors()[i], kRed);
    }
    for (size_t i = 0; i < ball->vertexCount(); ++i) {
        const size_t at = box->vertexCount() + i;
        const Vec3 p = ball->positions()[i];
        EXPECT_NEAR(glm::distance(whole->positions()[at], Vec3(p.z, 3.0f * p.y, -p.x)), 0.0f,
                    1e-5f);
        EXPECT_EQ(whole->colors()[at], kBlue);
        // The stretched ball's normal is the gradient of x² + (y/3)² + z² = r².
        const Vec3 q = whole->positions()[at];
        const Vec3 gradient = glm::normalize(Vec3(q.x, q.y / 9.0f, q.z));
        EXPECT_NEAR(glm::distance(whole->normals()[at], gradient), 0.0f, 1e-4f);
    }
    // The second part's triangles point at its own vertices.
    EXPECT_EQ(whole->indices()[box->indices().size()], box->vertexCount() + ball->indices()[0]);
}

// Each simpler whole uses of every part the simplest version good enough at its size, taking a
// part's own scale into account: a part drawn three times as large needs more detail.
TEST(MeshPartsTest, SimplerVersionsUseEachPartsSimplestGoodEnoughVersion) {
    const auto small = Mesh::cylinder("part", 0.2f, 1.0f, 12);
    const auto large = Mesh::sphere("part", 0.2f, 5, 8);
    constexpr float kLarger = 3.0f;
    MeshParts parts;
    parts.add(small, Mat4(1.0f), kRed);
    parts.add(large, glm::scale(Mat4(1.0f), Vec3(kLarger)), kBlue);
    const auto whole = parts.build("figure");
    ASSERT_FALSE(whole->simpler().empty());
    size_t triangles = whole->triangleCount();
    for (const Mesh::Simpler& simpler : whole->simpler()) {
        const float size = simpler.pixelsPerUnit;
        const auto* smallOne = small->simplestFor(size);
        const auto* largeOne = large->simplestFor(size * kLarger);
        const size_t expected = (smallOne ? **smallOne : *small).triangleCount() +
                                (largeOne ? **largeOne : *large).triangleCount();
        EXPECT_EQ(simpler.mesh->triangleCount(), expected) << "at " << size << " pixels a unit";
        EXPECT_LT(simpler.mesh->triangleCount(), triangles);
        triangles = simpler.mesh->triangleCount();
        EXPECT_EQ(simpler.mesh->problem(), "");
    }
    // At last both parts are at their simplest.
    EXPECT_EQ(whole->simpler().back().mesh->triangleCount(),
              small->simpler().back().mesh->triangleCount() +
                  large->simpler().back().mesh->triangleCount());
}

TEST(MeshPartsTest, PartsWithoutRoundShapesGiveNoSimplerVersions) {
    MeshParts parts;
    parts.add(Mesh::box("part", Vec3(1.0f)), Mat4(1.0f), kRed);
    parts.add(Mesh::box("part", Vec3(0.5f)), glm::translate(Mat4(1.0f), kUp), kBlue);
    EXPECT_TRUE(parts.build("blocks")->simpler().empty());
}

}  // namespace
}  // namespace engine
