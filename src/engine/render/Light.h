#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

enum class LightKind {
    /// Like the sun: lights everything from the object's forward direction.
    Directional,
    /// Shines from the object's position in all directions, fading out at `range`.
    Point,
};

/// A light at its object.
class Light : public ComponentOf<Light> {
public:
    static constexpr const char* kClassName = "Light";

    LightKind kind() const { return kind_; }
    void setKind(LightKind kind) { kind_ = kind; }
    /// At least 0.
    float intensity() const { return intensity_; }
    void setIntensity(float intensity) { intensity_ = intensity < 0.0f ? 0.0f : intensity; }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    /// World units; point lights only. At least 0.
    float range() const { return range_; }
    void setRange(float range) { range_ = range < 0.0f ? 0.0f : range; }

    void describe(FieldVisitor& visitor) override;

private:
    LightKind kind_ = LightKind::Directional;
    float intensity_ = 1.0f;
    Color color_;
    float range_ = 10.0f;
};

const char* toString(LightKind kind);

}  // namespace engine
