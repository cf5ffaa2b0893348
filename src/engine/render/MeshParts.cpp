/*
 * Bakes placed parts into one vertex and index list, then repeats that at coarser levels. add()
 * records each part with its largest scale, merge() makes one level for a given size on screen,
 * and build() calls merge() once in full and once for each size at which a part can change
 * version.
 */
#include "engine/render/MeshParts.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

namespace engine {

void MeshParts::add(std::shared_ptr<const Mesh> part, const Mat4& transform, Color color) {
    // The first three columns are the part's axes after placing, so their lengths are its scale
    // factors; the largest gives the strictest limit.
    const float scale = std::max({glm::length(Vec3(transform[0])), glm::length(Vec3(transform[1])),
                                  glm::length(Vec3(transform[2]))});
    parts_.push_back({std::move(part), transform, color, scale});
}

std::shared_ptr<Mesh> MeshParts::merge(const std::string& name, float pixelsPerUnit) const {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    for (const Part& part : parts_) {
        // A unit of a part scaled by 2 covers twice the pixels of a unit of the whole.
        const auto* simpler = part.mesh->simplestFor(pixelsPerUnit * part.scale);
        const Mesh& mesh = simpler != nullptr ? **simpler : *part.mesh;
        // The inverse transpose keeps normals at right angles to the surface under uneven scale.
        const glm::mat3 normalTransform = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        // Part indices count from 0, so they shift by the vertices already merged.
        const auto first = static_cast<uint32_t>(positions.size());
        for (size_t i = 0; i < mesh.vertexCount(); ++i) {
            positions.push_back(Vec3(part.transform * Vec4(mesh.positions()[i], 1.0f)));
            normals.push_back(glm::normalize(normalTransform * mesh.normals()[i]));
            colors.push_back(part.color);
        }
        for (const uint32_t index : mesh.indices()) {
            indices.push_back(first + index);
        }
    }
    return std::make_shared<Mesh>(name, std::move(positions), std::move(normals), std::move(colors),
                                  std::move(indices));
}

std::shared_ptr<const Mesh> MeshParts::build(std::string name) const {
    // No finite limit reaches infinity, so every such part stays in full.
    std::shared_ptr<Mesh> whole = merge(name, std::numeric_limits<float>::infinity());
    // Each size at which some part can be drawn simpler, largest first.
    std::vector<float> sizes;
    for (const Part& part : parts_) {
        for (const Mesh::Simpler& simpler : part.mesh->simpler()) {
            // The reverse of the scaling in merge(): a limit of 30 on a part scaled by 2 becomes
            // 15 for the whole.
            sizes.push_back(simpler.pixelsPerUnit / part.scale);
        }
    }
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    std::vector<Mesh::Simpler> simpler;
    size_t triangles = whole->triangleCount();
    for (const float size : sizes) {
        std::shared_ptr<Mesh> version = merge(name, size);
        // A version that saves little is left out: the next one saves more.
        if (version->triangleCount() * 10 > triangles * 9) {
            // After a kept 100 triangles, 91 is skipped and 90 kept; skipped versions do not move
            // the baseline.
            continue;
        }
        triangles = version->triangleCount();
        simpler.push_back({size, std::move(version)});
    }
    whole->setSimpler(std::move(simpler));
    return whole;
}

}  // namespace engine
