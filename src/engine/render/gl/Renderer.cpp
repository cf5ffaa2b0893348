#include "engine/render/gl/Renderer.h"

#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Widget.h"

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
    interface_.drawPrepared();
    drawPictures(*scene, canvas);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::drawPictures(const Scene& scene, PixelViewport canvas) {
    const SceneRenderer::Stats mainView = world_.stats();
    const float perUnitX = static_cast<float>(canvas.width) / kCanvasWidth;
    const float perUnitY = static_cast<float>(canvas.height) / kCanvasHeight;
    const std::vector<Camera*> cameras =
        drawing_ == Drawing::Plain ? scene.findComponents<Camera>() : world_.contents().cameras;
    for (const Camera* camera : cameras) {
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
        world_.drawThrough(*camera, camera->projectionMatrix(aspect) * camera->viewMatrix());
    }
    world_.restoreStats(mainView);
    glViewport(canvas.x, canvas.y, canvas.width, canvas.height);
    glScissor(canvas.x, canvas.y, canvas.width, canvas.height);
}

}  // namespace engine::gl
