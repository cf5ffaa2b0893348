#include "engine/render/gl/Renderer.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Widget.h"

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
    drawPictures(*scene, canvas);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::drawPictures(const Scene& scene, PixelViewport canvas) {
    const SceneRenderer::Stats mainView = world_.stats();
    const float perUnitX = static_cast<float>(canvas.width) / kCanvasWidth;
    const float perUnitY = static_cast<float>(canvas.height) / kCanvasHeight;
    for (const Camera* camera : scene.findComponents<Camera>()) {
        const Object* area = camera->isPictureCamera() ? camera->pictureArea() : nullptr;
        const Widget* widget = area != nullptr ? area->getComponent<Widget>() : nullptr;
        if (widget == nullptr || !area->activeInHierarchy()) {
            continue;
        }
        // Canvas units, y up from the centre, to framebuffer pixels from the bottom-left.
        const UiRect rect = widget->worldRect();
        const Vec2 low = rect.min() + Vec2(kCanvasWidth, kCanvasHeight) * 0.5f;
        const int x = canvas.x + static_cast<int>(std::lround(low.x * perUnitX));
        const int y = canvas.y + static_cast<int>(std::lround(low.y * perUnitY));
        const int width = static_cast<int>(std::lround(rect.size.x * perUnitX));
        const int height = static_cast<int>(std::lround(rect.size.y * perUnitY));
        if (width <= 0 || height <= 0) {
            continue;
        }
        glViewport(x, y, width, height);
        glScissor(x, y, width, height);
        const float aspect = rect.size.x / rect.size.y;
        world_.drawThrough(scene, *camera, camera->projectionMatrix(aspect) * camera->viewMatrix());
    }
    world_.restoreStats(mainView);
    glViewport(canvas.x, canvas.y, canvas.width, canvas.height);
    glScissor(canvas.x, canvas.y, canvas.width, canvas.height);
}

}  // namespace engine::gl
