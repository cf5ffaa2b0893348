/*
 * Runs sphere and ray queries by walking a scene's colliders and asking each one for its own
 * answer. forEachCollider() does the filtering by active state and layer, so the three queries
 * differ only in how they collect results. It visits in scene order, which the queries rely on for
 * the order of equal results.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

namespace engine {

namespace {

// Calls `visit` for each collider that queries may see, in scene order.
template <class Visit>
void forEachCollider(const Scene& scene, LayerMask mask, Visit&& visit) {
    // The scene keeps its colliders in a list of their own, so a query looks at no other object.
    const TrackedComponents<Collider> colliders = scene.trackedComponents<Collider>();
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider& collider = colliders[i];
        const Object& object = collider.object();
        // An object can be active itself yet sit under an inactive parent, so the whole hierarchy
        // counts.
        if (object.activeInHierarchy() && mask.contains(object.layer())) {
            visit(collider);
        }
    }
}

}  // namespace

std::vector<Collider*> Physics::overlapSphere(const Scene& scene, Vec3 center, float radius,
                                              LayerMask mask) {
    std::vector<Collider*> found;
    forEachCollider(scene, mask, [&](Collider& collider) {
        if (collider.overlapsSphere(center, radius)) {
            found.push_back(&collider);
        }
    });
    return found;
}

std::optional<RaycastHit> Physics::raycast(const Scene& scene, const Ray& ray, float maxDistance,
                                           LayerMask mask) {
    std::optional<RaycastHit> nearest;
    forEachCollider(scene, mask, [&](Collider& collider) {
        const std::optional<float> distance = collider.intersectRay(ray, maxDistance);
        // The strict comparison keeps the earlier collider on a tie: distances 5, 3, 3 in scene
        // order return the second one.
        if (distance && (!nearest || *distance < nearest->distance)) {
            nearest = RaycastHit{&collider, &collider.object(), ray.pointAt(*distance), *distance};
        }
    });
    return nearest;
}

std::vector<RaycastHit> Physics::raycastAll(const Scene& scene, const Ray& ray, float maxDistance,
                                            LayerMask mask) {
    std::vector<RaycastHit> hits;
    forEachCollider(scene, mask, [&](Collider& collider) {
        if (const std::optional<float> distance = collider.intersectRay(ray, maxDistance)) {
            hits.push_back(
                RaycastHit{&collider, &collider.object(), ray.pointAt(*distance), *distance});
        }
    });
    // The sort must be stable to keep scene order among equal distances: A at 5, B at 3, C at 5
    // come out as B, A, C.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

}  // namespace engine
