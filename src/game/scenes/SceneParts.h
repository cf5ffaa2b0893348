#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

namespace game {

/// The first object of the scene named `name`, active or not; a scene builder that asks for an
/// object the interface was built without has a fault, so it throws naming the object.
engine::Object& requireObject(engine::Scene& scene, const char* name);

/// A new object under `parent` (none: at the top) showing `mesh` in a plain material of `color`
/// named after the object, at `position` in its parent's space.
engine::Object& meshObject(engine::Scene& scene, const std::string& name, engine::Object* parent,
                           std::shared_ptr<const engine::Mesh> mesh, engine::Color color,
                           engine::Vec3 position);

}  // namespace game
