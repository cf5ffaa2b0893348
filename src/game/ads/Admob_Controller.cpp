#include "game/ads/Admob_Controller.h"

namespace game {

void Admob_Controller::describe(engine::FieldVisitor& v) {
    v.value("adWindow", adWindow);
}

void Admob_Controller::openWindow() {
    if (adWindow) {
        adWindow->setActive(true);
    }
}

}  // namespace game
