#include "game/state/CloseOnBack.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"

namespace game {

void CloseOnBack::describe(engine::FieldVisitor& v) {
    v.value("closeButton", closeButton);
}

bool closeTopmostWindow(engine::Scene& scene) {
    const std::vector<engine::Widget*> widgets = engine::widgetsInDrawOrder(scene);
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        engine::Object& window = (*it)->object();
        CloseOnBack* marker = window.getComponent<CloseOnBack>();
        if (marker == nullptr) {
            continue;
        }
        if (marker->closeButton) {
            marker->closeButton->click();
        } else {
            window.setActive(false);
        }
        return true;
    }
    return false;
}

}  // namespace game
