/*
 * Answers sphere and ray queries for a sphere in world space, using squared distances where it can
 * and a quadratic equation for the ray.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec3 SphereCollider::worldCenter() const {
    return Vec3(object().worldMatrix() * Vec4(center, 1.0f));
}

float SphereCollider::worldRadius() const {
    return std::abs(radius) * object().worldScaleMax();
}

bool SphereCollider::overlapsSphere(Vec3 sphereCenter, float sphereRadius) const {
    if (!(sphereRadius >= 0.0f)) {
        return false;
    }
    const Vec3 offset = sphereCenter - worldCenter();
    const float reach = worldRadius() + sphereRadius;
    return glm::dot(offset, offset) <= reach * reach;
}

std::optional<float> SphereCollider::intersectRay(const Ray& ray, float maxDistance) const {
    if (!ray.hasDirection() || !(maxDistance >= 0.0f)) {
        return std::nullopt;
    }
    const float r = worldRadius();
    const Vec3 fromCenter = ray.origin() - worldCenter();
    // Zero or less means the ray starts inside or on the surface.
    const float c = glm::dot(fromCenter, fromCenter) - r * r;
    if (c <= 0.0f) {
        return 0.0f;
    }
    const float b = glm::dot(fromCenter, ray.direction());
    if (b > 0.0f) {
        return std::nullopt;  // outside and heading away
    }
    // The direction has unit length, so the quadratic's leading factor is 1. From 5 units away,
    // aimed at the center of a sphere of radius 1: b = -5, c = 24, the discriminant is 1 and the
    // distance is 4.
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) {
        return std::nullopt;
    }
    const float distance = -b - std::sqrt(discriminant);
    if (distance > maxDistance) {
        return std::nullopt;
    }
    // Rounding may push a start just outside the surface slightly below zero.
    return std::max(distance, 0.0f);
}

void SphereCollider::describe(FieldVisitor& visitor) {
    visitor.value("centerX", center.x);
    visitor.value("centerY", center.y);
    visitor.value("centerZ", center.z);
    visitor.value("radius", radius);
}

}  // namespace engine
