#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"

namespace engine::gl {

/// The GPU copy of each mesh drawn, made the first time it is drawn. Meshes are immutable, so a
/// copy stays valid as long as its mesh lives; copies of meshes that are gone are dropped by
/// `collect`. Needs a current GL context for its whole life.
class MeshCache {
public:
    /// Vertex attribute locations the mesh shaders use.
    static constexpr GLuint kPosition = 0;
    static constexpr GLuint kNormal = 1;
    static constexpr GLuint kColor = 2;
    /// Per-copy attributes of instanced drawing: the world matrix (four columns from here), the
    /// normal matrix (three columns) and the material colour.
    static constexpr GLuint kInstanceWorld = 3;
    static constexpr GLuint kInstanceNormal = 7;
    static constexpr GLuint kInstanceMaterial = 10;

    struct GpuMesh {
        GLuint vertexArray = 0;
        GLsizei indexCount = 0;
        Vec3 centre{0.0f};  // of a sphere around every vertex, in the mesh's own space
        float radius = 0.0f;
    };

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    /// The buffers of `mesh`; nullptr for a mesh whose geometry is broken (it is not drawn).
    const GpuMesh* get(const std::shared_ptr<const Mesh>& mesh);
    /// Frees the buffers of meshes that no longer exist.
    void collect();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        GpuMesh gpu;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        bool broken = false;
    };

    static Entry upload(const std::shared_ptr<const Mesh>& mesh);
    static void release(Entry& entry);

    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine::gl
