#pragma once

#include <memory>

#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/UiRenderer.h"

namespace engine {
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

/// Draws whole frames: black around the canvas, the scene's 3-D view inside it, the interface
/// on top, and over that the views of the picture cameras in their widgets. Needs a current OpenGL
/// ES 3.0 context for its whole life.
class Renderer {
public:
    explicit Renderer(const FontFiles& fonts = {});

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
    /// Every shown picture camera's view, each in its own widget's rectangle.
    void drawPictures(const Scene& scene, PixelViewport canvas);

    SceneRenderer world_;
    UiRenderer interface_;
    Drawing drawing_ = Drawing::Lean;
};

}  // namespace engine::gl
