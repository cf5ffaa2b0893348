/*
 * Checks that a camera's pixel-to-ray, point-to-pixel and matrix calculations agree with one
 * another on a portrait canvas. Before each test the fixture configures the canvas, builds a scene
 * with one camera and fixes its pose, field of view and clip planes. The geometry tests cast rays
 * through known pixels, and several project a point on the ray back to the screen. The canvas size
 * is static state outside the scene, so changing its height alters what an existing camera
 * returns. Further tests cover the limits on settings, the choice of main camera and cameras tied
 * to a picture area.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Suits directions and positions of a few units. Pixel comparisons pass a looser 1e-2, because a
// float near 1000 carries a larger rounding error.
constexpr float kTolerance = 1e-4f;

void expectNear(Vec3 actual, Vec3 expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Rounding can push the dot product of two unit vectors slightly past 1, where acos returns NaN,
// hence the clamp.
float degreesBetween(Vec3 a, Vec3 b) {
    return glm::degrees(
        std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

// The canvas these tests look through: 720 x 1280 at its least height, up to 1680.
struct PortraitCanvas {
    // The configuration is static, so the destructor puts the default back; otherwise the portrait
    // size would leak into whichever test runs next.
    PortraitCanvas() { CanvasSpace::configure({720.0f, 1280.0f, 1680.0f}); }
    ~PortraitCanvas() { CanvasSpace::configure({}); }
};

class CameraTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse. The canvas is therefore configured
    // before the camera exists and reset only after the scene is gone, and `time` is ready when
    // the scene's initialiser uses it.
    PortraitCanvas canvas;
    Time time;
    Scene scene{0, "view", time};
    Object& rig = scene.createObject("Main Camera");
    Camera& camera = rig.addComponent<Camera>();

    void SetUp() override {
        rig.setPosition({1.0f, 12.0f, -8.0f});
        rig.setEulerAngles({50.0f, 30.0f, 0.0f});  // tilted down over the board, turned a little
        camera.setFieldOfView(60.0f);
        camera.setClipPlanes(0.5f, 200.0f);
    }

    // Direction of the ray through `pixel`, in the camera's own axes.
    Vec3 localDirection(Vec2 pixel) const {
        // The inverse rotation undoes the rig's pose, so x, y and z mean right, up and forward
        // here however the rig is turned.
        return glm::inverse(rig.rotation()) * camera.screenPointToRay(pixel).direction();
    }
};

TEST_F(CameraTest, TheCentrePixelLooksAlongForward) {
    const Ray ray = camera.screenPointToRay({360.0f, 640.0f});
    expectNear(ray.direction(), rig.forward());
    // The ray starts on the near plane, 0.5 in front of the camera, not at the camera's own
    // position.
    expectNear(ray.origin(), rig.position() + rig.forward() * 0.5f);
}

TEST_F(CameraTest, AnUnturnedCameraHasRightAndUpOnScreen) {
    rig.setRotation(identityRotation());
    const Vec3 toRight = camera.screenPointToRay({720.0f, 640.0f}).direction();
    // Pixel y counts downward from the top edge, so y = 0 must give a ray that points up in the
    // world.
    const Vec3 toTop = camera.screenPointToRay({360.0f, 0.0f}).direction();
    EXPECT_GT(toRight.x, 0.0f);
    EXPECT_NEAR(toRight.y, 0.0f, kTolerance);
    EXPECT_GT(toTop.y, 0.0f);
    EXPECT_NEAR(toTop.x, 0.0f, kTolerance);
    EXPECT_GT(toRight.z, 0.0f);
    EXPECT_GT(toTop.z, 0.0f);
}

TEST_F(CameraTest, CornersGoOutwardSymmetrically) {
    const Vec3 topLeft = localDirection({0.0f, 0.0f});
    const Vec3 topRight = localDirection({720.0f, 0.0f});
    const Vec3 bottomLeft = localDirection({0.0f, 1280.0f});
    const Vec3 bottomRight = localDirection({720.0f, 1280.0f});

    EXPECT_LT(topLeft.x, 0.0f);
    EXPECT_GT(topLeft.y, 0.0f);
    EXPECT_GT(topRight.x, 0.0f);
    EXPECT_GT(topRight.y, 0.0f);
    EXPECT_LT(bottomLeft.x, 0.0f);
    EXPECT_LT(bottomLeft.y, 0.0f);
    EXPECT_GT(bottomRight.x, 0.0f);
    EXPECT_LT(bottomRight.y, 0.0f);
    // Mirrored corners differ only in the signs of x and y, so their absolute values must match.
    // This would catch a centre that is off by a fraction of a pixel.
    for (const Vec3& corner : {topRight, bottomLeft, bottomRight}) {
        expectNear(glm::abs(corner), glm::abs(topLeft));
    }

    // The top and bottom edges are one field of view apart; the sides by the wider horizontal one.
    const float vertical =
        degreesBetween(localDirection({360.0f, 0.0f}), localDirection({360.0f, 1280.0f}));
    EXPECT_NEAR(vertical, 60.0f, 1e-2f);
    const float horizontal =
        degreesBetween(localDirection({0.0f, 640.0f}), localDirection({720.0f, 640.0f}));
    // Half the vertical angle is 30 degrees, with a tangent of 0.577. Scaled by 720/1280 that is
    // 0.325, or 17.99 degrees, so the full horizontal angle is about 36. Scaling the angle itself
    // by the aspect would give 33.75, which is wrong.
    const float expected =
        2.0f * glm::degrees(std::atan(std::tan(glm::radians(30.0f)) * 720.0f / 1280.0f));
    EXPECT_NEAR(horizontal, expected, 1e-2f);
}

TEST_F(CameraTest, WorldToScreenPointInvertsTheRay) {
    const Vec2 pixels[] = {
        {360.0f, 640.0f}, {0.0f, 0.0f}, {720.0f, 1280.0f}, {100.0f, 900.0f}, {650.0f, 30.0f}};
    for (const Vec2 pixel : pixels) {
        for (const float distance : {1.0f, 15.0f, 120.0f}) {
            SCOPED_TRACE(::testing::Message() << pixel.x << "," << pixel.y << " at " << distance);
            const Vec3 world = camera.screenPointToRay(pixel).pointAt(distance);
            const Vec3 screen = camera.worldToScreenPoint(world);
            EXPECT_NEAR(screen.x, pixel.x, 1e-2f);
            EXPECT_NEAR(screen.y, pixel.y, 1e-2f);
            // The z of a screen point is depth along the camera's forward axis, not length along
            // the ray. The two differ for pixels away from the centre, where the ray slants.
            EXPECT_NEAR(screen.z, glm::dot(world - rig.position(), rig.forward()), 1e-3f);
        }
    }
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
    EXPECT_LT(camera.worldToScreenPoint(rig.position() - rig.forward() * 3.0f).z, 0.0f);
    // The camera's own position has depth 0, where a plain perspective divide would yield infinity
    // or NaN.
    const Vec3 atCamera = camera.worldToScreenPoint(rig.position());
    EXPECT_TRUE(std::isfinite(atCamera.x) && std::isfinite(atCamera.y));
}

TEST_F(CameraTest, TheMatricesProjectLikeWorldToScreenPoint) {
    const Mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    // Dividing by w turns clip coordinates into the -1 to 1 range on each axis.
    const auto toNdc = [&](Vec3 world) {
        const Vec4 clip = viewProjection * Vec4(world, 1.0f);
        return Vec3(clip) / clip.w;
    };
    for (const Vec2 pixel : {Vec2(360.0f, 640.0f), Vec2(50.0f, 1200.0f), Vec2(700.0f, 10.0f)}) {
        const Vec3 world = camera.screenPointToRay(pixel).pointAt(20.0f);
        const Vec3 ndc = toNdc(world);
        // Maps -1..1 to 0..720: pixel 700 corresponds to x = 0.944. The y line below is flipped
        // because NDC y grows upward and pixel y downward, so pixel 10 corresponds to y = 0.984.
        EXPECT_NEAR((ndc.x + 1.0f) * 0.5f * 720.0f, pixel.x, 1e-2f);
        EXPECT_NEAR((1.0f - ndc.y) * 0.5f * 1280.0f, pixel.y, 1e-2f);
    }
    // Depth runs from -1 at the near plane to 1 at the far plane.
    EXPECT_NEAR(toNdc(rig.position() + rig.forward() * 0.5f).z, -1.0f, 1e-3f);
    EXPECT_NEAR(toNdc(rig.position() + rig.forward() * 200.0f).z, 1.0f, 1e-3f);
    // The camera's own position maps to the view-space origin.
    expectNear(Vec3(camera.viewMatrix() * Vec4(rig.position(), 1.0f)), Vec3(0.0f));
}

// A taller canvas shows more above and below at the same scale; the sides stay where they were.
TEST_F(CameraTest, ATallerCanvasShowsMoreAboveAndBelowAtTheSameScale) {
    const float scale = camera.pixelsPerUnitAt(10.0f);
    const float across =
        degreesBetween(localDirection({0.0f, 640.0f}), localDirection({720.0f, 640.0f}));
    const float upDown =
        degreesBetween(localDirection({360.0f, 0.0f}), localDirection({360.0f, 1280.0f}));
    // The same camera is measured again without being touched, so it has to pick up the new canvas
    // height by itself. The centre pixel moves from y = 640 to y = 840.
    CanvasSpace::setHeight(1680.0f);
    EXPECT_FLOAT_EQ(camera.pixelsPerUnitAt(10.0f), scale);
    expectNear(camera.screenPointToRay({360.0f, 840.0f}).direction(), rig.forward());
    EXPECT_NEAR(degreesBetween(localDirection({0.0f, 840.0f}), localDirection({720.0f, 840.0f})),
                across, 1e-2f);
    // At an unchanged scale the half height grows from 640 to 840 pixels, so its tangent grows
    // from 0.577 to 0.758. That makes about 74.3 degrees in all, clear of the 70 required.
    EXPECT_GT(degreesBetween(localDirection({360.0f, 0.0f}), localDirection({360.0f, 1680.0f})),
              upDown + 10.0f);
    // What lay 100 pixels above the centre still does, the centre having moved down 200.
    const Vec3 world = [&] {
        // The point has to be picked on the short canvas, where y = 540 is 100 above the centre at
        // 640. The height goes back to 1680 before measuring, so the same point is expected at 840
        // - 100 = 740.
        CanvasSpace::setHeight(1280.0f);
        const Vec3 point = camera.screenPointToRay({360.0f, 540.0f}).pointAt(25.0f);
        CanvasSpace::setHeight(1680.0f);
        return point;
    }();
    const Vec3 screen = camera.worldToScreenPoint(world);
    EXPECT_NEAR(screen.x, 360.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 740.0f, 1e-2f);
    // The matrices the renderer draws with agree.
    const Vec4 clip = camera.projectionMatrix() * camera.viewMatrix() * Vec4(world, 1.0f);
    EXPECT_NEAR((1.0f - clip.y / clip.w) * 0.5f * 1680.0f, 740.0f, 1e-2f);
    EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f * 720.0f, 360.0f, 1e-2f);
}

TEST_F(CameraTest, SettingsStayWithinWorkableRanges) {
    // A field of view of 0 or 180 degrees has no usable tangent, so out-of-range values are
    // clamped to 1 and 179.
    camera.setFieldOfView(0.0f);
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 1.0f);
    camera.setFieldOfView(400.0f);
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 179.0f);
    // Both planes are negative and in reverse order. Only the rule that matters for projection is
    // checked, 0 < near < far, not the values chosen instead.
    camera.setClipPlanes(-1.0f, -5.0f);
    EXPECT_GT(camera.nearPlane(), 0.0f);
    EXPECT_GT(camera.farPlane(), camera.nearPlane());
}

// Sets the field of view as a scene file or the driver's set command does, through the fields.
class FieldOfViewWriter final : public FieldVisitor {
public:
    explicit FieldOfViewWriter(float degrees) : degrees_(degrees) {}
    // Overriding one overload hides the base class's others by name, which is why the
    // using-declaration below brings them back.
    void value(const char* name, float& v) override {
        if (std::string(name) == "fieldOfView") {
            // Writes straight through the reference, so setFieldOfView and whatever it updates are
            // bypassed.
            v = degrees_;
        }
    }
    using FieldVisitor::value;

private:
    float degrees_;
};

TEST_F(CameraTest, ScreenPointsFollowEveryChangeOfTheFieldOfView) {
    // Compared with the projection matrix, which is built from the field of view afresh.
    const Vec3 world = camera.screenPointToRay({200.0f, 300.0f}).pointAt(25.0f);
    auto expectProjectedByTheMatrix = [&](const char* step) {
        SCOPED_TRACE(step);
        const Vec4 clip = camera.projectionMatrix() * camera.viewMatrix() * Vec4(world, 1.0f);
        const Vec3 screen = camera.worldToScreenPoint(world);
        EXPECT_NEAR(screen.x, (clip.x / clip.w + 1.0f) * 0.5f * 720.0f, 1e-2f);
        EXPECT_NEAR(screen.y, (1.0f - clip.y / clip.w) * 0.5f * 1280.0f, 1e-2f);
    };
    expectProjectedByTheMatrix("60 degrees");
    camera.setFieldOfView(30.0f);
    expectProjectedByTheMatrix("zoomed in to 30");
    FieldOfViewWriter wide(95.0f);
    camera.describe(wide);
    // Stops the test if the visitor found no field of that name; the next comparison would
    // otherwise still run at 30 degrees and pass without testing anything.
    ASSERT_EQ(camera.fieldOfView(), 95.0f);
    expectProjectedByTheMatrix("set to 95 through its fields");
    camera.setFieldOfView(60.0f);
    expectProjectedByTheMatrix("back to 60");
    const Vec2 pixel(650.0f, 1100.0f);
    const Vec3 far = camera.screenPointToRay(pixel).pointAt(40.0f);
    EXPECT_NEAR(camera.worldToScreenPoint(far).x, pixel.x, 1e-2f) << "rays follow it too";
    EXPECT_NEAR(camera.worldToScreenPoint(far).y, pixel.y, 1e-2f);
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
    // With no tagged camera in the scene, an untagged active one is accepted.
    EXPECT_EQ(Camera::main(scene), &camera);
    Object& other = scene.createObject("Other");
    Camera& tagged = other.addComponent<Camera>();
    other.setTag("MainCamera");
    EXPECT_EQ(Camera::main(scene), &tagged);
    // An inactive object loses its claim even with the tag, so the choice falls back to the
    // untagged camera, and to null once that is inactive too.
    other.setActive(false);
    EXPECT_EQ(Camera::main(scene), &camera);
    rig.setActive(false);
    EXPECT_EQ(Camera::main(scene), nullptr);
}

}  // namespace
}  // namespace engine

TEST(PictureCamera, IsNeverTheMainCameraAndKeepsItsAreasProportions) {
    engine::Time time;
    engine::Scene scene{0, "pictures", time};
    engine::Object& area = scene.createObject("Frame");
    engine::Object& picture = scene.createObject("PictureCamera");
    engine::Camera& pictureCamera = picture.addComponent<engine::Camera>();
    pictureCamera.setPictureArea(&area);
    EXPECT_TRUE(pictureCamera.isPictureCamera());
    EXPECT_EQ(pictureCamera.pictureArea(), &area);
    EXPECT_EQ(engine::Camera::main(scene), nullptr) << "a picture camera alone is no main camera";
    engine::Object& plain = scene.createObject("Plain");
    engine::Camera& plainCamera = plain.addComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(scene), &plainCamera);

    // A wide area gets a wide projection: x is squeezed by the aspect, y is not.
    const engine::Mat4 wide = pictureCamera.projectionMatrix(2.0f);
    const engine::Mat4 square = pictureCamera.projectionMatrix(1.0f);
    // Element [0][0] scales x and holds the inverse of the aspect: at aspect 2 it is half of what
    // it is at aspect 1.
    EXPECT_FLOAT_EQ(wide[0][0] * 2.0f, square[0][0]);
    EXPECT_FLOAT_EQ(wide[1][1], square[1][1]);
}
