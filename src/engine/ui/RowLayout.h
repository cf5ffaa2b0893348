#pragma once

#include <cstddef>

#include "engine/core/Component.h"

namespace engine {

/// Shares its widget's width among the active children that carry a widget, left to right in
/// child order, with `spacing` between them and `padding` at both ends; each keeps its height
/// and its vertical place. A child that comes or goes gives its room to the others or takes
/// its share back, at the next frame.
class RowLayout final : public ComponentOf<RowLayout> {
public:
    static constexpr const char* kClassName = "RowLayout";

    float spacing = 0.0f;
    float padding = 0.0f;

    /// Places the children now.
    void arrange();

    void describe(FieldVisitor& visitor) override;
    void onFirstFrame() override { arrange(); }
    void onFrame(float) override;

private:
    size_t arrangedCount_ = 0;
};

}  // namespace engine
