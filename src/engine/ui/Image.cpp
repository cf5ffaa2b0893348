/*
 * Limits the fill amount and cuts the shown part of the rectangle from it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::setFillAmount(float amount) {
    // std::clamp would return NaN unchanged.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

UiRect Image::filledRect() const {
    const UiRect whole = worldRect();
    const float width = whole.size.x * fillAmount_;
    // Filled to 0.25, a 200-wide image centred at x = 0 shows 50 units centred at -75.
    return {{whole.min().x + width * 0.5f, whole.center.y}, {width, whole.size.y}};
}

void Image::describe(FieldVisitor& visitor) {
    Widget::describe(visitor);
    visitor.value("sprite", sprite_);
    visitor.value("fillAmount", fillAmount_);
}

}  // namespace engine
