#include "engine/ui/UiHitTest.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

// The nearest T on `from` or above it, looking no further than the canvas object.
template <class T>
T* nearestUp(const Object& from) {
    for (const Object* at = &from; at != nullptr; at = at->parent()) {
        if (T* found = at->getComponent<T>()) {
            return found;
        }
        // Tested after the lookup, so a T on the canvas object itself still counts.
        if (at->getComponent<Canvas>() != nullptr) {
            return nullptr;
        }
    }
    return nullptr;
}

}  // namespace

UiHit topmostAt(const Scene& scene, Vec2 pixel) {
    const Vec2 point = pixelToCanvas(pixel);
    const std::vector<Widget*> widgets = widgetsInDrawOrder(scene);
    const ModalWindow* modal = topModalWindow(scene);
    const size_t under = widgetsUnderModal(widgets, modal);
    for (size_t i = widgets.size(); i-- > under;) {
        Widget* widget = widgets[i];
        if (widget->receivesTouches() && widget->worldRect().contains(point)) {
            return {widget, nearestUp<Button>(widget->object()),
                    nearestUp<InputField>(widget->object())};
        }
    }
    if (modal != nullptr) {
        // Everything under an open modal window is inert: the window takes the touch.
        return {modal->object().getComponent<Widget>(), nullptr, nullptr};
    }
    return {};
}

bool isPointerOverInterface(const Scene& scene, Vec2 pixel) {
    return topmostAt(scene, pixel).widget != nullptr;
}

}  // namespace engine
