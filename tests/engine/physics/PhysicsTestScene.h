#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace engine::physics_test {

// A scene of its own with helpers to drop colliders into it.
class PhysicsSceneTest : public ::testing::Test {
protected:
    SphereCollider& addSphere(const std::string& name, Vec3 position, float radius, int layer = 0) {
        Object& object = scene.createObject(name);
        object.setPosition(position);
        object.setLayer(layer);
        auto& sphere = object.addComponent<SphereCollider>();
        sphere.radius = radius;
        return sphere;
    }
    BoxCollider& addBox(const std::string& name, Vec3 position, Vec3 size, int layer = 0) {
        Object& object = scene.createObject(name);
        object.setPosition(position);
        object.setLayer(layer);
        auto& box = object.addComponent<BoxCollider>();
        box.size = size;
        return box;
    }

    Time time;
    Scene scene{0, "physics test", time};
};

/// How far a computed distance or point may be from the exact one.
inline constexpr float kTolerance = 1e-4f;

}  // namespace engine::physics_test
