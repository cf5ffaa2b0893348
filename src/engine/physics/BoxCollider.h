#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box of `size` around `center` (both in the object's local space), turned with the object's
/// world rotation and stretched by its world scale along each of its own axes.
class BoxCollider final : public ComponentOf<BoxCollider, Collider> {
public:
    static constexpr const char* kClassName = "BoxCollider";

    Vec3 center{0.0f};
    Vec3 size{1.0f};

    Vec3 worldCenter() const;
    Quat worldRotation() const { return object().rotation(); }
    /// Half the box's world extent along each of its own axes.
    Vec3 worldHalfExtents() const;

    bool overlapsSphere(Vec3 sphereCenter, float sphereRadius) const override;
    std::optional<float> intersectRay(const Ray& ray, float maxDistance) const override;
    void describe(FieldVisitor& visitor) override;
};

}  // namespace engine
