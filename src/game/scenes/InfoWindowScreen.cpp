#include "game/scenes/InfoWindowScreen.h"

#include <stdexcept>
#include <string>

#include "engine/render/Animator.h"
#include "game/battle/UnitInfoWindow.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/UiKit.h"
#include "game/state/CloseOnBack.h"

namespace game {

namespace {

namespace pal = palette;

constexpr float kOpenX = 0.0f;
constexpr float kClosedX = 720.0f;  // beyond the right edge of the screen

engine::Text& line(UiKit& kit, engine::Object& window, const char* name, float y, float height,
                   int fontSize, engine::Color color = pal::kText) {
    engine::Text& text = kit.label(name, window, {70, y}, {500, height}, "", fontSize, color);
    text.setAlignment(engine::TextAlignment::Left);
    return text;
}

}  // namespace

UnitInfoWindow& buildInfoWindow(engine::Scene& scene, engine::Button& infoButton,
                                engine::Object& waveSpawnerObject) {
    UiKit kit(scene);
    engine::Object& hud = requireObject(scene, "HudCanvas");
    engine::Object& window =
        kit.panel("UnitInfoWindow", hud, {kClosedX, -240}, {660, 200}, pal::kPanel);
    engine::Animator& animator = window.addComponent<engine::Animator>();
    InfoWindowSlide& slide = window.addComponent<InfoWindowSlide>();
    slide.openX = kOpenX;
    slide.closedX = kClosedX;

    UnitInfoWindow& info = window.addComponent<UnitInfoWindow>();
    engine::Object& picture =
        kit.panel("UnitInfoImage", window, {-255, 0}, {120, 120}, pal::kPanelLight);
    info.image = picture.getComponent<engine::Image>();
    info.unitName = line(kit, window, "UnitInfoName", 68, 44, 30, pal::kGold);
    info.classType = line(kit, window, "UnitInfoClass", 30, 30, 22);
    info.weapon = line(kit, window, "UnitInfoWeapon", 2, 30, 22);
    info.damage = line(kit, window, "UnitInfoDamage", -26, 30, 22);
    info.description = line(kit, window, "UnitInfoDescription", -68, 50, 18, pal::kTextDim);
    info.gameManager = waveSpawnerObject;

    // Back closes the window as a second press of its button does.
    window.addComponent<CloseOnBack>().closeButton = infoButton;
    infoButton.onClick().clear();
    infoButton.onClick().add(
        "UnitInfoWindow.ToggleInfoWindow",
        [window = engine::Ref<UnitInfoWindow>(info),
         pose = engine::Ref<engine::Animator>(animator)] { window->ToggleInfoWindow(pose.get()); });
    return info;
}

}  // namespace game
