#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

/// Triangle geometry: per-vertex positions, unit normals and colours, and three indices per
/// triangle. Immutable once made and shared as std::shared_ptr<const Mesh>.
///
/// Winding: for a triangle (a, b, c), cross(b - a, c - a) points out of the front face. Our view
/// has +x right, +y up and looks along +z, so front faces appear clockwise on screen.
///
/// The generators make low-poly shapes centred on the origin, y up, with outward normals: flat
/// faces get flat normals, round sides smooth ones. Vertex colours are all `color`. Cylinders,
/// cones and spheres come with simpler versions for drawing small.
class Mesh {
public:
    Mesh(std::string name, std::vector<Vec3> positions, std::vector<Vec3> normals,
         std::vector<Color> colors, std::vector<uint32_t> indices);

    const std::string& name() const { return name_; }
    const std::vector<Vec3>& positions() const { return positions_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    size_t vertexCount() const { return positions_.size(); }
    size_t triangleCount() const { return indices_.size() / 3; }

    /// What is wrong with the geometry (mismatched lists, a partial triangle, an index out of
    /// range), naming the mesh; empty when it is sound.
    std::string problem() const;

    /// How far, in screen pixels, the outline of a simpler version may stray from the mesh's own.
    static constexpr float kSimplerOutlinePixels = 0.5f;
    /// A simpler version of the mesh, with fewer segments around its round parts, to draw while it
    /// shows small: its outline stays within kSimplerOutlinePixels of the mesh's own as long as one
    /// unit of the mesh's space spans at most `pixelsPerUnit` screen pixels.
    struct Simpler {
        float pixelsPerUnit = 0.0f;
        std::shared_ptr<const Mesh> mesh;
    };
    /// The simpler versions, the most detailed first (`pixelsPerUnit` falling); none for shapes
    /// without round parts.
    const std::vector<Simpler>& simpler() const { return simpler_; }
    /// The simplest version good enough while a unit spans `pixelsPerUnit` pixels; nullptr when
    /// only the mesh itself is.
    const std::shared_ptr<const Mesh>* simplestFor(float pixelsPerUnit) const;
    /// Gives a mesh being made its simpler versions (before it is shared).
    void setSimpler(std::vector<Simpler> simpler) { simpler_ = std::move(simpler); }

    /// A box of the given full size along x, y and z.
    static std::shared_ptr<const Mesh> box(std::string name, Vec3 size,
                                           Color color = Color::white());
    /// An upright cylinder from y = -height/2 to height/2, with caps. At least 3 segments.
    static std::shared_ptr<const Mesh> cylinder(std::string name, float radius, float height,
                                                int segments = 12, Color color = Color::white());
    /// An upright cone: its base at y = -height/2, its tip at height/2. At least 3 segments.
    static std::shared_ptr<const Mesh> cone(std::string name, float radius, float height,
                                            int segments = 12, Color color = Color::white());
    /// A sphere of `rings` bands from pole to pole (at least 2) and `segments` around (at
    /// least 3).
    static std::shared_ptr<const Mesh> sphere(std::string name, float radius, int rings = 6,
                                              int segments = 10, Color color = Color::white());
    /// A flat rectangle in the xy plane facing -z (towards an unturned camera behind it).
    static std::shared_ptr<const Mesh> quad(std::string name, Vec2 size,
                                            Color color = Color::white());

private:
    std::string name_;
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Color> colors_;
    std::vector<uint32_t> indices_;
    std::vector<Simpler> simpler_;
};

}  // namespace engine
