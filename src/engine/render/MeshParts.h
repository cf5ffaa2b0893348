#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Puts placed parts together into one mesh, so that a figure of many parts stays a single draw.
/// The whole comes with simpler versions made of the parts' own: each uses, of every part, the
/// simplest version good enough at the size the whole then shows, so its outline too stays within
/// Mesh::kSimplerOutlinePixels of the whole's.
class MeshParts {
public:
    /// Adds `part` placed by `transform` (moved, turned and scaled), its vertices coloured `color`.
    void add(std::shared_ptr<const Mesh> part, const Mat4& transform, Color color);
    /// The whole, named `name`.
    std::shared_ptr<const Mesh> build(std::string name) const;

private:
    struct Part {
        std::shared_ptr<const Mesh> mesh;
        Mat4 transform;
        Color color;
        float scale;  // the largest of the transform's scale factors
    };

    /// The parts merged, each in the simplest version good enough while a unit of the whole spans
    /// `pixelsPerUnit` pixels (all in full above any part's simpler versions).
    std::shared_ptr<Mesh> merge(const std::string& name, float pixelsPerUnit) const;

    std::vector<Part> parts_;
};

}  // namespace engine
