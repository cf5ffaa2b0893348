/*
 * Names light kinds and shows a light's settings to a field visitor; the kind goes as text in a
 * local, so a visitor cannot change it there.
 */
#include "engine/render/Light.h"

#include <string>

namespace engine {

const char* toString(LightKind kind) {
    return kind == LightKind::Point ? "point" : "directional";
}

void Light::describe(FieldVisitor& visitor) {
    std::string kind = toString(kind_);  // shown only
    visitor.value("kind", kind);
    visitor.value("intensity", intensity_);
    visitor.value("color.r", color_.r);
    visitor.value("color.g", color_.g);
    visitor.value("color.b", color_.b);
    visitor.value("color.a", color_.a);
    visitor.value("range", range_);
}

}  // namespace engine
