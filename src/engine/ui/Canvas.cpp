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

Placement placementOf(const Object& object, bool lookForWindows) {
    Placement placement;
    bool inWindow = false;
    for (const Object* at = &object; at != nullptr; at = at->parent()) {
        if (lookForWindows && !inWindow) {
            if (const ModalWindow* window = at->getComponent<ModalWindow>()) {
                placement.modalOrder = window->openedOrder();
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
    const bool lookForWindows = scene.trackedComponents<ModalWindow>().size() > 0;
    entries.reserve(widgets.size());
    for (size_t i = 0; i < widgets.size(); ++i) {
        Widget& widget = widgets[i];
        if (!widget.object().activeInHierarchy()) {
            continue;
        }
        const Placement placement = placementOf(widget.object(), lookForWindows);
        if (placement.canvas != nullptr) {
            entries.push_back({placement.canvas->sortOrder(), placement.modalOrder, &widget});
        }
    }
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
