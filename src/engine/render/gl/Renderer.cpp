#include "engine/render/gl/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace engine::gl {

Renderer::Renderer(const FontFiles& fonts) : interface_(fonts) {}

void Renderer::setDrawing(Drawing drawing) {
    drawing_ = drawing;
    const bool plain = drawing == Drawing::Plain;
    world_.setMeshDrawing(plain ? SceneRenderer::MeshDrawing::OneByOne
                                : SceneRenderer::MeshDrawing::Batched);
    interface_.setPlain(plain);
}

void Renderer::drawFrame(const Scene* scene, const UiEventSystem& events, int framebufferWidth,
                         int framebufferHeight, PixelViewport canvas, double realTime) {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    const bool fills = canvas.x <= 0 && canvas.y <= 0 &&
                       canvas.x + canvas.width >= framebufferWidth &&
                       canvas.y + canvas.height >= framebufferHeight;
    const bool drawsScene = scene != nullptr && canvas.width > 0 && canvas.height > 0;
    // Black bars around the canvas; the scene clears the canvas itself.
    if (!drawsScene || !fills || drawing_ == Drawing::Plain) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (!drawsScene) {
        return;
    }
    // The scissor keeps the scene's clear inside the canvas; the bars stay black.
    glViewport(canvas.x, canvas.y, canvas.width, canvas.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(canvas.x, canvas.y, canvas.width, canvas.height);
    interface_.prepare(*scene, events, canvas.width, canvas.height, realTime);
    // The 3-D view is drawn only where the interface's opaque bars leave it to be seen.
    const UiRenderer::CoveredRows covered = interface_.coveredRows();
    world_.setCoveredRows(covered.bottom, covered.top);
    world_.draw(*scene);
    world_.setCoveredRows(0, 0);
    // The picture cameras' views are drawn in the interface's order; the frame's figures stay
    // those of the main view.
    const SceneRenderer::Stats mainView = world_.stats();
    interface_.drawPrepared([this, canvas](const Camera& camera, Vec2 topLeft, Vec2 size) {
        drawPicture(camera, canvas, topLeft, size);
    });
    world_.restoreStats(mainView);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::drawPicture(const Camera& camera, PixelViewport canvas, Vec2 topLeft, Vec2 size) {
    // Canvas pixels from the top-left to framebuffer pixels from the bottom-left; whole pixels
    // whose centres lie in the area, as the interface's rectangles fill them.
    const int left = static_cast<int>(std::lround(topLeft.x));
    const int right = static_cast<int>(std::lround(topLeft.x + size.x));
    const int top = static_cast<int>(std::lround(topLeft.y));
    const int bottom = static_cast<int>(std::lround(topLeft.y + size.y));
    const PixelViewport area{canvas.x + left, canvas.y + canvas.height - bottom, right - left,
                             bottom - top};
    // What lies beyond the canvas (a window sliding in from the side) is not drawn.
    const int x0 = std::max(area.x, canvas.x);
    const int y0 = std::max(area.y, canvas.y);
    const int x1 = std::min(area.x + area.width, canvas.x + canvas.width);
    const int y1 = std::min(area.y + area.height, canvas.y + canvas.height);
    if (x1 <= x0 || y1 <= y0 || size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    glViewport(area.x, area.y, area.width, area.height);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    world_.drawThrough(camera, camera.projectionMatrix(size.x / size.y) * camera.viewMatrix());
    glViewport(canvas.x, canvas.y, canvas.width, canvas.height);
    glScissor(canvas.x, canvas.y, canvas.width, canvas.height);
}

}  // namespace engine::gl
