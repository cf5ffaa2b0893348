/*
 * Holds a mesh's geometry, checks that its lists fit together and picks a simpler version by size
 * on screen. The constructor checks nothing; problem() does so on request.
 */
#include "engine/render/Mesh.h"

#include <utility>

namespace engine {

Mesh::Mesh(std::string name, std::vector<Vec3> positions, std::vector<Vec3> normals,
           std::vector<Color> colors, std::vector<uint32_t> indices)
    : name_(std::move(name)),
      positions_(std::move(positions)),
      normals_(std::move(normals)),
      colors_(std::move(colors)),
      indices_(std::move(indices)) {}

// The result points into this mesh's own list, so it is good only while the mesh lives and
// setSimpler is not called.
const std::shared_ptr<const Mesh>* Mesh::simplestFor(float pixelsPerUnit) const {
    const std::shared_ptr<const Mesh>* found = nullptr;
    for (const Simpler& simpler : simpler_) {
        // Limits fall along the list, so the first one too small ends the search: with limits 40,
        // 20 and 10, a size of 15 gives the version for 20.
        if (simpler.pixelsPerUnit < pixelsPerUnit) {
            break;
        }
        found = &simpler.mesh;
    }
    return found;
}

std::string Mesh::problem() const {
    const std::string prefix = "mesh '" + name_ + "': ";
    if (normals_.size() != positions_.size() || colors_.size() != positions_.size()) {
        return prefix + std::to_string(positions_.size()) + " positions but " +
               std::to_string(normals_.size()) + " normals and " + std::to_string(colors_.size()) +
               " colours";
    }
    if (indices_.size() % 3 != 0) {
        return prefix + std::to_string(indices_.size()) + " indices is not whole triangles";
    }
    for (size_t i = 0; i < indices_.size(); ++i) {
        if (indices_[i] >= positions_.size()) {
            return prefix + "index " + std::to_string(i) + " is " + std::to_string(indices_[i]) +
                   ", past the " + std::to_string(positions_.size()) + " vertices";
        }
    }
    return "";
}

}  // namespace engine
