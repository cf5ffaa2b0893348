#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Ray.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

namespace engine {

/// Where a ray met a collider.
struct RaycastHit {
    Collider* collider = nullptr;
    Object* object = nullptr;
    Vec3 point{0.0f};
    /// World units from the ray's origin; 0 when the ray starts inside the collider.
    float distance = 0.0f;
};

/// Shape queries over the colliders of a scene. Only colliders on active live objects whose layer
/// is in the mask take part; templates never do. An object whose removal is pending is still
/// found until the end of the frame, when it leaves the scene.
class Physics {
public:
    static constexpr float kNoLimit = std::numeric_limits<float>::infinity();

    Physics() = delete;

    /// Colliders that share at least one point with the sphere, in scene order.
    static std::vector<Collider*> overlapSphere(const Scene& scene, Vec3 center, float radius,
                                                LayerMask mask = LayerMask::all());
    /// The nearest collider the ray enters within `maxDistance`; on equal distances the first in
    /// scene order.
    static std::optional<RaycastHit> raycast(const Scene& scene, const Ray& ray,
                                             float maxDistance = kNoLimit,
                                             LayerMask mask = LayerMask::all());
    /// Every collider the ray enters within `maxDistance`, nearest first (equal distances in
    /// scene order).
    static std::vector<RaycastHit> raycastAll(const Scene& scene, const Ray& ray,
                                              float maxDistance = kNoLimit,
                                              LayerMask mask = LayerMask::all());
};

}  // namespace engine
