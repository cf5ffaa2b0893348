#include "game/ads/Admob_Controller.h"

namespace game {

void Admob_Controller::describe(engine::FieldVisitor& v) {
    v.value("adWindow", adWindow);
    v.action("openWindow", [this] { openWindow(); });
    v.action("closeWindow", [this] { closeWindow(); });
}

void Admob_Controller::openWindow() {
    if (adWindow) {
        adWindow->setActive(true);
    }
}

}  // namespace game

namespace game {

void Admob_Controller::closeWindow() {
    if (adWindow) {
        adWindow->setActive(false);
    }
}

}  // namespace game
