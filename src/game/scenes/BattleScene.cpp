#include "game/scenes/BattleScene.h"

#include <algorithm>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Widget.h"
#include "game/ads/Admob_Controller.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundCatalogueData.h"
#include "game/battle/DataManager.h"
#include "game/battle/GameManager.h"
#include "game/battle/InGameUI.h"
#include "game/battle/ResultScreens.h"
#include "game/battle/UnitInfoWindow.h"
#include "game/board/BoardLayout.h"
#include "game/combat/HeroTemplates.h"
#include "game/effects/AlertText.h"
#include "game/effects/CameraControl.h"
#include "game/effects/CameraFit.h"
#include "game/effects/CameraFraming.h"
#include "game/effects/FloatingSigns.h"
#include "game/effects/HitFeedback.h"
#include "game/effects/UnsavedSettingsNotice.h"
#include "game/progression/Quest.h"
#include "game/scenes/BattleInterface.h"
#include "game/scenes/BattleWorld.h"
#include "game/scenes/BoardScene.h"
#include "game/scenes/BoardViewRefit.h"
#include "game/scenes/DeveloperPanel.h"
#include "game/scenes/InfoWindowScreen.h"
#include "game/scenes/OfferScreen.h"
#include "game/scenes/QuestScreen.h"
#include "game/scenes/ScreenEdges.h"
#include "game/scenes/UiKit.h"
#include "game/scenes/UpgradeScreen.h"
#include "game/scenes/WavesScene.h"
#include "game/state/DeveloperMode.h"
#include "game/state/PlayerStats.h"
#include "game/title/Localization.h"
#include "game/title/LocalizationMainScene.h"
#include "game/waves/BossWatch.h"
#include "game/waves/WaveSpawner.h"

