/*
 * Builds the window on the battle HUD that shows one unit's picture, name, class, weapon, damage
 * and description. buildInfoWindow places the panel off screen, puts the slide, the animator and
 * UnitInfoWindow on it, and hands UnitInfoWindow its texts and image. When the given object
 * carries a WaveSpawner, buildPortrait adds a separate 3D stage whose camera draws into the frame
 * inside that image. UnitPortrait finds its models in a map from picture name to template, filled
 * once during the build, so the hero templates and enemy lists must be ready before the call.
 */
#include "game/scenes/InfoWindowScreen.h"

#include <map>
#include <stdexcept>
#include <string>

#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "game/battle/UnitInfoWindow.h"
#include "game/battle/UnitPortrait.h"
#include "game/board/BuildManager.h"
#include "game/combat/HeroBase.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/UiKit.h"
#include "game/state/CloseOnBack.h"
#include "game/state/HeroTier.h"
#include "game/waves/Enemy.h"
#include "game/waves/WaveSpawner.h"

namespace game {

namespace {

namespace pal = palette;

constexpr float kOpenX = 0.0f;
// The window is 660 wide and placed by its centre, so its left edge rests at 720 - 330 = 390,
// which is 30 past the right edge (360) of a 720-wide canvas.
constexpr float kClosedX = 720.0f;  // beyond the right edge of the screen
// The portrait's stage stands far above the board and away from the help pages' pictures, beyond
// the reach of every other camera.
constexpr engine::Vec3 kPortraitAt{-500.0f, 2500.0f, 0.0f};
// The frame of the picture, in its tier's colour, around the portrait.
constexpr float kPictureSize = 120.0f;
constexpr float kFrameWidth = 6.0f;

// Makes one left-aligned text row beside the picture. With its centre at x 70 and a width of 500
// it runs from -180 to 320: 15 clear of the picture, which ends at -195, and 10 short of the
// window's edge at 330.
engine::Text& line(UiKit& kit, engine::Object& window, const char* name, float y, float height,
                   int fontSize, engine::Color color = pal::kText) {
    engine::Text& text = kit.label(name, window, {70, y}, {500, height}, "", fontSize, color);
    text.setAlignment(engine::TextAlignment::Left);
    return text;
}

// Every picture the window can name, with the template whose model shows it: the heroes' and the
// enemies' of every wave list.
std::map<std::string, engine::Ref<engine::Object>> portraitModels(engine::Scene& scene,
                                                                  const WaveSpawner& spawner) {
    std::map<std::string, engine::Ref<engine::Object>> models;
    // Without a BuildManager in the scene the map holds enemies only.
    if (const auto* board = scene.findComponent<BuildManager>()) {
        for (HeroTier tier :
             {HeroTier::Common, HeroTier::Rare, HeroTier::Super, HeroTier::Legendary}) {
            for (const engine::Ref<engine::Object>& hero : board->templates(tier)) {
                if (const HeroBase* unit = hero ? hero->getComponent<HeroBase>() : nullptr) {
                    // emplace keeps the first entry for a name, so a picture shared by several
                    // templates shows the earliest one: heroes come before enemies, and the normal
                    // wave list before the hell and inf lists. Null templates and those without
                    // the component are skipped.
                    models.emplace(unit->unitImage, hero);
                }
            }
        }
    }
    for (const auto* list :
         {&spawner.enemyPrefabs, &spawner.enemyPrefabsHell, &spawner.enemyPrefabsInf}) {
        for (const engine::Ref<engine::Object>& kind : *list) {
            if (const Enemy* enemy = kind ? kind->getComponent<Enemy>() : nullptr) {
                models.emplace(enemy->enemyImage, kind);
            }
        }
    }
    return models;
}

// The stage of the window's picture: a turntable for the models and the camera that draws them
// into `area`.
void buildPortrait(engine::Scene& scene, engine::Image& picture, engine::Object& area,
                   const WaveSpawner& spawner) {
    engine::Object& stage = scene.createObject("InfoPortrait");
    stage.setPosition(kPortraitAt);
    engine::Object& cameraObject = scene.createObject("InfoPortraitCamera", &stage);
    cameraObject.setLocalPosition({0.0f, 1.2f, -2.6f});
    // The target is a world position, hence the added kPortraitAt, while the camera's own place is
    // local to the stage. Both the stage and the camera must be in place before this call, or the
    // view direction comes out wrong.
    cameraObject.lookAt(kPortraitAt + engine::Vec3(0.0f, 0.52f, 0.0f));
    engine::Camera& camera = cameraObject.addComponent<engine::Camera>();
    camera.setFieldOfView(30.0f);
    // The aimed point is about 2.7 units from the camera, well inside this range.
    camera.setClipPlanes(0.3f, 12.0f);
    camera.setPictureArea(&area);
    cameraObject.setActive(false);

    engine::Object& turntable = scene.createObject("InfoPortraitTurntable", &stage);
    UnitPortrait& portrait = turntable.addComponent<UnitPortrait>();
    portrait.picture = picture;
    portrait.camera = camera;
    portrait.models = portraitModels(scene, spawner);
}

}  // namespace

UnitInfoWindow& buildInfoWindow(engine::Scene& scene, engine::Button& infoButton,
                                engine::Object& waveSpawnerObject) {
    UiKit kit(scene);
    engine::Object& hud = requireObject(scene, "HudCanvas");
    engine::Object& window =
        kit.panel("UnitInfoWindow", hud, {kClosedX, -232}, {660, 184}, pal::kPanel);
    engine::Animator& animator = window.addComponent<engine::Animator>();
    InfoWindowSlide& slide = window.addComponent<InfoWindowSlide>();
    slide.openX = kOpenX;
    slide.closedX = kClosedX;

    UnitInfoWindow& info = window.addComponent<UnitInfoWindow>();
    engine::Object& picture = kit.panel("UnitInfoImage", window, {-255, 0},
                                        {kPictureSize, kPictureSize}, pal::kPanelLight);
    info.image = picture.getComponent<engine::Image>();
    // 120 - 2 * 6 = 108, which leaves a 6-unit border of the picture visible on each side of the
    // portrait.
    const float inner = kPictureSize - 2.0f * kFrameWidth;
    engine::Object& portraitArea =
        kit.panel("UnitInfoPortrait", picture, {0, 0}, {inner, inner}, pal::kPanel);
    portraitArea.getComponent<engine::Image>()->setRaycastTarget(false);
    info.unitName = line(kit, window, "UnitInfoName", 64, 44, 30, pal::kGold);
    info.classType = line(kit, window, "UnitInfoClass", 30, 30, 22);
    info.weapon = line(kit, window, "UnitInfoWeapon", 2, 30, 22);
    info.damage = line(kit, window, "UnitInfoDamage", -26, 30, 22);
    info.description = line(kit, window, "UnitInfoDescription", -64, 48, 18, pal::kTextDim);
    info.gameManager = waveSpawnerObject;
    // Without a WaveSpawner the window still gets its texts and image, but no portrait stage. The
    // image must already be assigned here, because it is dereferenced for the portrait.
    if (const auto* spawner = waveSpawnerObject.getComponent<WaveSpawner>()) {
        buildPortrait(scene, *info.image, portraitArea, *spawner);
    }

    // Back closes the window as a second press of its button does.
    window.addComponent<CloseOnBack>().closeButton = infoButton;
    // Clearing first leaves the toggle as the button's one action; a leftover handler would run on
    // the same press.
    infoButton.onClick().clear();
    // The handler outlives this function, so it captures its own Refs to the window and the
    // animator.
    infoButton.onClick().add(
        "UnitInfoWindow.ToggleInfoWindow",
        [window = engine::Ref<UnitInfoWindow>(info),
         pose = engine::Ref<engine::Animator>(animator)] { window->ToggleInfoWindow(pose.get()); });
    return info;
}

}  // namespace game
