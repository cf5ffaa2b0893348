#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Quat axisAngle(Vec3 axis, float degrees) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// The matrix of a rotation as the Euler angles are read from it, and the sine of its pitch.
// Column-major: m[col][row]. Row 1 of the matrix holds -sin(x) in column 2.
struct EulerMatrix {
    explicit EulerMatrix(Quat q)
        : m(glm::mat4_cast(glm::normalize(q))), sinX(std::clamp(-m[2][1], -1.0f, 1.0f)) {}
    // Looking straight up or down, the roll is folded into the yaw.
    bool upright() const { return std::abs(sinX) < 0.99999f; }
    float yawRadians() const {
        return upright() ? std::atan2(m[2][0], m[2][2]) : std::atan2(-m[0][2], m[0][0]);
    }

    Mat4 m;
    float sinX;
};

}  // namespace

Quat fromEulerDegrees(Vec3 degrees) {
    return axisAngle(kUp, degrees.y) * axisAngle(kRight, degrees.x) *
           axisAngle(kForward, degrees.z);
}

Vec3 toEulerDegrees(Quat q) {
    // Inverse of fromEulerDegrees (y * x * z order).
    const EulerMatrix euler(q);
    const float x = std::asin(euler.sinX);
    const float y = euler.yawRadians();
    const float z = euler.upright() ? std::atan2(euler.m[0][1], euler.m[1][1]) : 0.0f;
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)),
            wrapDegrees(glm::degrees(z))};
}

float yawDegrees(Quat q) {
    return wrapDegrees(glm::degrees(EulerMatrix(q).yawRadians()));
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) {
        return identityRotation();
    }
    const Vec3 f = forward / length;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Forward is parallel to up: pick any right axis.
        r = std::abs(f.x) < 0.9f ? glm::cross(kRight, f) : glm::cross(kForward, f);
        r = glm::cross(f, r);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 basis;
    basis[0] = r;
    basis[1] = u;
    basis[2] = f;
    return glm::normalize(glm::quat_cast(basis));
}

float angleBetween(Quat a, Quat b) {
    // From the turn that takes a to b. atan2 keeps small angles exact where the acos of a dot
    // product would read a rotation against itself as some hundredths of a degree apart.
    const Quat turn = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    const float sinHalf = glm::length(Vec3(turn.x, turn.y, turn.z));
    return glm::degrees(2.0f * std::atan2(sinHalf, std::abs(turn.w)));
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    if (angle <= maxDegrees || angle < 1e-4f) {
        return to;
    }
    if (maxDegrees <= 0.0f) {
        return from;
    }
    return glm::slerp(from, to, maxDegrees / angle);
}

Quat yawRotation(float degrees) {
    return axisAngle(kUp, degrees);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance) {
    const Vec3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDistance;
}

}  // namespace engine
