/*
 * Splits a row's width equally among its active widget children. arrange() places them and records
 * how many it counted; onFrame recounts and calls it again when the number differs. A change of
 * spacing, padding or row width leaves that number alone, so it needs a direct call to arrange().
 */
#include "engine/ui/RowLayout.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

std::vector<Widget*> activeChildWidgets(const Object& row) {
    std::vector<Widget*> widgets;
    for (Object* child : row.children()) {
        if (child->activeSelf()) {
            if (Widget* widget = child->getComponent<Widget>()) {
                widgets.push_back(widget);
            }
        }
    }
    return widgets;
}

}  // namespace

void RowLayout::describe(FieldVisitor& visitor) {
    visitor.value("spacing", spacing);
    visitor.value("padding", padding);
}

void RowLayout::arrange() {
    const Widget* own = object().getComponent<Widget>();
    const std::vector<Widget*> widgets = activeChildWidgets(object());
    // Stored before the early return; otherwise a row without a widget of its own would try to
    // arrange again each frame.
    arrangedCount_ = widgets.size();
    if (own == nullptr || widgets.empty()) {
        return;
    }
    const float count = static_cast<float>(widgets.size());
    // With n children there are n - 1 gaps. A row 360 wide with padding 10, spacing 20 and three
    // children gives (360 - 20 - 40) / 3 = 100 each, centred at -120, 0 and 120.
    const float width = (own->size().x - padding * 2.0f - spacing * (count - 1.0f)) / count;
    float left = -own->size().x * 0.5f + padding;
    for (Widget* widget : widgets) {
        widget->setSize({width, widget->size().y});
        widget->setAnchoredPosition({left + width * 0.5f, widget->anchoredPosition().y});
        left += width + spacing;
    }
}

void RowLayout::onFrame(float) {
    // This must count by the same test as activeChildWidgets, or the two numbers would never
    // settle.
    size_t active = 0;
    for (const Object* child : object().children()) {
        active += child->activeSelf() && child->getComponent<Widget>() != nullptr ? 1 : 0;
    }
    if (active != arrangedCount_) {
        arrange();
    }
}

}  // namespace engine
