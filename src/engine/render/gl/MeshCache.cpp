/*
 * Keeps one set of GL buffers for each mesh, keyed by the mesh's address. get() uploads on first
 * use and then answers from entries_, while collect() and the destructor give buffers back through
 * release(). Each entry holds its mesh weakly, so the cache does not keep meshes alive and can
 * tell a dead mesh from a new one at the same address.
 */
#include "engine/render/gl/MeshCache.h"

#include <algorithm>
#include <vector>

#include "engine/core/Journal.h"

namespace engine::gl {

namespace {

struct Vertex {
    float position[3];
    float normal[3];
    float color[4];
};

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [mesh, entry] : entries_) {
        release(entry);
    }
}

const MeshCache::GpuMesh* MeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
    auto it = entries_.find(mesh.get());
    if (it != entries_.end() && it->second.mesh.expired()) {
        // A new mesh at the address of one that is gone.
        release(it->second);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        it = entries_.emplace(mesh.get(), upload(mesh)).first;
    }
    // Elements of an unordered_map stay in place when it grows, so this pointer holds across later
    // insertions, until its own entry is erased.
    return it->second.broken ? nullptr : &it->second.gpu;
}

void MeshCache::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

MeshCache::Entry MeshCache::upload(const std::shared_ptr<const Mesh>& mesh) {
    Entry entry;
    entry.mesh = mesh;
    if (const std::string problem = mesh->problem(); !problem.empty()) {
        log("not drawn: " + problem);
        // The broken mesh keeps its entry, so the problem is logged once and not at each get().
        // Its vertexArray stays 0, which tells release() that there is nothing to delete.
        entry.broken = true;
        return entry;
    }
    std::vector<Vertex> vertices(mesh->vertexCount());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec3 p = mesh->positions()[i];
        const Vec3 n = mesh->normals()[i];
        const Color c = mesh->colors()[i];
        vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, c.a}};
    }
    glGenVertexArrays(1, &entry.gpu.vertexArray);
    // Bound before the buffers, because the vertex array records the index buffer and the
    // attribute pointers set while it is bound.
    glBindVertexArray(entry.gpu.vertexArray);
    glGenBuffers(1, &entry.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &entry.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(uint32_t)),
                 mesh->indices().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    // Unbound so that a later index buffer binding cannot replace the one recorded for this mesh.
    glBindVertexArray(0);
    entry.gpu.indexCount = static_cast<GLsizei>(mesh->indices().size());
    // Around the middle of the box that holds the mesh: close enough for leaving meshes out.
    if (!mesh->positions().empty()) {
        Vec3 low = mesh->positions().front();
        Vec3 high = low;
        for (const Vec3& p : mesh->positions()) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        // For a box from (0, 0, 0) to (4, 2, 0) the centre is (2, 1, 0); a vertex in its corner
        // then makes the radius about 2.24.
        entry.gpu.centre = (low + high) * 0.5f;
        for (const Vec3& p : mesh->positions()) {
            entry.gpu.radius = std::max(entry.gpu.radius, glm::length(p - entry.gpu.centre));
        }
    }
    return entry;
}

void MeshCache::release(Entry& entry) {
    if (entry.gpu.vertexArray != 0) {
        glDeleteVertexArrays(1, &entry.gpu.vertexArray);
        glDeleteBuffers(1, &entry.vertexBuffer);
        glDeleteBuffers(1, &entry.indexBuffer);
    }
    // Back to zero names, so a second release of the same entry deletes nothing.
    entry = Entry{};
}

}  // namespace engine::gl
