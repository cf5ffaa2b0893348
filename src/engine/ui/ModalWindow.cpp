/*
 * Decides which open modal window takes the touches and how much of the drawing order lies beneath
 * it. Enabling a window stamps it with the next opening number; topModalWindow then compares
 * canvas sort orders first and these stamps second. widgetsUnderModal turns the winner into an
 * index into the draw-ordered widget list, and the hit test does not look below that index.
 */
#include "engine/ui/ModalWindow.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

// One count for every scene: only the order of openings matters.
uint64_t lastOpening = 0;

// Canvas coordinates have their origin at the centre, so the canvas spans -half to half on both
// axes. The comparisons are strict, so a rectangle that merely touches an edge is off: on a canvas
// 1000 wide, a window 400 wide centred at x = 700 starts at 500 and does not count.
bool onCanvas(const UiRect& rect) {
    const Vec2 half = CanvasSpace::current().size() * 0.5f;
    return rect.max().x > -half.x && rect.min().x < half.x && rect.max().y > -half.y &&
           rect.min().y < half.y;
}

bool liesIn(const Object& object, const Object& window) {
    for (const Object* at = &object; at != nullptr; at = at->parent()) {
        if (at == &window) {
            return true;
        }
    }
    return false;
}

}  // namespace

void ModalWindow::onEnable() {
    // Incrementing first makes the lowest stamp 1, above the 0 of a window that was never enabled.
    // Enabling a window again gives it a fresh stamp, which puts it over its neighbours.
    openedOrder_ = ++lastOpening;
}

bool ModalWindow::isOpen() const {
    if (!isActive()) {
        return false;
    }
    const Widget* widget = object().getComponent<Widget>();
    return widget != nullptr && widget->canvas() != nullptr && widget->canvas()->isActive() &&
           widget->groupAlpha() > 0.0f && onCanvas(widget->worldRect());
}

void ModalWindow::describe(FieldVisitor& visitor) {
    bool open = isOpen();  // shown only
    visitor.value("open", open);
}

const ModalWindow* enclosingModalWindow(const Object& object) {
    for (const Object* at = &object; at != nullptr; at = at->parent()) {
        if (const ModalWindow* window = at->getComponent<ModalWindow>()) {
            return window;
        }
        // Tested after the window lookup, so a modal window on the canvas object itself is still
        // found.
        if (at->getComponent<Canvas>() != nullptr) {
            return nullptr;
        }
    }
    return nullptr;
}

const ModalWindow* topModalWindow(const Scene& scene) {
    const TrackedComponents<ModalWindow> windows = scene.trackedComponents<ModalWindow>();
    const ModalWindow* top = nullptr;
    int topSort = 0;
    for (size_t i = 0; i < windows.size(); ++i) {
        const ModalWindow& window = windows[i];
        if (!window.isOpen()) {
            continue;
        }
        // Needs no null checks, because isOpen() has already established both the widget and its
        // canvas.
        const int sort = window.object().getComponent<Widget>()->canvas()->sortOrder();
        // The stamp only breaks ties within one sort order: a window stamped 3 on sort order 1
        // beats one stamped 9 on sort order 0.
        if (top == nullptr || sort > topSort ||
            (sort == topSort && window.openedOrder() > top->openedOrder())) {
            top = &window;
            topSort = sort;
        }
    }
    return top;
}

size_t widgetsUnderModal(const std::vector<Widget*>& ordered, const ModalWindow* top) {
    if (top == nullptr) {
        return 0;
    }
    // The first widget inside the window marks the boundary. For background, button, window, close
    // button the result is 2, so the hit test tries indices 3 and 2 and stops.
    for (size_t i = 0; i < ordered.size(); ++i) {
        if (liesIn(ordered[i]->object(), top->object())) {
            return i;
        }
    }
    return 0;
}

}  // namespace engine
