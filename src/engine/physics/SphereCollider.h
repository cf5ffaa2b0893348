#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere around `center` (in the object's local space). Its world radius is `radius` times
/// the object's largest world scale factor, so it stays round under any scale.
class SphereCollider final : public ComponentOf<SphereCollider, Collider> {
public:
    static constexpr const char* kClassName = "SphereCollider";

    Vec3 center{0.0f};
    float radius = 0.5f;

    Vec3 worldCenter() const;
    float worldRadius() const;

    bool overlapsSphere(Vec3 sphereCenter, float sphereRadius) const override;
    std::optional<float> intersectRay(const Ray& ray, float maxDistance) const override;
    void describe(FieldVisitor& visitor) override;
};

}  // namespace engine
