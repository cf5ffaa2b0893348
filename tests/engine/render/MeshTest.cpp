/*
 * Checks the meshes built by the Mesh factory functions: counts, unit normals, colours, winding,
 * enclosed volume, and the coarser versions offered for small sizes. Parameterized suites take a
 * label and a factory function, so a mesh is built while its test runs and a failure names the
 * shape. Winding ties the checks together: the cross product of a triangle's edges must agree with
 * its vertex normals, point outward on closed shapes, and appear clockwise on screen. The last
 * suite feeds Mesh inconsistent arrays and reads back the problem it reports.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Passed to each factory in shapes(), so GeometryIsSound can tell that the requested colour
// reached the vertices.
constexpr Color kTint = Color::fromBytes(111, 136, 255);

// Area of a regular n-gon of circumradius r.
float polygonArea(int n, float r) {
    // The polygon is n triangles from the centre, each of area r * r * sin(2 pi / n) / 2. For n =
    // 8 and r = 0.5 that gives about 0.707, so the cylinder of height 2 encloses about 1.414.
    return 0.5f * n * r * r * std::sin(2.0f * kPi / n);
}

struct ShapeCase {
    const char* label;
    std::function<std::shared_ptr<const Mesh>()> make;
    // Decides whether the shape also runs in ClosedMeshTest; an open surface encloses no volume to
    // compare.
    bool closed;
    float volume;     // exact enclosed volume of the closed shape (0: use the bounds below)
    float minVolume;  // for round shapes whose facets cut inside the true surface
    float maxVolume;
};

// GoogleTest finds this by argument lookup and prints the label in failures; without it the struct
// would be shown as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.label;
}

// Two fixture classes with the same parameter type, because each is instantiated with its own
// list: the quad belongs only in the first.
class MeshShapeTest : public ::testing::TestWithParam<ShapeCase> {};
class ClosedMeshTest : public ::testing::TestWithParam<ShapeCase> {};

// The result is not normalized: its length is twice the triangle's area and its direction follows
// the winding order. Callers use the length to spot degenerate triangles and the direction to spot
// flipped ones.
Vec3 faceNormal(const Mesh& mesh, size_t triangle, Vec3* centroid = nullptr) {
    const auto& p = mesh.positions();
    const auto& i = mesh.indices();
    const Vec3 a = p[i[3 * triangle]];
    const Vec3 b = p[i[3 * triangle + 1]];
    const Vec3 c = p[i[3 * triangle + 2]];
    if (centroid != nullptr) {
        *centroid = (a + b + c) / 3.0f;
    }
    return glm::cross(b - a, c - a);
}

TEST_P(MeshShapeTest, GeometryIsSound) {
    const ShapeCase c = GetParam();
    const auto mesh = c.make();
    // An assertion rather than an expectation, so the test ends here instead of going on with
    // arrays that don't fit together.
    ASSERT_EQ(mesh->problem(), "");
    ASSERT_GT(mesh->triangleCount(), 0u);
    for (const Vec3& normal : mesh->normals()) {
        EXPECT_NEAR(glm::length(normal), 1.0f, 1e-5f);
    }
    for (const Color& color : mesh->colors()) {
        EXPECT_EQ(color, kTint);
    }
}

TEST_P(MeshShapeTest, FrontFacesAgreeWithTheirNormals) {
    const ShapeCase c = GetParam();
    const auto mesh = c.make();
    const auto& indices = mesh->indices();
    for (size_t t = 0; t < mesh->triangleCount(); ++t) {
        SCOPED_TRACE(::testing::Message() << "triangle " << t);
        const Vec3 face = faceNormal(*mesh, t);
        // Must stop the test, because normalizing a zero-length vector in the loop below would
        // divide by zero.
        ASSERT_GT(glm::length(face), 1e-6f) << "degenerate";
        for (int corner = 0; corner < 3; ++corner) {
            // Vertex normals may lean away from the flat facet, as on a rounded side, but a dot
            // product above 0.2 keeps them within about 78 degrees of it. A flipped triangle gives
            // a negative value.
            EXPECT_GT(glm::dot(glm::normalize(face), mesh->normals()[indices[3 * t + corner]]),
                      0.2f);
        }
    }
}

TEST_P(ClosedMeshTest, FacesPointOutwardAndEncloseTheVolume) {
    const ShapeCase c = GetParam();
    const auto mesh = c.make();
    const auto& p = mesh->positions();
    const auto& i = mesh->indices();
    float volume = 0.0f;
    for (size_t t = 0; t < mesh->triangleCount(); ++t) {
        Vec3 centroid;
        const Vec3 face = faceNormal(*mesh, t, &centroid);
        // Every shape is convex around the origin, so outward means away from it.
        EXPECT_GT(glm::dot(face, centroid), 0.0f) << "triangle " << t;
        // Signed volume of the tetrahedron formed by the origin and this triangle. Over a closed
        // surface with outward winding these add up to the enclosed volume, for example 24 for the
        // 2 x 3 x 4 box.
        volume += glm::dot(p[i[3 * t]], glm::cross(p[i[3 * t + 1]], p[i[3 * t + 2]])) / 6.0f;
    }
    // A missing or flipped face changes the signed volume.
    if (c.volume > 0.0f) {
        // The tolerance scales with the shape: the box of volume 24 may be off by 0.0024.
        EXPECT_NEAR(volume, c.volume, c.volume * 1e-4f);
    } else {
        // For the sphere of radius 2 the upper bound is the true volume, about 33.5, and the lower
        // bound is three quarters of it, about 25.1.
        EXPECT_GT(volume, c.minVolume);
        EXPECT_LT(volume, c.maxVolume);
    }
}

// Holds both the shapes as requested and the last entry of simpler() for the round ones, so the
// coarsest versions pass the same checks. The volume beside each case is worked out by formula,
// independently of the mesh code.
std::vector<ShapeCase> shapes(bool closedOnly) {
    std::vector<ShapeCase> all = {
        {"box",
         [] {
             return Mesh::box("Box", {2.0f, 3.0f, 4.0f}, kTint);
         },
         true, 24.0f, 0, 0},
        {"cylinder", [] { return Mesh::cylinder("Tower", 0.5f, 2.0f, 8, kTint); }, true,
         polygonArea(8, 0.5f) * 2.0f, 0, 0},
        {"triangularCylinder", [] { return Mesh::cylinder("Prism", 1.0f, 1.0f, 3, kTint); }, true,
         polygonArea(3, 1.0f), 0, 0},
        {"cone", [] { return Mesh::cone("Hat", 1.0f, 3.0f, 10, kTint); }, true,
         polygonArea(10, 1.0f) * 3.0f / 3.0f, 0, 0},
        {"sphere", [] { return Mesh::sphere("Ball", 2.0f, 6, 10, kTint); }, true, 0.0f,
         0.75f * 4.0f / 3.0f * kPi * 8.0f, 4.0f / 3.0f * kPi * 8.0f},
        {"coarseSphere", [] { return Mesh::sphere("Gem", 1.0f, 2, 4, kTint); }, true, 0.0f, 0.5f,
         4.0f / 3.0f * kPi},
        {"quad",
         [] {
             return Mesh::quad("Tile", {2.0f, 1.0f}, kTint);
         },
         false, 0, 0, 0},
        // The simplest versions drawn for small shapes are sound shapes of their own.
        {"simplestCylinder",
         [] { return Mesh::cylinder("Tower", 0.5f, 2.0f, 8, kTint)->simpler().back().mesh; }, true,
         polygonArea(3, 0.5f) * 2.0f, 0, 0},
        {"simplestCone",
         [] { return Mesh::cone("Hat", 1.0f, 3.0f, 10, kTint)->simpler().back().mesh; }, true,
         polygonArea(3, 1.0f) * 3.0f / 3.0f, 0, 0},
        {"simplestSphere",
         [] { return Mesh::sphere("Ball", 2.0f, 6, 10, kTint)->simpler().back().mesh; }, true,
         4.0f / 3.0f * 8.0f, 0, 0},  // four sides, two bands: an octahedron
    };
    if (closedOnly) {
        // Leaves out the quad, the one case marked as open.
        std::erase_if(all, [](const ShapeCase& c) { return !c.closed; });
    }
    return all;
}

// GoogleTest requires these names to be unique within a suite and made of letters, digits and
// underscores, which limits what a label may contain.
std::string shapeName(const ::testing::TestParamInfo<ShapeCase>& info) {
    return info.param.label;
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshShapeTest, ::testing::ValuesIn(shapes(false)), shapeName);
INSTANTIATE_TEST_SUITE_P(Shapes, ClosedMeshTest, ::testing::ValuesIn(shapes(true)), shapeName);

TEST(MeshTest, BoxFacesAreFlatAndOnItsBounds) {
    const auto box = Mesh::box("Box", {2.0f, 4.0f, 6.0f});
    // Six faces with four corners each: corners are not shared between faces, since each face
    // needs its own flat normal. Two triangles per face make 12.
    EXPECT_EQ(box->vertexCount(), 24u);
    EXPECT_EQ(box->triangleCount(), 12u);
    for (size_t v = 0; v < box->vertexCount(); ++v) {
        const Vec3 n = box->normals()[v];
        const Vec3 p = box->positions()[v];
        // The distance of a vertex along its normal must equal the half size on that axis. For the
        // normal (0, -1, 0) the vertex has y = -2, and both sides give 2.
        EXPECT_FLOAT_EQ(glm::dot(p, n), glm::dot(glm::abs(n), Vec3(1.0f, 2.0f, 3.0f)));
    }
}

TEST(MeshTest, SphereNormalsPointFromTheCentre) {
    const auto sphere = Mesh::sphere("Ball", 3.0f, 5, 7);
    for (size_t v = 0; v < sphere->vertexCount(); ++v) {
        EXPECT_NEAR(glm::length(sphere->positions()[v]), 3.0f, 1e-5f);
        // Around the origin, a position divided by the radius is already the unit normal.
        EXPECT_NEAR(glm::distance(sphere->positions()[v] / 3.0f, sphere->normals()[v]), 0.0f,
                    1e-5f);
    }
}

TEST(MeshTest, TooFewSegmentsAreRaisedToThree) {
    EXPECT_EQ(Mesh::cylinder("C", 1.0f, 1.0f, 1)->triangleCount(), 12u);  // 3 sides x2 + 2 caps x3
    // A negative count is raised as well: three sides and three triangles for the base.
    EXPECT_EQ(Mesh::cone("K", 1.0f, 1.0f, -4)->triangleCount(), 6u);
    EXPECT_EQ(Mesh::sphere("S", 1.0f, 0, 0)->triangleCount(), 6u);  // 2 bands of 3
}

TEST(MeshTest, FrontFacesAppearClockwiseThroughTheCamera) {
    Time time;
    Scene scene(0, "view", time);
    Object& rig = scene.createObject("Camera");
    // No rotation is set, so the test relies on the camera's default direction to see the quad
    // from negative z.
    rig.setPosition({0.0f, 0.0f, -5.0f});
    const Camera& camera = rig.addComponent<Camera>();
    const auto quad = Mesh::quad("Tile", {2.0f, 2.0f});
    const auto& p = quad->positions();
    const auto& i = quad->indices();
    for (size_t t = 0; t < quad->triangleCount(); ++t) {
        const Vec3 a = camera.worldToScreenPoint(p[i[3 * t]]);
        const Vec3 b = camera.worldToScreenPoint(p[i[3 * t + 1]]);
        const Vec3 c = camera.worldToScreenPoint(p[i[3 * t + 2]]);
        // With y down, a positive cross product is clockwise as seen.
        EXPECT_GT((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y), 0.0f);
    }
}

// How far `mesh` reaches along `direction`: for convex shapes the largest gap between two such
// reaches over all directions is how far apart their outlines stray.
float reachAlong(const Mesh& mesh, Vec3 direction) {
    // Starts below the reach of the test shapes so that the first vertex replaces it; a mesh
    // without vertices would return this value.
    float reach = -1e30f;
    for (const Vec3& p : mesh.positions()) {
        reach = std::max(reach, glm::dot(p, direction));
    }
    return reach;
}

// Directions spread evenly over the sphere.
std::vector<Vec3> directions(int count) {
    std::vector<Vec3> all;
    // The golden angle, about 2.4 radians. Turning by it at each step keeps successive points from
    // lining up in columns.
    const float golden = kPi * (3.0f - std::sqrt(5.0f));
    for (int i = 0; i < count; ++i) {
        // Heights sit at the middle of equal slices, and equal slices of a sphere have equal area.
        // With 4000 points y runs from 0.99975 to -0.99975, so the poles themselves are never hit.
        const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const float ring = std::sqrt(1.0f - y * y);
        all.push_back({ring * std::cos(golden * i), y, ring * std::sin(golden * i)});
    }
    return all;
}

struct RoundCase {
    const char* label;
    std::function<std::shared_ptr<const Mesh>()> make;
};

void PrintTo(const RoundCase& c, std::ostream* out) {
    *out << c.label;
}

class SimplerMeshTest : public ::testing::TestWithParam<RoundCase> {};

// Each simpler version has fewer triangles than the one before, and as long as a unit spans at
// most its pixelsPerUnit its outline stays within half a pixel of the full shape's.
TEST_P(SimplerMeshTest, FewerTrianglesWithTheOutlineWithinHalfAPixel) {
    const auto full = GetParam().make();
    // With an empty list the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(full->simpler().empty());
    size_t triangles = full->triangleCount();
    // Larger than a real threshold, so the first version passes the comparison; later ones must
    // have strictly falling thresholds.
    float pixelsPerUnit = 1e30f;
    for (const Mesh::Simpler& simpler : full->simpler()) {
        SCOPED_TRACE(::testing::Message() << simpler.mesh->triangleCount() << " triangles");
        ASSERT_EQ(simpler.mesh->problem(), "");
        EXPECT_EQ(simpler.mesh->name(), full->name());
        EXPECT_LT(simpler.mesh->triangleCount(), triangles);
        EXPECT_LT(simpler.pixelsPerUnit, pixelsPerUnit);
        triangles = simpler.mesh->triangleCount();
        pixelsPerUnit = simpler.pixelsPerUnit;
        float stray = 0.0f;
        for (const Vec3 direction : directions(4000)) {
            // The absolute value catches a simpler outline that bulges out as well as one that
            // cuts in.
            stray = std::max(stray, std::abs(reachAlong(*full, direction) -
                                             reachAlong(*simpler.mesh, direction)));
        }
        // Stray is in mesh units, so multiplying by pixels per unit gives pixels: 0.02 units at 20
        // pixels per unit is 0.4 pixels. The factor 1.001 leaves room for rounding.
        EXPECT_LE(stray * simpler.pixelsPerUnit, Mesh::kSimplerOutlinePixels * 1.001f);
        // Not needlessly coarse in its choice either: the outline does stray by half as much.
        EXPECT_GT(stray * simpler.pixelsPerUnit, Mesh::kSimplerOutlinePixels * 0.5f);
    }
}

// The proportions differ on purpose of coverage: a disc 0.04 high with radius 0.6, a column 3 high
// with radius 0.1, and spheres of different size and detail.
INSTANTIATE_TEST_SUITE_P(
    Table, SimplerMeshTest,
    ::testing::Values(RoundCase{"cylinder", [] { return Mesh::cylinder("C", 0.6f, 0.04f, 16); }},
                      RoundCase{"tallCylinder", [] { return Mesh::cylinder("T", 0.1f, 3.0f, 10); }},
                      RoundCase{"cone", [] { return Mesh::cone("K", 0.7f, 2.2f, 7); }},
                      RoundCase{"sphere", [] { return Mesh::sphere("S", 0.3f, 5, 8); }},
                      RoundCase{"roundSphere", [] { return Mesh::sphere("R", 2.0f, 6, 10); }}),
    [](const ::testing::TestParamInfo<RoundCase>& info) { return std::string(info.param.label); });

TEST(MeshTest, TheSimplestGoodEnoughVersionIsChosenForEachSize) {
    const auto full = Mesh::cylinder("C", 1.0f, 1.0f, 16);
    const auto& simpler = full->simpler();
    // The checks below index the first two versions.
    ASSERT_GE(simpler.size(), 2u);
    // Null means that no simpler version is good enough at this size.
    EXPECT_EQ(full->simplestFor(simpler[0].pixelsPerUnit * 1.01f), nullptr);
    // The threshold itself still counts as good enough. Addresses are compared, so the result must
    // point into the mesh's own list and not at a copy.
    EXPECT_EQ(full->simplestFor(simpler[0].pixelsPerUnit), &simpler[0].mesh);
    EXPECT_EQ(full->simplestFor(simpler[1].pixelsPerUnit * 1.01f), &simpler[0].mesh);
    EXPECT_EQ(full->simplestFor(simpler[1].pixelsPerUnit), &simpler[1].mesh);
    EXPECT_EQ(full->simplestFor(0.0f), &simpler.back().mesh);
    // Shapes without round parts have no simpler versions.
    EXPECT_TRUE(Mesh::box("B", Vec3(1.0f))->simpler().empty());
    EXPECT_EQ(Mesh::box("B", Vec3(1.0f))->simplestFor(0.0f), nullptr);
}

struct BrokenCase {
    const char* label;
    std::vector<Vec3> normals;
    std::vector<uint32_t> indices;
    // Text that the reported problem must contain, besides the quoted mesh name.
    const char* fragment;
};

void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.label;
}

class MeshProblemTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(MeshProblemTest, NamesTheMeshAndWhatIsWrong) {
    const BrokenCase c = GetParam();
    const std::vector<Vec3> positions(3, Vec3(0.0f));
    // Construction accepts the inconsistent arrays; the fault is only reported by problem(). Three
    // positions and three colours match each other, so only the normals and indices of the case
    // can be wrong.
    const Mesh mesh("Broken", positions, c.normals, std::vector<Color>(3), c.indices);
    const std::string problem = mesh.problem();
    EXPECT_NE(problem.find("'Broken'"), std::string::npos) << problem;
    EXPECT_NE(problem.find(c.fragment), std::string::npos) << problem;
}

// One normal for three positions, four indices where triangles need a multiple of three, and the
// value 3 at index 2 where only 0 to 2 exist.
INSTANTIATE_TEST_SUITE_P(
    Table, MeshProblemTest,
    ::testing::Values(BrokenCase{"missingNormals", {kUp}, {0, 1, 2}, "1 normals"},
                      BrokenCase{"partialTriangle", {kUp, kUp, kUp}, {0, 1, 2, 0}, "4 indices"},
                      BrokenCase{"indexPastEnd", {kUp, kUp, kUp}, {0, 1, 3}, "index 2 is 3"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace engine
