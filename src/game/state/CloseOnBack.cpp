#include "game/state/CloseOnBack.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/Widget.h"

namespace game {

void CloseOnBack::describe(engine::FieldVisitor& v) {
    v.value("closeButton", closeButton);
}

namespace {

// A window slid off the screen is closed, though its object stays active.
bool onCanvas(const engine::UiRect& rect) {
    const engine::Vec2 half = engine::CanvasSpace::current().size() * 0.5f;
    return rect.max().x > -half.x && rect.min().x < half.x && rect.max().y > -half.y &&
           rect.min().y < half.y;
}

}  // namespace

bool closeTopmostWindow(engine::Scene& scene) {
    const std::vector<engine::Widget*> widgets = engine::widgetsInDrawOrder(scene);
    // A window under an open modal one waits until that one is closed, as it does for touches.
    const engine::ModalWindow* modal = engine::topModalWindow(scene);
    const size_t under = engine::widgetsUnderModal(widgets, modal);
    for (size_t i = widgets.size(); i-- > under;) {
        engine::Object& window = widgets[i]->object();
        CloseOnBack* marker = window.getComponent<CloseOnBack>();
        if (marker == nullptr || !onCanvas(widgets[i]->worldRect())) {
            continue;
        }
        if (marker->closeButton) {
            marker->closeButton->click();
        } else {
            window.setActive(false);
        }
        return true;
    }
    return modal != nullptr;  // a modal window that names no close button keeps the key
}

}  // namespace game
