#pragma once

#include <string>
#include <utility>

#include "engine/ui/Widget.h"

namespace engine {

/// A filled rectangle in the widget's colour, optionally showing a named sprite. A fill amount
/// below 1 shows only the left part of it, for bars.
class Image : public ComponentOf<Image, Widget> {
public:
    static constexpr const char* kClassName = "Image";

    /// Empty: a plain coloured rectangle.
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string sprite) { sprite_ = std::move(sprite); }

    float fillAmount() const { return fillAmount_; }
    /// Clamped to [0, 1].
    void setFillAmount(float amount);
    /// The part of the rectangle that is shown: the left `fillAmount` of it.
    UiRect filledRect() const;

    void describe(FieldVisitor& visitor) override;

private:
    std::string sprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
