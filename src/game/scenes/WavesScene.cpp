/*
 * Turns the board and wave data into scene objects and hands them to one WaveSpawner. The board
 * gives the positions of the checkpoints and the spawn point, and the direction between them gives
 * the rotation shared by the spawn point and the enemy templates. The spawner is then filled with
 * templates, timings and references, and its displays are built last because they read from it and
 * write back to it. The HUD and the offer window are looked up by name and have to exist already.
 */
#include "game/scenes/WavesScene.h"

#include <stdexcept>
#include <string>

#include "game/ads/Admob_Controller.h"
#include "game/board/BoardLayout.h"
#include "game/effects/AlertText.h"
#include "game/effects/TextTyping.h"
#include "game/scenes/UiKit.h"
#include "game/state/CloseOnBack.h"
#include "game/state/Settings.h"
#include "game/waves/EnemyCheckpoint.h"
#include "game/waves/EnemyTemplates.h"
#include "game/waves/WaveContent.h"
#include "game/waves/WaveSpawner.h"

namespace game {

namespace {

// A root or window object of the interface by name, shown or hidden.
engine::Object& interfaceObject(engine::Scene& scene, const char* name) {
    for (const auto& object : scene.objects()) {
        if (object->name() == name) {
            return *object;
        }
    }
    throw std::logic_error(std::string("the battle interface has no ") + name);
}

// Checkpoints become children of the path in board order, named Checkpoint0, Checkpoint1 and so
// on. The EnemyCheckpoint component goes on last, when the children are in place.
engine::Object& buildPath(engine::Scene& scene, const BoardLayout& board) {
    engine::Object& path = scene.createObject("Path");
    for (size_t i = 0; i < board.checkpoints.size(); ++i) {
        engine::Object& checkpoint = scene.createObject("Checkpoint" + std::to_string(i), &path);
        checkpoint.setLocalPosition(board.checkpoints[i]);
    }
    path.addComponent<EnemyCheckpoint>();
    return path;
}

// The first text is formatted from spawner.countdown, so the caller has to set that field before
// this call.
void buildCountdownDisplay(UiKit& kit, engine::Scene& scene, WaveSpawner& spawner) {
    engine::Object& hud = interfaceObject(scene, "HudCanvas");
    engine::Object& timer = kit.panel("Timer", hud, {0, 500}, {220, 76}, palette::kPanelLight);
    spawner.timer = timer;
    spawner.timerText = kit.label("TimerText", timer, {0, -11}, {200, 50},
                                  formatCountdown(spawner.countdown), 40, palette::kGold);
}

// The admin's speech box before the last wave; its text types itself and the box hides again.
void buildAdminTextBox(UiKit& kit, engine::Scene& scene, WaveSpawner& spawner) {
    engine::Object& hud = interfaceObject(scene, "HudCanvas");
    engine::Object& box =
        kit.panel("AdminTextBox", hud, {0, 220}, {620, 250}, palette::kPanel, false);
    engine::Text& text = kit.label("AdminText", box, {0, 0}, {580, 220}, "", 32);
    // The typing effect sits on the text's own object, while the spawner is given the box around
    // it.
    text.object().addComponent<TextTypingEffectFading>();
    spawner.AdminTextBox = box;
}

}  // namespace

void buildWaves(engine::Scene& scene, const WavesWiring& wiring) {
    const BoardLayout& board = BoardLayout::standard();
    const WaveContent& content = WaveContent::standard();
    UiKit kit(scene);

    buildPath(scene, board);
    engine::Object& spawnPoint = scene.createObject("SpawnPoint");
    spawnPoint.setPosition(board.spawn);
    // The direction is target minus start: a spawn at x 2 and a first checkpoint at x 5 give 3
    // along x. The board needs at least one checkpoint for front() to be valid.
    const engine::Quat facing = engine::lookRotation(board.checkpoints.front() - board.spawn);
    spawnPoint.setRotation(facing);

    engine::Object& offerObject = scene.createObject("Admob_Controller");
    Admob_Controller& offer = offerObject.addComponent<Admob_Controller>();
    offer.adWindow = interfaceObject(scene, "AdmobWindow");
    if (offer.adWindow) {
        engine::Button& close = kit.button(
            "AdmobCloseButton", *offer.adWindow, {250, 150}, {80, 80}, "X",
            "Admob_Controller.closeWindow",
            [controller = engine::Ref<Admob_Controller>(offer)] { controller->closeWindow(); },
            palette::kButtonDanger);
        // The back key presses the same button as the player does, so both ways of closing go
        // through closeWindow().
        offer.adWindow->addComponent<CloseOnBack>().closeButton = close;
    }

    engine::Object& spawnerObject = scene.createObject("WaveSpawner");
    WaveSpawner& spawner = spawnerObject.addComponent<WaveSpawner>();
    EnemyTemplates templates(scene, facing);
    // Only the finite list depends on the stored difficulty. The hell and inf templates are made
    // in every battle, so all three sets are filled whichever difficulty is played.
    spawner.enemyPrefabs = templates.makeAll(content.finiteList(storedDifficulty()));
    spawner.enemyPrefabsHell = templates.makeAll(content.hell);
    spawner.enemyPrefabsInf = templates.makeAll(content.inf);
    spawner.timeBetweenWaves = content.timeBetweenWaves;
    // Has to come before buildCountdownDisplay, which shows this value as the timer's first text.
    spawner.countdown = content.firstCountdown;
    spawner.enemySpawnCount = content.enemySpawnCount;
    spawner.spawnPoint = spawnPoint;
    spawner.admobScript = offer;
    spawner.alertTextScript = wiring.alert;
    spawner.questButton = wiring.questButton;
    spawner.questScript = wiring.quest;
    buildCountdownDisplay(kit, scene, spawner);
    buildAdminTextBox(kit, scene, spawner);
}

}  // namespace game