namespace game {

namespace {

// Gives null both when no object has the name and when the object has no Widget, so callers need a
// single check.
const engine::Widget* widgetNamed(const engine::Scene& scene, const char* name) {
    const engine::Object* object = scene.find(name);
    return object != nullptr ? object->getComponent<engine::Widget>() : nullptr;
}

// What the views must show: every node and the whole path, with room for the enemies on it.
BoardExtent boardExtent() {
    constexpr float kMargin = 1.3f;
    const BoardLayout& board = BoardLayout::standard();
    std::vector<engine::Vec3> points = board.nodes;
    points.insert(points.end(), board.checkpoints.begin(), board.checkpoints.end());
    points.push_back(board.spawn);
    float nearX = points.front().x, farX = nearX, lowZ = points.front().z, highZ = lowZ;
    for (const engine::Vec3& p : points) {
        nearX = std::min(nearX, p.x);
        farX = std::max(farX, p.x);
        lowZ = std::min(lowZ, p.z);
        highZ = std::max(highZ, p.z);
    }
    const float end = board.checkpoints.empty() ? nearX : board.checkpoints.back().x;
    return {nearX - kMargin, farX + kMargin, (lowZ + highZ) * 0.5f, end};
}

// The panels under the board, lowest first: the action bar is always there, the node panel comes
// with a selected tile, and the information window opens above it.
constexpr const char* kLowerPanels[] = {"ActionBar", "NodeUI", "UnitInfoWindow"};
constexpr float kBandGap = 6.0f;

// The screen between the bars and buttons at the top and the `lowerPanels` at the bottom.
template <size_t N>
ClearBand bandAbove(engine::Scene& scene, const char* const (&lowerPanels)[N]) {
    ClearBand band{0.0f, engine::CanvasSpace::current().height()};
    for (const char* name : {"CounterBar", "PauseButton", "cameraTextButton"}) {
        if (const engine::Widget* widget = widgetNamed(scene, name)) {
            band.topPixel =
                std::max(band.topPixel, engine::canvasToPixel(widget->worldRect().min()).y);
        }
    }
    for (const char* name : lowerPanels) {
        if (const engine::Widget* widget = widgetNamed(scene, name)) {
            band.bottomPixel =
                std::min(band.bottomPixel, engine::canvasToPixel(widget->worldRect().max()).y);
        }
    }
    return {band.topPixel + kBandGap, band.bottomPixel - kBandGap};
}

// Above the action bar and the node panel: where the whole board lies, and the numbers and signs.
ClearBand clearBandOf(engine::Scene& scene) {
    return bandAbove(scene, {kLowerPanels[0], kLowerPanels[1]});
}

// Above the action bar alone: the close view's range, which rises over the other panels while
// they are shown (see CameraControl::lowerPanels).
ClearBand closeViewBandOf(engine::Scene& scene) {
    return bandAbove(scene, {kLowerPanels[0]});
}

// The numbers that rise from hit enemies, under every window, and the flash they show.
void buildHitFeedback(engine::Scene& scene, ClearBand band) {
    constexpr int kNumbers = 24;
    engine::Object* hud = scene.find("HudCanvas");
    if (hud == nullptr) {
        return;
    }
    engine::Object& holder = scene.createObject("HitNumbers", hud);
    holder.addComponent<engine::Widget>().setRaycastTarget(false);
    HitFeedback& feedback = holder.addComponent<HitFeedback>();
    feedback.flashMaterial =
        std::make_shared<engine::Material>("enemyFlash", engine::Color(2.4f, 2.4f, 2.4f, 1.0f));
    feedback.clearTopPixel = band.topPixel;
    feedback.clearBottomPixel = band.bottomPixel;
    UiKit kit(scene);
    for (int i = 0; i < kNumbers; ++i) {
        engine::Text& number =
            kit.label("HitNumber", holder, {0, 0}, {160, 44}, "", 30, palette::kGold);
        number.setRaycastTarget(false);
        number.setOutline(2.0f);
        feedback.numbers.push_back(number);
    }
}

// The signs of rewards and losses and the screen's flash, over every window but the results.
void buildFloatingSigns(engine::Scene& scene, const BattleInterface& ui, engine::Object* pathEnd,
                        ClearBand band) {
    constexpr int kSigns = 8;
    engine::Object* canvas = scene.find("OverlayCanvas");
    if (canvas == nullptr) {
        return;
    }
    UiKit kit(scene);
    engine::Object& flash =
        kit.panel("ScreenFlash", *canvas, {0, 0}, {720, 1280}, engine::Color::white(), false);
    flash.getComponent<engine::Image>()->setRaycastTarget(false);
    engine::Object& holder = scene.createObject("Signs", canvas);
    holder.addComponent<engine::Widget>().setRaycastTarget(false);
    FloatingSigns& signs = holder.addComponent<FloatingSigns>();
    for (int i = 0; i < kSigns; ++i) {
        engine::Text& sign = kit.label("Sign", holder, {0, 0}, {520, 60}, "", 40);
        sign.setRaycastTarget(false);
        sign.setOutline(2.5f);
        signs.signs.push_back(sign);
    }
    signs.screenFlash = flash.getComponent<engine::Image>();
    signs.diamondCounter = ui.diamond;
    signs.moneyCounter = ui.money;
    signs.livesCounter = ui.lives;
    signs.pathEnd = pathEnd;
    signs.clearTopPixel = band.topPixel;
    signs.clearBottomPixel = band.bottomPixel;
}

// A boss's wide health bar at the top of the board, and the arrow that points at what the view
// leaves out.
void buildBossWatch(engine::Scene& scene, ClearBand band) {
    engine::Object* hud = scene.find("HudCanvas");
    if (hud == nullptr) {
        return;
    }
    UiKit kit(scene);
    // Under the counters, which keep to the top edge of a taller screen: so does the bar.
    const float barY = engine::pixelToCanvas({0.0f, band.topPixel + 30.0f}).y -
                       engine::Widget::edgeShift(engine::EdgeAnchor::Top);
    engine::Object& bar = kit.panel("BossBar", *hud, {0, barY}, {640, 44},
                                    engine::Color(0.05f, 0.04f, 0.06f, 0.85f), false);
    bar.getComponent<engine::Image>()->setRaycastTarget(false);
    bar.getComponent<engine::Image>()->setEdgeAnchor(engine::EdgeAnchor::Top);
    engine::Object& fill =
        kit.panel("BossBarFill", bar, {0, 0}, {628, 32}, engine::Color(0.85f, 0.12f, 0.16f, 1.0f));
    fill.getComponent<engine::Image>()->setRaycastTarget(false);
    engine::Text& name = kit.label("BossName", bar, {0, 0}, {620, 36}, "", 26);
    name.setRaycastTarget(false);
    name.setOutline(2.0f);
    engine::Text& arrow = kit.label("BossArrow", *hud, {0, 0}, {80, 80}, "\u25B2", 64);
    arrow.setRaycastTarget(false);
    arrow.setOutline(3.0f);
    arrow.object().setActive(false);

    engine::Object& holder = scene.createObject("BossWatch", hud);
    BossWatch& watch = holder.addComponent<BossWatch>();
    watch.bar = bar;
    watch.barFill = fill.getComponent<engine::Image>();
    watch.barName = name;
    watch.arrow = arrow.object();
    watch.arrowGlyph = arrow;
    watch.clearTopPixel = band.topPixel;
    watch.clearBottomPixel = band.bottomPixel;
}

}  // namespace

void buildBattleScene(engine::Scene& scene) {
    // The components first, so that the interface can bind its buttons to them.
    engine::Object& localizationObject = scene.createObject("Localization");
    localizationObject.addComponent<Localization>();
    LocalizationMainScene& texts = localizationObject.addComponent<LocalizationMainScene>();

    engine::Object& audioObject = scene.createObject("AudioManager");
    AudioManager& audio = audioObject.addComponent<AudioManager>();
    audio.sounds = loadSoundCatalogue("battle");

    engine::Object& managerObject = scene.createObject("GameManager");
    GameManager& manager = managerObject.addComponent<GameManager>();

    engine::Object& statsObject = scene.createObject("PlayerStats");
    statsObject.addComponent<PlayerStats>();
    statsObject.addComponent<DataManager>();

    const BattleWorld world = BattleWorld::build(scene);
    const BattleInterface ui = BattleInterface::build(scene, {manager, audio, texts});

    engine::Object& buildManagerObject = scene.createObject("BuildManager");
    AlertText& alert = buildManagerObject.addComponent<AlertText>();
    alert.textUI = ui.alertText;
    alert.panel = ui.alertPanel;
    buildManagerObject.addComponent<UnsavedSettingsNotice>().cover = ui.blackScreen;

    // The heroes the summon and the merges copy, and the weapon upgrade screen.
    const HeroTemplates heroes = buildHeroTemplates(scene);
    buildUpgradeScreen(scene, *ui.damageUpgradeButton);

    // The board: node selection, summoning, merging and selling.
    buildBoard({buildManagerObject,
                *world.nodeTiles,
                managerObject,
                ui.board,
                {heroes.tiers[0], heroes.tiers[1], heroes.tiers[2], heroes.tiers[3]}});

    // The waves: path, spawn point, enemy templates, the wave spawner and its countdown.
    // The quest screen with its boss quests, then the waves, which close it when a wave ends.
    Quest& quest = buildQuestScreen(scene, {&managerObject, ui.questButton, &texts});
    buildWaves(scene, {quest, alert, ui.questButton});

    // A developer's shortcuts, only in developer mode.
    if (DeveloperMode::enabled()) {
        buildDeveloperPanel(scene);
    }

    // The offer's accept button and the screen of the sponsored clip.
    if (auto* offer = scene.findComponent<Admob_Controller>()) {
        buildOfferScreen(scene, *offer);
    }

    // The information window previews the spawner's enemies when no node is selected.
    if (auto* infoButton =
            ui.labels.at("heroInfo")->object().parent()->getComponent<engine::Button>()) {
        if (auto* spawner = scene.findComponent<WaveSpawner>()) {
            buildInfoWindow(scene, *infoButton, spawner->object());
        }
    }

    audio.sfxVolumeText = ui.sfxVolumeText;
    audio.musicVolumeText = ui.musicVolumeText;

    InGameUI& counters = ui.waves->object().parent()->addComponent<InGameUI>();
    counters.Waves = ui.waves;
    counters.Lives = ui.lives;
    counters.Money = ui.money;
    counters.Diamond = ui.diamond;

    manager.pauseScreen = ui.pauseScreen;
    manager.ReallyReturnToMainWindow = ui.mainMenuConfirmation;
    manager.tutorial = ui.helpWindow;
    manager.questButton = ui.questButton;
    manager.damageUpgradeButton = ui.damageUpgradeButton;
    manager.gameOverUI = ui.gameOver.screen;
    manager.gameWinUI = ui.gameWin.screen;
    manager.speedText = ui.speedText;
    manager.speedText2 = ui.speedText2;
    manager.blackScreen = ui.blackScreen;
    manager.easyGlowingGround = world.easyGlowingGround;
    manager.hardGlowingGround = world.hardGlowingGround;
    manager.hellGlowingGround = world.hellGlowingGround;
    manager.burningGround = world.burningGround;
    manager.nodeTiles = world.nodeTiles;
    manager.easy = world.easy;
    manager.hard = world.hard;
    manager.hell = world.hell;
    manager.inf = world.inf;

    GameOverUI& over = ui.gameOver.screen->addComponent<GameOverUI>();
    over.waveNumber = ui.gameOver.waveNumber;
    over.overallDescription = ui.gameOver.overallDescription;
    over.Wave = ui.gameOver.wave;
    over.WaveText = ui.gameOver.waveText;
    over.Overall = ui.gameOver.overall;
    over.OverallDesc = ui.gameOver.overallDesc;
    over.RetryButton = ui.gameOver.retryButton;
    over.MenuButton = ui.gameOver.menuButton;
    over.difficultyName = ui.gameOver.difficultyName;
    over.best = ui.gameOver.best;

    GameWinUI& win = ui.gameWin.screen->addComponent<GameWinUI>();
    win.overallDescription = ui.gameWin.overallDescription;
    win.Overall = ui.gameWin.overall;
    win.OverallDesc = ui.gameWin.overallDesc;
    win.DPS = ui.gameWin.dps;
    win.DPSValue = ui.gameWin.dpsValue;
    win.MenuButton = ui.gameWin.menuButton;
    win.difficultyName = ui.gameWin.difficultyName;
    win.best = ui.gameWin.best;

    // The camera rig pans along the board and switches to the fitted view; Hell's light pulses.
    CameraControl& cameraControl = world.cameraRig->addComponent<CameraControl>();
    engine::Text* cameraText = ui.labels.at("cameraText");
    cameraControl.cameraText = cameraText;
    cameraControl.infoButton = ui.labels.at("heroInfo")->object().parent();
    engine::Object& sideBarStable =
        scene.createObject("SideBarStable", cameraText->object().parent()->parent());
    sideBarStable.addComponent<engine::Widget>().setRaycastTarget(false);
    sideBarStable.setActive(false);
    cameraControl.sideBarStable = sideBarStable;
    if (auto* viewButton = cameraText->object().parent()->getComponent<engine::Button>()) {
        viewButton->onClick().clear();
        viewButton->onClick().add("CameraControl.SettingsCameraButton",
                                  [control = engine::Ref<CameraControl>(cameraControl)] {
                                      control->SettingsCameraButton();
                                  });
        // The whole board offers no HERO INFO: an open information window slides out with it,
        // or it would stand over the end of the path with no button to close it.
        if (auto* slide = scene.findComponent<InfoWindowSlide>()) {
            viewButton->onClick().add(
                "InfoWindowSlide.closeForTheWholeBoard",
                [control = engine::Ref<CameraControl>(cameraControl),
                 window = engine::Ref<InfoWindowSlide>(*slide)] {
                    if (!control || !window || !control->showsWholeBoard() || !window->open) {
                        return;
                    }
                    if (auto* pose = window->object().getComponent<engine::Animator>()) {
                        pose->setTrigger("Open");
                    }
                });
        }
    }
    anchorToScreenEdges(scene);  // the bars first, for the band between them
    for (const char* name : kLowerPanels) {
        if (engine::Object* panel = scene.find(name)) {
            cameraControl.lowerPanels.emplace_back(*panel->getComponent<engine::Widget>());
        }
    }
    cameraControl.panelGap = kBandGap;
    CameraFraming& framing = *world.cameraRig->getComponentInChildren<CameraFraming>();
    fitCameraToBoard(cameraControl, framing, boardExtent(), clearBandOf(scene),
                     closeViewBandOf(scene));
    world.cameraRig->setPosition(cameraControl.zoomedInPosition);
    BoardViewRefit& refit = world.cameraRig->addComponent<BoardViewRefit>();
    refit.control = cameraControl;
    refit.framing = framing;
    refit.extent = boardExtent();
    refit.bandOf = clearBandOf;
    refit.closeBandOf = closeViewBandOf;
    refit.fittedHeight = engine::CanvasSpace::current().height();
    world.sun->addComponent<LightControl>();
    buildHitFeedback(scene, clearBandOf(scene));
    buildBossWatch(scene, clearBandOf(scene));
    const size_t checkpoints = BoardLayout::standard().checkpoints.size();
    buildFloatingSigns(
        scene, ui,
        checkpoints > 0 ? scene.find("Checkpoint" + std::to_string(checkpoints - 1)) : nullptr,
        clearBandOf(scene));
    refit.hitFeedback = scene.findComponent<HitFeedback>();
    refit.signs = scene.findComponent<FloatingSigns>();
    refit.bossWatch = scene.findComponent<BossWatch>();

    // The countdown's caption.
    if (engine::Object* timer = scene.find("Timer")) {
        texts.text("nextWave") = UiKit(scene).label("nextWave", *timer, {0, 22}, {200, 26},
                                                    "nextWave", 18, palette::kTextDim);
    }
    for (const auto& [field, text] : ui.labels) {
        texts.text(field) = text;
    }
}

}  // namespace game
