/*
 * Picks the scene's main camera and turns an object's position and rotation, the lens settings and
 * the current canvas size into view and projection matrices and into conversions between canvas
 * pixels and world points. The canvas projection and the three point conversions share
 * tanHalfFov(), so what is drawn and what is picked line up; a change to the scaling belongs
 * there. That method caches its tangent in mutable fields, so even const calls can write to the
 * camera.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"

namespace engine {

namespace {

// The main camera among `count` cameras read by `at(i)`, skipping those that are not active.
template <class At>
Camera* pickMain(size_t count, At&& at) {
    Camera* first = nullptr;
    for (size_t i = 0; i < count; ++i) {
        Camera& camera = at(i);
        if (!camera.object().activeInHierarchy()) {
            continue;
        }
        if (camera.object().tag() == "MainCamera") {
            return &camera;
        }
        // Only remembered, not returned: a tagged camera later in the list still wins over an
        // untagged one before it.
        if (first == nullptr && !camera.isPictureCamera()) {
            first = &camera;
        }
    }
    return first;
}

}  // namespace

Camera* Camera::main(const Scene& scene) {
    // The scene keeps its cameras in a list, so things placed by the camera as they appear
    // (health bars, hit numbers) do not search the whole scene for it.
    const TrackedComponents<Camera> cameras = scene.trackedComponents<Camera>();
    return pickMain(cameras.size(), [&cameras](size_t i) -> Camera& { return cameras[i]; });
}

Camera* Camera::main(const std::vector<Camera*>& cameras) {
    return pickMain(cameras.size(), [&cameras](size_t i) -> Camera& { return *cameras[i]; });
}

void Camera::setPictureArea(Object* area) {
    pictureArea_ = area;
    // Kept apart from the handle, so isPictureCamera() tells what was last set here, whatever the
    // handle gives later.
    picture_ = area != nullptr;
}

Mat4 Camera::projectionMatrix(float aspect) const {
    // Zero, negative and NaN aspects all fail the test and become 1, as the projection divides by
    // the aspect.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect > 0.0f ? aspect : 1.0f, near_,
                                 far_);
}

void Camera::setFieldOfView(float degrees) {
    // NaN is caught first because std::clamp would let it through.
    fieldOfView_ = std::isnan(degrees) ? 60.0f : std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::setClipPlanes(float nearPlane, float farPlane) {
    near_ = std::max(nearPlane, 0.001f);
    // Uses the near plane just stored, so the order matters: near 5 with far 2 gives far 5.005.
    far_ = std::max(farPlane, near_ * 1.001f);
}

float Camera::tanHalfFov() const {
    // Bit for bit: a field of view read back as the same number gives the same tangent.
    if (!tanFor_ || std::memcmp(&*tanFor_, &fieldOfView_, sizeof(float)) != 0) {
        tanFor_ = fieldOfView_;
        tan_ = std::tan(glm::radians(fieldOfView_) * 0.5f);
    }
    const CanvasSpace& screen = CanvasSpace::current();
    // The height ratio stays out of the cache since the canvas can change while the field of view
    // does not. At 60 degrees the tangent is 0.577; a canvas 1.5 times its least height gives
    // 0.866, about 82 degrees in all.
    return tan_ * (screen.height() / screen.minHeight());
}

Mat4 Camera::viewMatrix() const {
    const Mat4 world =
        glm::translate(Mat4(1.0f), object().position()) * glm::mat4_cast(object().rotation());
    return glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
    const CanvasSpace& screen = CanvasSpace::current();
    // The tangent grows with height, the angle does not, hence the way back through atan.
    const float fov = screen.height() == screen.minHeight() ? glm::radians(fieldOfView_)
                                                            : 2.0f * std::atan(tanHalfFov());
    return glm::perspectiveLH_NO(fov, aspect(), near_, far_);
}

Ray Camera::screenPointToRay(Vec2 pixel) const {
    // Screen point to [-1, 1] across and up the screen.
    const CanvasSpace& screen = CanvasSpace::current();
    const float across = pixel.x / screen.width() * 2.0f - 1.0f;
    const float up = 1.0f - pixel.y / screen.height() * 2.0f;
    const float t = tanHalfFov();
    const Vec3 onNearPlane = Vec3(across * t * aspect(), up * t, 1.0f) * near_;
    const Quat rotation = object().rotation();
    return Ray(object().position() + rotation * onNearPlane, rotation * onNearPlane);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec3 local = glm::inverse(object().rotation()) * (world - object().position());
    constexpr float kTiny = 1e-6f;
    // Only the divisor is kept off zero; the true local.z is returned, so callers can still test
    // its sign.
    const float depth = std::abs(local.z) < kTiny ? std::copysign(kTiny, local.z) : local.z;
    const float t = tanHalfFov();
    const float across = local.x / (depth * t * aspect());
    const float up = local.y / (depth * t);
    const CanvasSpace& screen = CanvasSpace::current();
    return {(across + 1.0f) * 0.5f * screen.width(), (1.0f - up) * 0.5f * screen.height(), local.z};
}

Vec3 Camera::screenPointToWorld(Vec2 pixel, float depth) const {
    const float t = tanHalfFov();
    const CanvasSpace& screen = CanvasSpace::current();
    // Multiplying by depth undoes the perspective division; at depth 0 every pixel gives the
    // camera's own position.
    const Vec3 local((pixel.x * 2.0f / screen.width() - 1.0f) * depth * t * aspect(),
                     (1.0f - pixel.y * 2.0f / screen.height()) * depth * t, depth);
    return object().position() + object().rotation() * local;
}

void Camera::describe(FieldVisitor& visitor) {
    visitor.value("fieldOfView", fieldOfView_);
    visitor.value("nearPlane", near_);
    visitor.value("farPlane", far_);
}

}  // namespace engine
