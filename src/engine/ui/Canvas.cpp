/*
 * Builds the back-to-front widget list afresh on each call, from the scene's tracked widgets and
 * the sort order of their canvases.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/Widget.h"

namespace engine {

void Canvas::describe(FieldVisitor& visitor) {
    visitor.value("sortOrder", sortOrder_);
}

std::vector<Widget*> widgetsInDrawOrder(const Scene& scene) {
    struct Entry {
        int sortOrder;
        Widget* widget;
    };
    std::vector<Entry> entries;
    const TrackedComponents<Widget> widgets = scene.trackedComponents<Widget>();
    entries.reserve(widgets.size());
    for (size_t i = 0; i < widgets.size(); ++i) {
        Widget& widget = widgets[i];
        if (!widget.object().activeInHierarchy()) {
            continue;
        }
        // A widget without a canvas is left out altogether.
        if (const Canvas* canvas = widget.canvas()) {
            entries.push_back({canvas->sortOrder(), &widget});
        }
    }
    // Stability keeps scene order among equals: widgets A, B, C with orders 1, 0, 1 come out as B,
    // A, C.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.sortOrder < b.sortOrder; });
    std::vector<Widget*> ordered;
    ordered.reserve(entries.size());
    for (const Entry& entry : entries) {
        ordered.push_back(entry.widget);
    }
    return ordered;
}

}  // namespace engine
