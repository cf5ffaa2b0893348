/*
 * Turns an alignment value into a lower-case word and lists a text element's fields for a visitor,
 * after those of its widget base.
 */
#include "engine/ui/Text.h"

namespace engine {

const char* toString(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Left:
            return "left";
        case TextAlignment::Center:
            return "center";
        case TextAlignment::Right:
            return "right";
    }
    // Reached only by a value outside the three enumerators, such as one cast from an integer.
    return "center";
}

void Text::describe(FieldVisitor& visitor) {
    Widget::describe(visitor);
    visitor.value("text", text_);
    visitor.value("fontSize", fontSize_);
    std::string alignment = toString(alignment_);  // shown only; set it through setAlignment
    visitor.value("alignment", alignment);
    visitor.value("wrap", wrap_);
}

}  // namespace engine
