// The geometry of each collider shape on its own: ray entry distances and sphere overlap.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "PhysicsTestScene.h"

namespace engine::physics_test {
namespace {

constexpr float kInf = Physics::kNoLimit;

struct RayCase {
    std::string name;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    std::optional<float> expected;
};

std::string caseName(const ::testing::TestParamInfo<RayCase>& info) {
    return info.param.name;
}

void expectDistance(const std::optional<float>& actual, const std::optional<float>& expected) {
    if (!expected) {
        EXPECT_FALSE(actual.has_value()) << "hit at " << *actual;
        return;
    }
    ASSERT_TRUE(actual.has_value()) << "missed";
    EXPECT_NEAR(*actual, *expected, kTolerance);
}

// --- Sphere ------------------------------------------------------------------------------

class SphereRayTest : public PhysicsSceneTest, public ::testing::WithParamInterface<RayCase> {};

// A unit sphere at (0, 0, 5).
TEST_P(SphereRayTest, EntersAtTheExpectedDistance) {
    const RayCase& c = GetParam();
    const SphereCollider& sphere = addSphere("ball", {0, 0, 5}, 1.0f);
    expectDistance(sphere.intersectRay(Ray(c.origin, c.direction), c.maxDistance), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SphereRayTest,
    ::testing::Values(RayCase{"headOn", {0, 0, 0}, {0, 0, 1}, kInf, 4.0f},
                      RayCase{"unnormalizedDirection", {0, 0, 0}, {0, 0, 10}, kInf, 4.0f},
                      RayCase{"offCentre", {0, 0.6f, 0}, {0, 0, 1}, kInf, 5.0f - 0.8f},
                      RayCase{
                          "diagonal", {-4, 0, 1}, {1, 0, 1}, kInf, 4.0f * std::sqrt(2.0f) - 1.0f},
                      RayCase{"grazesTheTop", {0, 1, 0}, {0, 0, 1}, kInf, 5.0f},
                      RayCase{"passesJustAbove", {0, 1.01f, 0}, {0, 0, 1}, kInf, std::nullopt},
                      RayCase{"pointsAway", {0, 0, 0}, {0, 0, -1}, kInf, std::nullopt},
                      RayCase{"startsBeyond", {0, 0, 7}, {0, 0, 1}, kInf, std::nullopt},
                      RayCase{"maxDistanceShort", {0, 0, 0}, {0, 0, 1}, 3.9f, std::nullopt},
                      RayCase{"maxDistanceExact", {0, 0, 0}, {0, 0, 1}, 4.0f, 4.0f},
                      RayCase{"negativeMaxDistance", {0, 0, 0}, {0, 0, 1}, -1.0f, std::nullopt},
                      RayCase{"startsInside", {0, 0.5f, 5}, {1, 0, 0}, kInf, 0.0f},
                      RayCase{"startsInsideFacingAway", {0, 0, 5.5f}, {0, 0, 1}, kInf, 0.0f},
                      RayCase{"noDirection", {0, 0, 0}, {0, 0, 0}, kInf, std::nullopt}),
    caseName);

TEST_F(PhysicsSceneTest, SphereRadiusGrowsWithTheLargestWorldScale) {
    SphereCollider& sphere = addSphere("ball", {0, 0, 5}, 1.0f);
    sphere.object().setLocalScale({1, 3, 1});
    EXPECT_FLOAT_EQ(sphere.worldRadius(), 3.0f);

    // Round, not stretched: it reaches 3 along x too, where the object is not scaled.
    expectDistance(sphere.intersectRay(Ray({2.5f, 0, 0}, {0, 0, 1}), kInf),
                   5.0f - std::sqrt(9.0f - 2.5f * 2.5f));
    EXPECT_TRUE(sphere.overlapsSphere({4, 0, 5}, 1.0f)) << "touching counts";
    EXPECT_FALSE(sphere.overlapsSphere({4, 0, 5}, 0.99f));
    EXPECT_FALSE(sphere.overlapsSphere({0, 0, 5}, -1.0f)) << "a negative radius overlaps nothing";
}

TEST_F(PhysicsSceneTest, SphereCentreAndRadiusFollowAScaledParent) {
    Object& parent = scene.createObject("parent");
    parent.setPosition({10, 0, 0});
    parent.setLocalScale(Vec3(2.0f));
    Object& child = scene.createObject("child", &parent);
    child.setLocalPosition({1, 0, 0});
    auto& sphere = child.addComponent<SphereCollider>();
    sphere.center = {0, 0, 1};
    sphere.radius = 0.5f;

    const Vec3 centre = sphere.worldCenter();
    EXPECT_NEAR(centre.x, 12.0f, kTolerance);
    EXPECT_NEAR(centre.y, 0.0f, kTolerance);
    EXPECT_NEAR(centre.z, 2.0f, kTolerance);
    EXPECT_FLOAT_EQ(sphere.worldRadius(), 1.0f);
    expectDistance(sphere.intersectRay(Ray({12, 0, -10}, {0, 0, 1}), kInf), 11.0f);
}

// --- Box ---------------------------------------------------------------------------------

class BoxRayTest : public PhysicsSceneTest, public ::testing::WithParamInterface<RayCase> {};

// A 2 x 2 x 2 box centred on (0, 0, 5).
TEST_P(BoxRayTest, EntersAtTheExpectedDistance) {
    const RayCase& c = GetParam();
    const BoxCollider& box = addBox("crate", {0, 0, 5}, Vec3(2.0f));
    expectDistance(box.intersectRay(Ray(c.origin, c.direction), c.maxDistance), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoxRayTest,
    ::testing::Values(
        RayCase{"headOn", {0, 0, 0}, {0, 0, 1}, kInf, 4.0f},
        RayCase{"nearTheEdge", {0.99f, -0.99f, 0}, {0, 0, 1}, kInf, 4.0f},
        RayCase{"fromTheSide", {-7, 0.5f, 5.5f}, {1, 0, 0}, kInf, 6.0f},
        RayCase{"diagonalThroughCorner", {-2, 0, 2}, {1, 0, 1}, kInf, 2.0f * std::sqrt(2.0f)},
        RayCase{"besideIt", {1.01f, 0, 0}, {0, 0, 1}, kInf, std::nullopt},
        RayCase{"diagonalPastCorner", {-0.9f, 0, 2}, {1, 0, 1}, kInf, std::nullopt},
        RayCase{"pointsAway", {0, 0, 0}, {0, 0, -1}, kInf, std::nullopt},
        RayCase{"maxDistanceShort", {0, 0, 0}, {0, 0, 1}, 3.9f, std::nullopt},
        RayCase{"maxDistanceExact", {0, 0, 0}, {0, 0, 1}, 4.0f, 4.0f},
        RayCase{"startsInside", {0.5f, 0.5f, 5.5f}, {0, 1, 0}, kInf, 0.0f},
        RayCase{"noDirection", {0, 0, 0}, {0, 0, 0}, kInf, std::nullopt}),
    caseName);

// A 4 x 1 x 1 bar at the origin, long along its own x axis, and a ray along +x at z = 1.2
// that passes beside the unturned bar. Turned 45° the bar's far end swings into the ray's path;
// the ray enters where the bar's end face is, 2 units along the bar's axis.
class OrientedBoxTest : public PhysicsSceneTest {
protected:
    const Ray ray{{-10, 0, 1.2f}, {1, 0, 0}};
    // Yaw 45 turns the bar's -x end to (-√2, 0, √2); the end face crosses z = 1.2 at this x.
    const float entryX = 1.2f - 2.0f * std::sqrt(2.0f);
};

TEST_F(OrientedBoxTest, RayHitsTheBarOnlyAfterItTurns) {
    BoxCollider& bar = addBox("bar", {0, 0, 0}, {4, 1, 1});
    EXPECT_FALSE(bar.intersectRay(ray, kInf).has_value());

    bar.object().setEulerAngles({0, 45, 0});
    expectDistance(bar.intersectRay(ray, kInf), entryX + 10.0f);

    // Turned the other way the bar lies across the ray's path farther on, entered by its side.
    bar.object().setEulerAngles({0, -45, 0});
    expectDistance(bar.intersectRay(ray, kInf), 10.0f + 1.2f - 0.5f * std::sqrt(2.0f));
}

TEST_F(OrientedBoxTest, ScaleStretchesAlongTheBoxsOwnAxis) {
    // A unit cube scaled 4 along its own x is the same bar, whichever way it is turned.
    BoxCollider& bar = addBox("bar", {0, 0, 0}, Vec3(1.0f));
    bar.object().setLocalScale({4, 1, 1});
    bar.object().setEulerAngles({0, 45, 0});
    expectDistance(bar.intersectRay(ray, kInf), entryX + 10.0f);
}

TEST_F(OrientedBoxTest, WorldRotationComesFromTheParent) {
    Object& parent = scene.createObject("turntable");
    parent.setEulerAngles({0, 45, 0});
    Object& child = scene.createObject("bar", &parent);
    child.addComponent<BoxCollider>().size = {4, 1, 1};
    expectDistance(child.getComponent<BoxCollider>()->intersectRay(ray, kInf), entryX + 10.0f);
}

TEST_F(OrientedBoxTest, CentreOffsetTurnsWithTheObject) {
    // The bar sits 1 unit along its object's z; turning the object carries the offset round.
    BoxCollider& bar = addBox("bar", {0, 0, 0}, {1, 1, 1});
    bar.center = {0, 0, 1};
    bar.object().setEulerAngles({0, 90, 0});  // local +z now points along world +x
    const Vec3 centre = bar.worldCenter();
    EXPECT_NEAR(centre.x, 1.0f, kTolerance);
    EXPECT_NEAR(centre.z, 0.0f, kTolerance);
    expectDistance(bar.intersectRay(Ray({1, 0, -10}, {0, 0, 1}), kInf), 9.5f);
}

struct BoxOverlapCase {
    std::string name;
    float yawDegrees;
    Vec3 sphereCenter;
    float sphereRadius;
    bool expected;
};

class BoxOverlapTest : public PhysicsSceneTest,
                       public ::testing::WithParamInterface<BoxOverlapCase> {};

// A 2 x 2 x 2 box at the origin, turned by the case's yaw.
TEST_P(BoxOverlapTest, SphereOverlapsWhenItReachesTheBox) {
    const BoxOverlapCase& c = GetParam();
    BoxCollider& box = addBox("crate", {0, 0, 0}, Vec3(2.0f));
    box.object().setEulerAngles({0, c.yawDegrees, 0});
    EXPECT_EQ(box.overlapsSphere(c.sphereCenter, c.sphereRadius), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoxOverlapTest,
    ::testing::Values(BoxOverlapCase{"centreInside", 0, {0.5f, 0.5f, 0.5f}, 0.0f, true},
                      BoxOverlapCase{"touchesFace", 0, {1.5f, 0, 0}, 0.5f, true},
                      BoxOverlapCase{"shortOfFace", 0, {1.5f, 0, 0}, 0.49f, false},
                      // √(0.5² + 0.5²) ≈ 0.707 from the edge.
                      BoxOverlapCase{"shortOfEdge", 0, {1.5f, 1.5f, 0}, 0.70f, false},
                      BoxOverlapCase{"reachesEdge", 0, {1.5f, 1.5f, 0}, 0.72f, true},
                      // Turned 45° a corner pokes out to z = √2 and swallows a point at z = 1.3.
                      BoxOverlapCase{"beyondUnturnedFace", 0, {0, 0, 1.3f}, 0.05f, false},
                      BoxOverlapCase{"insideTurnedCorner", 45, {0, 0, 1.3f}, 0.05f, true},
                      BoxOverlapCase{"negativeRadius", 0, {0, 0, 0}, -1.0f, false}),
    [](const ::testing::TestParamInfo<BoxOverlapCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine::physics_test
