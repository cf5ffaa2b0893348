#pragma once

#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {
class Camera;
class Component;
class Image;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleEffect;
class Scene;
}  // namespace engine

namespace engine::gl {

/// What a frame draws of a scene: the components of its active objects that show something, each
/// kind in scene order.
class SceneContents {
public:
    std::vector<MeshRenderer*> meshes;
    std::vector<const Light*> lights;
    std::vector<const LineRenderer*> lines;
    std::vector<const ParticleEffect*> particles;
    std::vector<const Image*> images;
    std::vector<Camera*> cameras;

    /// Fills the lists in one walk over the scene; what each class of component is, is worked out
    /// the first time the class is met.
    void gather(const Scene& scene);
    /// Fills the lists with one search of the whole scene for each kind, as the renderer first did.
    void search(const Scene& scene);

private:
    enum Kind : unsigned {
        kMesh = 1u,
        kLight = 2u,
        kLine = 4u,
        kParticles = 8u,
        kImage = 16u,
        kCamera = 32u,
    };
    unsigned kindOf(const Component& component);
    void clear();

    std::unordered_map<std::type_index, unsigned> kinds_;
};

}  // namespace engine::gl
