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
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy()) {
            continue;
        }
        for (const auto& component : object->components()) {
            auto* widget = dynamic_cast<Widget*>(component.get());
            if (widget == nullptr) {
                continue;
            }
            if (const Canvas* canvas = widget->canvas()) {
                entries.push_back({canvas->sortOrder(), widget});
            }
        }
    }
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
