#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ray.h"

namespace engine {

/// A shape attached to an object that physics queries can find. The shape follows the object's
/// world transform. Concrete colliders derive through `ComponentOf<Self, Collider>`.
class Collider : public Component {
public:
    /// True when the shape and the sphere share at least one point (touching counts).
    /// A negative radius overlaps nothing.
    virtual bool overlapsSphere(Vec3 center, float radius) const = 0;
    /// Distance along `ray` to where it enters the shape, 0 when it starts inside; none when it
    /// misses or enters farther than `maxDistance`.
    virtual std::optional<float> intersectRay(const Ray& ray, float maxDistance) const = 0;
};

}  // namespace engine
