/*
 * Turns a widget's laid-out position and size into its place on the current canvas. The stored
 * values stay those for the least canvas height, and the extra height is added on each read, so a
 * canvas that changes height needs no new layout. World positions add up the edge-adjusted offsets
 * along the parent chain, which ends at the canvas object, while fading and touch blocking come
 * from the combined canvas groups.
 */
#include "engine/ui/Widget.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

Vec2 Widget::size() const {
    if (!growsWithCanvas_) {
        return size_;
    }
    const CanvasSpace& canvas = CanvasSpace::current();
    return {size_.x, size_.y + (canvas.height() - canvas.minHeight())};
}

float Widget::edgeShift(EdgeAnchor anchor) {
    if (anchor == EdgeAnchor::None) {
        return 0.0f;
    }
    const CanvasSpace& canvas = CanvasSpace::current();
    const float halfExtra = (canvas.height() - canvas.minHeight()) * 0.5f;
    const SafeArea safe = canvas.safeArea();
    // With a least height of 1000, a current height of 1200 and safe areas of 30 at the top and 20
    // at the bottom, halfExtra is 100: Top gives +70 and Bottom gives -80.
    return anchor == EdgeAnchor::Top ? halfExtra - safe.top : safe.bottom - halfExtra;
}

Vec2 Widget::placedPosition() const {
    if (edgeAnchor_ == EdgeAnchor::None) {
        return anchoredPosition_;
    }
    return {anchoredPosition_.x, anchoredPosition_.y + edgeShift(edgeAnchor_)};
}

void Widget::setSize(Vec2 size) {
    // The maximum is taken per component, so (-5, 40) becomes (0, 40).
    size_ = glm::max(size, Vec2(0.0f));
}

Widget* Widget::parentWidget() const {
    // Without this check, a canvas object placed below another widget would inherit that widget's
    // offset.
    if (object().getComponent<Canvas>() != nullptr) {
        return nullptr;  // a canvas root stands at the canvas centre
    }
    for (Object* above = object().parent(); above != nullptr; above = above->parent()) {
        // The widget is looked up before the canvas, so a widget on the canvas object still serves
        // as parent; its own parentWidget() then returns nullptr and ends the chain.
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
    Vec2 position = placedPosition();
    for (const Widget* above = parentWidget(); above != nullptr; above = above->parentWidget()) {
        // Parents contribute their edge shift too, so children of an anchored panel move with it.
        // A child anchored to the same edge as its parent is shifted twice.
        position += above->placedPosition();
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
    // Shows the stored size, not size(), so the canvas's extra height does not appear here.
    visitor.value("size.x", size_.x);
    visitor.value("size.y", size_.y);
    visitor.value("raycastTarget", raycastTarget_);
    visitor.value("color.r", color_.r);
    visitor.value("color.g", color_.g);
    visitor.value("color.b", color_.b);
    visitor.value("color.a", color_.a);
}

}  // namespace engine
