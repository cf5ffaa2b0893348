/*
 * Builds the back-to-front widget list from the scene afresh on each call, keeping nothing in
 * between. The shown modal windows are gathered first, because the walk up from each active widget
 * compares its parents with them while looking for the canvas. The canvas's sort order and the
 * window's opening order then become the sort keys.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/Widget.h"

namespace engine {

void Canvas::describe(FieldVisitor& visitor) {
    visitor.value("sortOrder", sortOrder_);
}

namespace {

// The canvas a widget's object is on and the modal window it lies in (0 when none), found in
// one walk up its parents.
struct Placement {
    const Canvas* canvas = nullptr;
    uint64_t modalOrder = 0;
};

Placement placementOf(const Object& object, const std::vector<const ModalWindow*>& windows) {
    Placement placement;
    // With no window shown the search counts as done, and the walk looks for the canvas alone.
    bool inWindow = windows.empty();
    for (const Object* at = &object; at != nullptr; at = at->parent()) {
        // Runs before the canvas test, so a window on the canvas's own object still counts; the
        // innermost window wins.
        for (size_t i = 0; !inWindow && i < windows.size(); ++i) {
            if (&windows[i]->object() == at) {
                placement.modalOrder = windows[i]->openedOrder();
                inWindow = true;
            }
        }
        if (const Canvas* canvas = at->getComponent<Canvas>()) {
            placement.canvas = canvas;
            return placement;
        }
    }
    return placement;
}

}  // namespace

std::vector<Widget*> widgetsInDrawOrder(const Scene& scene) {
    struct Entry {
        int sortOrder;
        uint64_t modalOrder;
        Widget* widget;
    };
    std::vector<Entry> entries;
    const TrackedComponents<Widget> widgets = scene.trackedComponents<Widget>();
    // The few modal windows that are shown; their objects are compared, not searched for.
    std::vector<const ModalWindow*> windows;
    const TrackedComponents<ModalWindow> modals = scene.trackedComponents<ModalWindow>();
    for (size_t i = 0; i < modals.size(); ++i) {
        if (modals[i].object().activeInHierarchy()) {
            windows.push_back(&modals[i]);
        }
    }
    entries.reserve(widgets.size());
    for (size_t i = 0; i < widgets.size(); ++i) {
        Widget& widget = widgets[i];
        if (!widget.object().activeInHierarchy()) {
            continue;
        }
        const Placement placement = placementOf(widget.object(), windows);
        if (placement.canvas != nullptr) {
            entries.push_back({placement.canvas->sortOrder(), placement.modalOrder, &widget});
        }
    }
    // Sort order outranks the window: (0, 2), (1, 0), (0, 0) become (0, 0), (0, 2), (1, 0). The
    // sort must be stable, since widgets equal in both keep their scene order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.modalOrder < b.modalOrder;
    });
    std::vector<Widget*> ordered;
    ordered.reserve(entries.size());
    for (const Entry& entry : entries) {
        ordered.push_back(entry.widget);
    }
    return ordered;
}

}  // namespace engine
