#pragma once

#include <memory>

#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/UiRenderer.h"

namespace engine {
class Camera;
class Scene;
class UiEventSystem;
}  // namespace engine

namespace engine::gl {

/// A rectangle of the framebuffer in pixels, GL style: x and y from the bottom-left corner.
struct PixelViewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Draws whole frames: black around the canvas, the scene's 3-D view inside it and the interface
/// on top. The view of a picture camera is drawn as the interface reaches its area's widget, so
/// the interface drawn after that widget lies over it, and only where its area lies on the canvas.
/// Needs a current OpenGL ES 3.0 context for its whole life.
class Renderer {
public:
    explicit Renderer(const FontFiles& fonts);

    /// Draws `scene` (none: just black) into `canvas`, a part of a framebuffer of
    /// `framebufferWidth` x `framebufferHeight` pixels.
    void drawFrame(const Scene* scene, const UiEventSystem& events, int framebufferWidth,
                   int framebufferHeight, PixelViewport canvas, double realTime);

    SceneRenderer& world() { return world_; }
    UiRenderer& interface() { return interface_; }

    /// Lean drawing (the default) leaves out all the scene can show only under opaque interface
    /// panels, as well as what the camera cannot see, and batches meshes (see SceneRenderer).
    /// Plain drawing is the renderer's first way, kept for benchmarks and checks to compare: the
    /// same picture, more work.
    enum class Drawing { Lean, Plain };
    void setDrawing(Drawing drawing);

private:
    /// `camera`'s view in its area, `topLeft` and `size` in pixels of `canvas` from its top-left,
    /// clipped to the canvas.
    void drawPicture(const Camera& camera, PixelViewport canvas, Vec2 topLeft, Vec2 size);

    SceneRenderer world_;
    UiRenderer interface_;
    Drawing drawing_ = Drawing::Lean;
};

}  // namespace engine::gl
