#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// World axes: y is up and an unrotated object faces +z. A positive yaw turns +z towards +x.
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

inline Quat identityRotation() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

/// Rotation from Euler angles in degrees, applied z first, then x, then y.
Quat fromEulerDegrees(Vec3 degrees);
/// Euler angles in degrees of `rotation`, each in [0, 360).
Vec3 toEulerDegrees(Quat rotation);
/// The yaw alone, bit for bit `toEulerDegrees(rotation).y`, without working out the others.
float yawDegrees(Quat rotation);

/// Rotation whose forward axis points along `forward` with `up` as close to up as it can be.
/// A zero `forward` gives no rotation.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);

/// Turns `from` towards `to` by at most `maxDegrees`; never overshoots `to`.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);

/// Angle in degrees between two rotations, in [0, 180].
float angleBetween(Quat a, Quat b);

/// Rotation about the up axis only.
Quat yawRotation(float degrees);

/// Moves `current` towards `target` by at most `maxDistance`; never overshoots.
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance);

}  // namespace engine
