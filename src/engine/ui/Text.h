#pragma once

#include <string>
#include <utility>

#include "engine/ui/Widget.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

/// A line or block of text inside the widget's rectangle, in the widget's colour.
class Text : public ComponentOf<Text, Widget> {
public:
    static constexpr const char* kClassName = "Text";

    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}

    /// UTF-8.
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    /// Height of a line in canvas units; at least 1.
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }

    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment alignment) { alignment_ = alignment; }

    /// Whether long lines break to fit the width; otherwise they run past the edges.
    bool wrap() const { return wrap_; }
    void setWrap(bool wrap) { wrap_ = wrap; }

    /// A black edge around the glyphs, `width` canvas units wide (0, the default, draws none), so
    /// that the text reads on light and dark ground alike.
    float outlineWidth() const { return outlineWidth_; }
    void setOutline(float width) { outlineWidth_ = width < 0.0f ? 0.0f : width; }

    void describe(FieldVisitor& visitor) override;

private:
    std::string text_;
    int fontSize_ = 32;
    TextAlignment alignment_ = TextAlignment::Center;
    bool wrap_ = true;
    float outlineWidth_ = 0.0f;
};

const char* toString(TextAlignment alignment);

}  // namespace engine
