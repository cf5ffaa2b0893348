/*
 * Gives the scene builders two shared helpers, one that finds an object by exact name and one that
 * makes a coloured mesh object.
 */
#include "game/scenes/SceneParts.h"

#include <stdexcept>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

engine::Object& requireObject(engine::Scene& scene, const char* name) {
    for (const auto& object : scene.objects()) {
        if (object->name() == name) {
            return *object;
        }
    }
    throw std::logic_error(std::string("the battle interface has no ") + name);
}

engine::Object& meshObject(engine::Scene& scene, const std::string& name, engine::Object* parent,
                           std::shared_ptr<const engine::Mesh> mesh, engine::Color color,
                           engine::Vec3 position) {
    engine::Object& object = scene.createObject(name, parent);
    // The mesh may be shared between objects, but each call creates its own material, so
    // recolouring one object leaves the others alone.
    object.addComponent<engine::MeshRenderer>(std::move(mesh),
                                              std::make_shared<engine::Material>(name, color));
    object.setLocalPosition(position);
    return object;
}

}  // namespace game
