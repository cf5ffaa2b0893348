#include "game/scenes/ScreenEdges.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"

namespace game {

namespace {

// A widget whose rectangle lies wholly in the outer 30 % of the screen's height, above or below,
// belongs to that edge.
constexpr float kEdgeShare = 0.3f;
// A window nearly as tall as the screen grows with it, its contents staying in its middle.
constexpr float kTallWindowShare = 0.8f;
// What fills nearly all of a growing window (the face inside its frame) grows with it.
constexpr float kFillShare = 0.9f;
// Whole-screen panels whose contents are one column that stays together in the middle.
constexpr std::string_view kColumns[] = {"PauseScreen"};

bool isColumn(const engine::Object& object) {
    return std::find(std::begin(kColumns), std::end(kColumns), object.name()) != std::end(kColumns);
}

// The height a widget was laid out with, before it grew.
float laidOutHeight(const engine::Widget& widget) {
    const engine::CanvasSpace& canvas = engine::CanvasSpace::current();
    return widget.growsWithCanvas() ? widget.size().y - (canvas.height() - canvas.minHeight())
                                    : widget.size().y;
}

// A panel over the whole screen: a canvas, or a panel grown from the screen's least height.
bool coversScreen(const engine::Widget& widget) {
    if (widget.object().getComponent<engine::Canvas>() != nullptr) {
        return true;
    }
    return widget.growsWithCanvas() &&
           laidOutHeight(widget) >= engine::CanvasSpace::current().minHeight();
}

// The widget's centre as laid out, from the canvas centre.
engine::Vec2 laidOutPosition(const engine::Widget& widget) {
    engine::Vec2 position = widget.anchoredPosition();
    for (const engine::Widget* above = widget.parentWidget(); above != nullptr;
         above = above->parentWidget()) {
        position += above->anchoredPosition();
    }
    return position;
}

}  // namespace

void anchorToScreenEdges(engine::Scene& scene) {
    const float screenHeight = engine::CanvasSpace::current().minHeight();
    const float edgeLine = screenHeight * (0.5f - kEdgeShare);
    // Objects come in creation order, so a panel is settled before what lies on it.
    for (const auto& object : scene.objects()) {
        engine::Widget* widget = object->getComponent<engine::Widget>();
        if (widget == nullptr || widget->growsWithCanvas() ||
            widget->edgeAnchor() != engine::EdgeAnchor::None) {
            continue;
        }
        const engine::Widget* parent = widget->parentWidget();
        if (parent != nullptr && parent->growsWithCanvas() && !coversScreen(*parent)) {
            if (widget->size().y >= laidOutHeight(*parent) * kFillShare) {
                widget->setGrowsWithCanvas(true);
            }
            continue;  // the rest of a growing window stays in its middle
        }
        const bool onWholeScreen =
            parent == nullptr || (coversScreen(*parent) && !isColumn(parent->object()));
        if (!onWholeScreen) {
            continue;  // it moves with its panel
        }
        if (widget->size().y >= screenHeight * kTallWindowShare ||
            object->getComponent<engine::Canvas>() != nullptr) {
            widget->setGrowsWithCanvas(true);
            continue;
        }
        const engine::Vec2 centre = laidOutPosition(*widget);
        const float halfHeight = widget->size().y * 0.5f;
        if (centre.y - halfHeight >= edgeLine) {
            widget->setEdgeAnchor(engine::EdgeAnchor::Top);
        } else if (centre.y + halfHeight <= -edgeLine) {
            widget->setEdgeAnchor(engine::EdgeAnchor::Bottom);
        }
    }
}

}  // namespace game
