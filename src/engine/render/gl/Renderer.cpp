#include "engine/render/gl/Renderer.h"

namespace engine::gl {

Renderer::Renderer(const FontFiles& fonts) : interface_(fonts) {}

void Renderer::drawFrame(const Scene* scene, const UiEventSystem& events, int framebufferWidth,
                         int framebufferHeight, PixelViewport canvas, double realTime) {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (scene == nullptr || canvas.width <= 0 || canvas.height <= 0) {
        return;
    }
    // The scissor keeps the scene's clear inside the canvas; the bars stay black.
    glViewport(canvas.x, canvas.y, canvas.width, canvas.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(canvas.x, canvas.y, canvas.width, canvas.height);
    world_.draw(*scene);
    interface_.draw(*scene, events, canvas.width, canvas.height, realTime);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine::gl
