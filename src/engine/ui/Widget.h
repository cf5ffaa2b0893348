#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasSpace.h"

namespace engine {

class Canvas;

/// The edge of a taller canvas a widget keeps its place to.
enum class EdgeAnchor { None, Top, Bottom };

/// A rectangle of the interface. Its centre sits at `anchoredPosition` canvas units from the
/// centre of its parent widget (the widget on the nearest ancestor object that has one, looking no
/// further than the widget's canvas object), or from the canvas centre when there is none. The
/// object's transform plays no part. Positions and sizes are laid out for the canvas at its least
/// height; on a taller canvas an edge-anchored widget keeps to its edge and a growing one grows. On
/// its own a Widget draws nothing: it is an invisible panel or touch area; Text and Image are the
/// widgets that show. One widget per object.
class Widget : public ComponentOf<Widget> {
public:
    static constexpr const char* kClassName = "Widget";

    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(Vec2 position) { anchoredPosition_ = position; }
    /// The size as laid out, grown by the canvas's extra height for a widget that grows with it.
    Vec2 size() const;
    /// Negative sizes are taken as zero.
    void setSize(Vec2 size);

    /// On a canvas taller than its least height, a widget anchored to the top (bottom) edge moves
    /// up (down) by half the extra height, so it keeps its distance to that edge, and keeps clear
    /// of the safe area there. Meant for widgets on a parent as tall as the canvas.
    EdgeAnchor edgeAnchor() const { return edgeAnchor_; }
    void setEdgeAnchor(EdgeAnchor anchor) { edgeAnchor_ = anchor; }
    /// How far up `anchor` moves a widget on the current canvas (down when negative).
    static float edgeShift(EdgeAnchor anchor);
    /// A widget that grows with the canvas is taller than its set size by the canvas's extra
    /// height: a panel laid out over the whole canvas stays over the whole canvas.
    bool growsWithCanvas() const { return growsWithCanvas_; }
    void setGrowsWithCanvas(bool grows) { growsWithCanvas_ = grows; }

    /// Whether touches can land on this widget.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }

    /// RGBA, each in [0, 1].
    Vec4 color() const { return color_; }
    void setColor(Vec4 color) { color_ = color; }

    Widget* parentWidget() const;
    /// The canvas on this object or the nearest ancestor, or nullptr when the widget is on none.
    Canvas* canvas() const;

    /// Centre in canvas units, through the chain of parent widgets.
    Vec2 worldPosition() const;
    /// The rectangle in canvas units.
    UiRect worldRect() const { return {worldPosition(), size()}; }

    /// Product of the alphas of every canvas group on this object and above it.
    float groupAlpha() const;
    /// Colour alpha times group alpha: how opaque the widget is drawn.
    float effectiveAlpha() const { return color_.a * groupAlpha(); }
    /// Active, a raycast target, on an active canvas, and no canvas group above lets touches
    /// through.
    bool receivesTouches() const;

    void describe(FieldVisitor& visitor) override;

private:
    /// The anchored position moved to its edge of the current canvas.
    Vec2 placedPosition() const;

    Vec2 anchoredPosition_{0.0f};
    Vec2 size_{100.0f, 100.0f};
    bool raycastTarget_ = true;
    Vec4 color_{1.0f};
    EdgeAnchor edgeAnchor_ = EdgeAnchor::None;
    bool growsWithCanvas_ = false;
};

}  // namespace engine
