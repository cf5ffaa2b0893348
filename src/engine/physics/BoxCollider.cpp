/*
 * Answers sphere and ray queries for a box that may be turned and scaled. Both queries move their
 * input into the box's own frame, centered on the box and aligned with its axes, so each axis can
 * be tested against plus or minus its half extent.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec3 BoxCollider::worldCenter() const {
    return Vec3(object().worldMatrix() * Vec4(center, 1.0f));
}

// The absolute value keeps a negative size from swapping the bounds: size (2, -4, 1) at scale (3,
// 1, 1) gives (3, 2, 0.5).
Vec3 BoxCollider::worldHalfExtents() const {
    // The length of each world matrix column is the world scale along that local axis.
    const Mat4 m = object().worldMatrix();
    const Vec3 scale(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
    return glm::abs(size) * scale * 0.5f;
}

bool BoxCollider::overlapsSphere(Vec3 sphereCenter, float sphereRadius) const {
    // Written as a negation so that NaN is refused too.
    if (!(sphereRadius >= 0.0f)) {
        return false;
    }
    const Vec3 half = worldHalfExtents();
    const Vec3 local = glm::conjugate(worldRotation()) * (sphereCenter - worldCenter());
    // What is left after clamping is the gap to the nearest point of the box, zero inside it. With
    // half extents of 1, local (3, 0, 0) leaves (2, 0, 0), so a radius of 2 just touches.
    const Vec3 outside = local - glm::clamp(local, -half, half);
    return glm::dot(outside, outside) <= sphereRadius * sphereRadius;
}

std::optional<float> BoxCollider::intersectRay(const Ray& ray, float maxDistance) const {
    if (!ray.hasDirection() || !(maxDistance >= 0.0f)) {
        return std::nullopt;
    }
    // Work in the box's own frame, where it is axis aligned; rotation keeps distances.
    const Quat toLocal = glm::conjugate(worldRotation());
    const Vec3 half = worldHalfExtents();
    const Vec3 origin = toLocal * (ray.origin() - worldCenter());
    const Vec3 direction = toLocal * ray.direction();

    // The interval [enter, exit] is narrowed axis by axis. Starting at 0 yields 0 for a ray that
    // begins inside and drops a box behind it.
    float enter = 0.0f;
    float exit = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them, and dividing by zero could give
        // NaN.
        if (direction[axis] == 0.0f) {
            if (std::abs(origin[axis]) > half[axis]) {
                return std::nullopt;
            }
            continue;
        }
        // With half extent 1, origin -5 and direction 1, the faces are met at 4 and 6. A negative
        // direction meets them in reverse, hence the swap.
        float near = (-half[axis] - origin[axis]) / direction[axis];
        float far = (half[axis] - origin[axis]) / direction[axis];
        if (near > far) {
            std::swap(near, far);
        }
        enter = std::max(enter, near);
        exit = std::min(exit, far);
        if (enter > exit) {
            return std::nullopt;
        }
    }
    return enter;
}

void BoxCollider::describe(FieldVisitor& visitor) {
    visitor.value("centerX", center.x);
    visitor.value("centerY", center.y);
    visitor.value("centerZ", center.z);
    visitor.value("sizeX", size.x);
    visitor.value("sizeY", size.y);
    visitor.value("sizeZ", size.z);
}

}  // namespace engine
