/*
 * Normalizes a ray's direction, leaving it zero when the length is zero or not finite.
 */
#include "engine/physics/Ray.h"

#include <cmath>

namespace engine {

Ray::Ray(Vec3 origin, Vec3 direction) : origin_(origin), direction_(0.0f) {
    const float length = glm::length(direction);
    if (length > 0.0f && std::isfinite(length)) {
        direction_ = direction / length;
    }
}

}  // namespace engine
