#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Scene;
class Widget;

/// Marks the root of a tree of interface objects. Only widgets on an active canvas are drawn and
/// touched. Canvases with a higher `sortOrder` draw over those with a lower one.
class Canvas : public ComponentOf<Canvas> {
public:
    static constexpr const char* kClassName = "Canvas";

    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

    void describe(FieldVisitor& visitor) override;

private:
    int sortOrder_ = 0;
};

/// Every active widget on an active canvas, back to front: by the sort order of the widget's
/// (nearest) canvas; within a canvas the widgets of modal windows come after the others, window
/// by window in the order they opened (see ModalWindow); then in scene order, so later widgets
/// draw on top. Drawing and touch handling both follow this order.
std::vector<Widget*> widgetsInDrawOrder(const Scene& scene);

}  // namespace engine
