/*
 * Sorts the components of a scene into one list per drawable kind. gather() walks the active
 * objects once and asks kindOf() for a bit mask, which is cached per class in kinds_; search()
 * fills the same lists with a separate query for each kind. The lists hold plain pointers into the
 * scene, so they have to be refilled before use once components may have gone.
 */
#include "engine/render/gl/SceneContents.h"

#include <typeinfo>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Image.h"

namespace engine::gl {

void SceneContents::clear() {
    meshes.clear();
    lights.clear();
    lines.clear();
    particles.clear();
    images.clear();
    cameras.clear();
}

unsigned SceneContents::kindOf(const Component& component) {
    // typeid of a polymorphic reference gives the object's actual class, so a derived class gets
    // its own entry, and the casts below run once per class instead of once per component.
    const std::type_index type(typeid(component));
    const auto known = kinds_.find(type);
    if (known != kinds_.end()) {
        return known->second;
    }
    // The bits add up: a class deriving from two of these kinds gets both, and one that is none of
    // them is remembered as 0.
    unsigned kind = 0;
    kind |= dynamic_cast<const MeshRenderer*>(&component) != nullptr ? kMesh : 0u;
    kind |= dynamic_cast<const Light*>(&component) != nullptr ? kLight : 0u;
    kind |= dynamic_cast<const LineRenderer*>(&component) != nullptr ? kLine : 0u;
    kind |= dynamic_cast<const ParticleEffect*>(&component) != nullptr ? kParticles : 0u;
    kind |= dynamic_cast<const Image*>(&component) != nullptr ? kImage : 0u;
    kind |= dynamic_cast<const Camera*>(&component) != nullptr ? kCamera : 0u;
    kinds_.emplace(type, kind);
    return kind;
}

void SceneContents::gather(const Scene& scene) {
    clear();
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy()) {
            continue;
        }
        for (const auto& owned : object->components()) {
            Component* component = owned.get();
            const unsigned kind = kindOf(*component);
            if (kind == 0) {
                continue;
            }
            // Separate tests rather than an else chain, so one component can land in several
            // lists. The static_cast is sound because the bit was set by a dynamic_cast on the
            // same class.
            if ((kind & kMesh) != 0) {
                meshes.push_back(static_cast<MeshRenderer*>(component));
            }
            if ((kind & kLight) != 0) {
                lights.push_back(static_cast<const Light*>(component));
            }
            if ((kind & kLine) != 0) {
                lines.push_back(static_cast<const LineRenderer*>(component));
            }
            if ((kind & kParticles) != 0) {
                particles.push_back(static_cast<const ParticleEffect*>(component));
            }
            if ((kind & kImage) != 0) {
                images.push_back(static_cast<const Image*>(component));
            }
            if ((kind & kCamera) != 0) {
                cameras.push_back(static_cast<Camera*>(component));
            }
        }
    }
}

void SceneContents::search(const Scene& scene) {
    meshes = scene.findComponents<MeshRenderer>();
    const auto lit = scene.findComponents<Light>();
    // Copied by element, since a vector of plain pointers does not convert to a vector of pointers
    // to const.
    lights.assign(lit.begin(), lit.end());
    const auto lined = scene.findComponents<LineRenderer>();
    lines.assign(lined.begin(), lined.end());
    const auto effects = scene.findComponents<ParticleEffect>();
    particles.assign(effects.begin(), effects.end());
    const auto shown = scene.findComponents<Image>();
    images.assign(shown.begin(), shown.end());
    cameras = scene.findComponents<Camera>();
}

}  // namespace engine::gl
