/*
 * Places a widget by adding its offset to those of its parent widgets, and derives its opacity and
 * touch handling from the canvas groups around it. Parent and canvas are found by walking up the
 * object tree on each call, so a moved parent carries its descendants along without any update
 * step.
 */
#include "engine/ui/Widget.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Widget::setSize(Vec2 size) {
    // Each axis is clamped on its own: (-5, 40) becomes (0, 40).
    size_ = glm::max(size, Vec2(0.0f));
}

Widget* Widget::parentWidget() const {
    if (object().getComponent<Canvas>() != nullptr) {
        return nullptr;  // a canvas root stands at the canvas centre
    }
    for (Object* above = object().parent(); above != nullptr; above = above->parent()) {
        // The widget test precedes the canvas test, so a widget on the canvas object itself can
        // still be the parent.
        if (auto* widget = above->getComponent<Widget>()) {
            return widget;
        }
        if (above->getComponent<Canvas>() != nullptr) {
            return nullptr;
        }
    }
    return nullptr;
}

Canvas* Widget::canvas() const {
    for (Object* at = &object(); at != nullptr; at = at->parent()) {
        if (auto* found = at->getComponent<Canvas>()) {
            return found;
        }
    }
    return nullptr;
}

Vec2 Widget::worldPosition() const {
    // Offsets of (10, 0), (5, 20) and (100, -50) along the chain give (115, -30).
    Vec2 position = anchoredPosition_;
    for (const Widget* above = parentWidget(); above != nullptr; above = above->parentWidget()) {
        position += above->anchoredPosition_;
    }
    return position;
}

float Widget::groupAlpha() const {
    return CanvasGroup::combinedOver(object()).alpha;
}

bool Widget::receivesTouches() const {
    return raycastTarget_ && isActive() && canvas() != nullptr &&
           CanvasGroup::combinedOver(object()).blocksRaycasts;
}

void Widget::describe(FieldVisitor& visitor) {
    visitor.value("anchoredPosition.x", anchoredPosition_.x);
    visitor.value("anchoredPosition.y", anchoredPosition_.y);
    visitor.value("size.x", size_.x);
    visitor.value("size.y", size_.y);
    visitor.value("raycastTarget", raycastTarget_);
    visitor.value("color.r", color_.r);
    visitor.value("color.g", color_.g);
    visitor.value("color.b", color_.b);
    visitor.value("color.a", color_.a);
}

}  // namespace engine
