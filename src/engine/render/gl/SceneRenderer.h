#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/SceneContents.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace engine::gl {

/// Draws the 3-D part of a scene through its main camera: every enabled MeshRenderer lit by the
/// scene's lights, the line renderers as strips that face the camera, and the particle effects
/// that are playing as small camera-facing squares. Opaque surfaces first, then the see-through
/// ones from back to front. Needs a current GL context for its whole life.
class SceneRenderer {
public:
    /// What the last `draw` did, for benchmarks and checks.
    struct Stats {
        int meshes = 0;      // mesh renderers drawn
        int culled = 0;      // mesh renderers wholly outside the view, not drawn
        int simplified = 0;  // mesh renderers drawn with a simpler version of their mesh
        int meshDraws = 0;   // draw calls for them
        int triangles = 0;   // in them
        int lines = 0;
        int particles = 0;
    };

    /// How meshes reach the screen. Batched (the default) leaves out what the camera cannot see,
    /// draws far or small meshes in a simpler version where they have one, draws the opaque ones
    /// nearest first so that hidden pixels are never shaded, and draws all copies of one mesh in
    /// one call. OneByOne draws every mesh in scene order with a call each,
    /// as the renderer first did; benchmarks and checks compare the two.
    enum class MeshDrawing { Batched, OneByOne };
    void setMeshDrawing(MeshDrawing drawing) { drawing_ = drawing; }
    /// Rows of the viewport, counted from its bottom and its top edge, that something drawn later
    /// will cover (the interface's opaque bars): batched drawing draws nothing there and leaves
    /// out meshes that would only show there. They stay in force until changed.
    void setCoveredRows(int bottom, int top) {
        coveredBottom_ = bottom;
        coveredTop_ = top;
    }

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Clears the current viewport to the camera's background colour (black without a camera) and
    /// draws the scene into it. The viewport should have the canvas's 9:16 shape.
    void draw(const Scene& scene);
    /// Clears the current viewport to `camera`'s background and draws the scene of the last `draw`
    /// (what it found in it) through `camera` with `viewProjection`: a picture camera's view of
    /// its own area, drawn in the same frame.
    void drawThrough(const Camera& camera, const Mat4& viewProjection);
    /// What the last `draw` found in its scene, valid until the scene changes.
    const SceneContents& contents() const { return contents_; }
    const Stats& stats() const { return stats_; }
    /// Puts back what `stats` said before other views were drawn.
    void restoreStats(const Stats& stats) { stats_ = stats; }
    MeshCache& meshes() { return meshes_; }
    /// Particles as soft round dots (the default) or, for measuring what those cost, flat squares.
    void setSoftParticles(bool soft) { softParticles_ = soft; }

private:
    struct Lighting;
    struct StreamVertex {
        Vec3 position;
        Vec4 color;
    };

    struct Item;
    struct Instance;

    Lighting gatherLights() const;
    /// `cullingView` is the view projection of the part of the view that will show;
    /// `focalPixels` the pixels a unit spans at a distance of one unit straight ahead.
    void drawMeshes(const Camera& camera, const Mat4& viewProjection, const Mat4& cullingView,
                    float focalPixels, const Lighting& lighting);
    /// Copies of one mesh drawn in one call: `count` of them from `first` in instances_.
    struct Run {
        const MeshCache::GpuMesh* gpu;
        size_t first;
        size_t count;
    };
    /// The opaque items, copies of one mesh in one instanced call, the nearest meshes first.
    void drawBatches(std::vector<Item>& opaque, const Mat4& viewProjection,
                     const Lighting& lighting);
    /// The see-through items, farthest first, blended; copies of a mesh that come one after
    /// another in one call.
    void drawSeeThroughBatches(const std::vector<Item>& seeThrough, const Mat4& viewProjection,
                               const Lighting& lighting);
    /// Uploads instances_ and draws `runs` of them.
    void drawInstances(const std::vector<Run>& runs, const Mat4& viewProjection,
                       const Lighting& lighting);
    void addLines(Vec3 eye);
    void addParticles(const Camera& camera);
    void addSoftDot(Vec3 centre, Vec3 right, Vec3 up, float radius, Vec4 color);
    void addSquare(Vec3 centre, Vec3 right, Vec3 up, float half, Vec4 color);
    void addWorldImages(const Camera& camera);
    void addRect(Vec3 centre, Vec3 halfRight, Vec3 halfUp, Vec4 color);
    void flushStream(const Mat4& viewProjection);

    GlProgram litProgram_;
    GlProgram instancedProgram_;
    GlProgram plainProgram_;
    MeshCache meshes_;
    SceneContents contents_;
    MeshDrawing drawing_ = MeshDrawing::Batched;
    int coveredBottom_ = 0;
    int coveredTop_ = 0;
    GLuint instanceBuffer_ = 0;
    std::vector<Instance> instances_;
    GLuint streamArray_ = 0;
    GLuint streamBuffer_ = 0;
    std::vector<StreamVertex> stream_;
    Stats stats_;
    long frames_ = 0;
    bool softParticles_ = true;
};

}  // namespace engine::gl
