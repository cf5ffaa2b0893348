/*
 * Builds the battle's user interface in code: counters and action bar, the windows, the result
 * screens, and an overlay with the alert banner and black screen. One Builder walks through these
 * parts and records in a BattleInterface the objects that must be changed later. Texts that depend
 * on the language are also entered in its label map under their field names. Buttons get their
 * operations from the controls passed in or are built with an empty handler. The parts follow a
 * fixed order, since the help window needs the pause screen to exist.
 */
#include "game/scenes/BattleInterface.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/RowLayout.h"
#include "game/audio/AudioManager.h"
#include "game/battle/GameManager.h"
#include "game/battle/ResultScreens.h"
#include "game/scenes/HelpWindow.h"
#include "game/scenes/UiKit.h"
#include "game/state/BattleFlags.h"
#include "game/state/CloseOnBack.h"
#include "game/title/LocalizationMainScene.h"

namespace game {

namespace {

using engine::Vec2;
namespace pal = palette;

// Captions that run long in one language ("UPGRADE", "HERO INFO", "DIAMOND → GOLD") are set a
// little smaller than a button's own size, so that they fit their buttons unshrunk.
constexpr int kWideCaptionSize = 34;
// Nearly opaque, so the result texts stay readable over the dimmed board.
constexpr engine::Color kResultCard{0.07f, 0.08f, 0.13f, 0.97f};

// Lives only for the length of one build. What must last goes into the scene or into the
// BattleInterface, and the click handlers capture copies of what they use instead of this object.
class Builder {
public:
    // The controls and the interface are held by reference, so both must outlive the call to
    // build().
    Builder(engine::Scene& scene, const BattleControls& controls, BattleInterface& ui)
        : scene_(scene), kit_(scene), controls_(controls), ui_(ui) {}

    // The four canvases get rising numbers, 0, 10, 20 and 30, from the HUD to the overlay, which
    // leaves room for another between two of them.
    void build() {
        engine::Object& hud = kit_.canvas("HudCanvas", 0);
        counters(hud);
        actionBar(hud);
        engine::Object& windows = kit_.canvas("WindowCanvas", 10);
        hiddenWindows(windows);
        // Must come before helpWindow(), which dereferences ui_.pauseScreen.
        pauseScreen(windows);
        mainMenuConfirmation(windows);
        helpWindow(windows);
        engine::Object& results = kit_.canvas("ResultCanvas", 20);
        gameOverScreen(results);
        gameWinScreen(results);
        engine::Object& top = kit_.canvas("OverlayCanvas", 30);
        alertBanner(top);
        // Covers the full 720 by 1280 canvas and, unlike the windows, is not built hidden, so the
        // battle starts behind it until the holder of ui_.blackScreen takes it away.
        engine::Object& black =
            kit_.panel("BlackScreen", top, {0, 0}, {720, 1280}, engine::Color::black());
        ui_.blackScreen = &black;
    }

private:
    // A label the text switcher fills in.
    engine::Text& labelled(const std::string& field, engine::Object& parent, Vec2 position,
                           Vec2 size, int fontSize, engine::Color color = pal::kText) {
        // The field name does three jobs: object name, first text and key in the label map. It has
        // to be unique, as a second label of the same name would replace the first in the map and
        // leave that one untranslated.
        engine::Text& text = kit_.label(field, parent, position, size, field, fontSize, color);
        ui_.labels[field] = &text;
        return text;
    }
    engine::Button& labelledButton(const std::string& field, engine::Object& parent, Vec2 position,
                                   Vec2 size, const std::string& operation,
                                   std::function<void()> onClick,
                                   engine::Color color = pal::kButton) {
        // The object gets the field name with "Button" added, while its caption is entered under
        // the field name alone: "quest" makes the object "questButton" and the label "quest".
        engine::Button& button = kit_.button(field + "Button", parent, position, size, field,
                                             operation, std::move(onClick), color);
        ui_.labels[field] = &UiKit::captionOf(button);
        return button;
    }
    std::function<void()> onManager(void (GameManager::*operation)()) {
        // The manager is copied when the button is built, so the controls must already hold it by
        // then. The member pointer lets one helper serve every GameManager operation.
        return [manager = controls_.gameManager, operation] { ((*manager).*operation)(); };
    }
    std::function<void()> onAudio(void (AudioManager::*operation)()) {
        return [audio = controls_.audioManager, operation] { ((*audio).*operation)(); };
    }
    std::function<void()> onTexts(void (LocalizationMainScene::*operation)()) {
        return [texts = controls_.texts, operation] { ((*texts).*operation)(); };
    }

    void counters(engine::Object& hud) {
        // Positions count from the centre, so a 1280 high canvas ends at 640. Centre 592 plus half
        // of 96 is 640, which puts the bar flush with the top edge.
        engine::Object& bar = kit_.panel("CounterBar", hud, {0, 592}, {720, 96}, pal::kPanel);
        // Four columns of 720 / 4 = 180, given by their centres; labels 170 wide leave 10 between
        // neighbours.
        const float columns[] = {-270, -90, 90, 270};
        labelled("wave", bar, {columns[0], 22}, {170, 34}, 24, pal::kTextDim);
        // The figures are plain labels, kept out of the label map so that a language switch does
        // not write over them.
        ui_.waves = &kit_.label("Waves", bar, {columns[0], -16}, {170, 44}, "0", 36);
        labelled("lives", bar, {columns[1], 22}, {170, 34}, 24, pal::kTextDim);
        ui_.lives = &kit_.label("Lives", bar, {columns[1], -16}, {170, 44}, "0", 36, pal::kLife);
        labelled("gold", bar, {columns[2], 22}, {170, 34}, 24, pal::kTextDim);
        ui_.money = &kit_.label("Money", bar, {columns[2], -16}, {170, 44}, "0G", 36, pal::kGold);
        // A symbol needs no translation, so it is not entered in the label map like the other
        // three headings.
        kit_.label("DiamondIcon", bar, {columns[3], 22}, {170, 34}, "\u25C6", 24, pal::kTextDim);
        ui_.diamond =
            &kit_.label("Diamond", bar, {columns[3], -16}, {170, 44}, "0", 36, pal::kDiamond);

        kit_.button("PauseButton", hud, {310, 500}, {88, 72}, "II", "GameManager.Pause",
                    onManager(&GameManager::Pause), pal::kPanelLight);
        labelledButton(
            "cameraText", hud, {-250, 500}, {200, 64}, "CameraControl.SettingsCameraButton", [] {},
            pal::kPanelLight);
    }

    void actionBar(engine::Object& hud) {
        // Centre -574 less half of 132 is -640, the lower edge of the canvas.
        engine::Object& bar = kit_.panel("ActionBar", hud, {0, -574}, {720, 132}, pal::kPanel);
        // The buttons share the bar: with the whole board in view, HERO INFO goes and the other
        // two take its room.
        engine::RowLayout& row = bar.addComponent<engine::RowLayout>();
        // Spacing and padding repeat the positions given below: three buttons of 210, two gaps of
        // 20 and 25 at both ends make 630 + 40 + 50 = 720, the bar's width. Changing one of these
        // numbers means changing the others.
        row.spacing = 20.0f;
        row.padding = 25.0f;
        // This button and the quest button are kept in the interface because code outside has to
        // reach them; their click handlers are empty here.
        ui_.damageUpgradeButton = &labelledButton(
            "damageUpgrade", bar, {-230, 0}, {210, 96}, "Upgrade.openWindow", [] {},
            pal::kButtonWarm);
        ui_.questButton =
            &labelledButton("quest", bar, {0, 0}, {210, 96}, "Quest.questButton", [] {});
        engine::Button& heroInfo = labelledButton(
            "heroInfo", bar, {230, 0}, {210, 96}, "HeroInfo.open", [] {}, pal::kPanelLight);
        for (engine::Button* button : {ui_.damageUpgradeButton, ui_.questButton, &heroInfo}) {
            UiKit::captionOf(*button).setFontSize(kWideCaptionSize);
        }
    }

    // Windows whose behaviour comes with their own screens; their labels are set from the start.
    void hiddenWindows(engine::Object& canvas) {
        // Gets the same label map, so the board windows' texts are translated along with the rest.
        ui_.board = BoardWindows::build(kit_, canvas, ui_.labels);

        // Compact, over the middle of the board, so that the battle running under it stays in
        // view above and below it, with the spawn and the end of the path.
        engine::Object& upgrade =
            kit_.panel("UpgradeWindow", canvas, {0, -5}, {680, 550}, pal::kPanel, false);
        upgrade.addComponent<engine::ModalWindow>();
        // Measured from the window's centre: -230 less half of 76 is -268, just inside the lower
        // edge at -275. A lower window or a taller button needs a new position.
        engine::Button& exchange = labelledButton(
            "diamondToGold", upgrade, {0, -230}, {360, 76}, "Upgrade.diamondToGold", [] {},
            pal::kButtonWarm);
        UiKit::captionOf(exchange).setFontSize(kWideCaptionSize);

        engine::Object& offer =
            kit_.panel("AdmobWindow", canvas, {0, 70}, {600, 400}, pal::kPanel, false);
        labelled("admobWindow", offer, {0, 80}, {540, 160}, 30);
        labelledButton(
            "admobWindowAccept", offer, {0, -110}, {300, 90}, "Admob_Controller.showAd", [] {},
            pal::kButtonWarm);
    }

    void pauseScreen(engine::Object& canvas) {
        engine::Object& screen = kit_.panel("PauseScreen", canvas, {0, 0}, {720, 1280},
                                            engine::Color(0.02f, 0.03f, 0.06f, 0.92f), false);
        // Recorded at once, because the help window is built with a reference to this screen.
        ui_.pauseScreen = &screen;
        screen.addComponent<engine::ModalWindow>();
        // Resume runs the same GameManager::Pause as the HUD's pause button, so that operation has
        // to work in both directions. The button also goes to CloseOnBack as the one that closes
        // this screen.
        screen.addComponent<CloseOnBack>().closeButton =
            labelledButton("resume", screen, {0, 400}, {420, 110}, "GameManager.Pause",
                           onManager(&GameManager::Pause), pal::kButtonWarm);

        engine::Button& speed = kit_.button("SpeedToggle", screen, {0, 250}, {420, 96}, "1.0X",
                                            "GameManager.Speed", onManager(&GameManager::Speed));
        // speedText2 is the caption of the speed toggle, and speedText, set below, that of the
        // skip toggle. Code that writes these captions must keep to this pairing.
        ui_.speedText2 = &UiKit::captionOf(speed);
        engine::Button& skip =
            kit_.button("SkipAnimationToggle", screen, {0, 130}, {420, 96}, "",
                        "GameManager.skipSlot", onManager(&GameManager::skipSlot));
        ui_.speedText = &UiKit::captionOf(skip);
        // Smaller than the speed caption, as this button carries a longer text; it starts empty
        // and is filled in later.
        ui_.speedText->setFontSize(30);
        // Lit while on: double speed, the summon animation played.
        UiKit::showsState(
            speed, [manager = controls_.gameManager] { return manager && manager->speed > 1.0f; });
        UiKit::showsState(skip, [] { return !BattleFlags::skipSlotMachine; });

        labelled("musicVolume", screen, {0, 40}, {420, 44}, 28, pal::kTextDim);
        // The row stores its value label straight into the interface field passed last, so the
        // volume figure can be updated later.
        volumeRow(screen, -15, "\u266B", "AudioManager.bgmDown", onAudio(&AudioManager::bgmDown),
                  "AudioManager.bgmUp", onAudio(&AudioManager::bgmUp), ui_.musicVolumeText);
        labelled("sfxVolume", screen, {0, -82}, {420, 44}, 28, pal::kTextDim);
        volumeRow(screen, -140, "\u266A", "AudioManager.sfxDown", onAudio(&AudioManager::sfxDown),
                  "AudioManager.sfxUp", onAudio(&AudioManager::sfxUp), ui_.sfxVolumeText);

        // The language buttons have fixed captions, each in its own language, so that players can
        // find theirs whichever language is on. They are therefore not entered in the label map.
        engine::Button& english =
            kit_.button("EnglishButton", screen, {-110, -270}, {200, 80}, "ENGLISH",
                        "LocalizationMainScene.SelectEnglish",
                        onTexts(&LocalizationMainScene::SelectEnglish), pal::kPanelLight);
        engine::Button& korean =
            kit_.button("KoreanButton", screen, {110, -270}, {200, 80}, "\uD55C\uAD6D\uC5B4",
                        "LocalizationMainScene.SelectKorean",
                        onTexts(&LocalizationMainScene::SelectKorean), pal::kPanelLight);
        // Both buttons ask the same function, one with the answer reversed, so exactly one of them
        // is lit.
        UiKit::showsState(english, [] { return englishIsOn(); });
        UiKit::showsState(korean, [] { return !englishIsOn(); });
        // Keyed "tutorialButton" and not "tutorial", because the help window's title already uses
        // that key.
        labelledButton("tutorialButton", screen, {0, -380}, {420, 90}, "GameManager.Tutorial",
                       onManager(&GameManager::Tutorial));
        labelledButton("mainScreen", screen, {0, -490}, {420, 90},
                       "GameManager.OpenMainMenuConfirmation",
                       onManager(&GameManager::OpenMainMenuConfirmation), pal::kButtonDanger);
    }

    // Lays out icon, minus, value and plus from left to right around the given height. Minus ends
    // at -90 + 45 = -45, the value spans -30 to 70 and plus begins at 130 - 45 = 85, so the gaps
    // are 15. The label made for the value is handed back through valueText.
    void volumeRow(engine::Object& parent, float y, const char* icon, const char* downName,
                   std::function<void()> down, const char* upName, std::function<void()> up,
                   engine::Text*& valueText) {
        kit_.label(std::string(downName) + "Icon", parent, {-190, y}, {60, 60}, icon, 34,
                   pal::kTextDim);
        kit_.button(std::string(downName) + "Button", parent, {-90, y}, {90, 76}, "\u2212",
                    downName, std::move(down), pal::kPanelLight);
        // The icon and the value take their object names from the down operation, which keeps the
        // two rows' names apart. The "4" is only the first text, shown until the real volume is
        // written.
        valueText =
            &kit_.label(std::string(downName) + "Value", parent, {20, y}, {100, 60}, "4", 36);
        kit_.button(std::string(upName) + "Button", parent, {130, y}, {90, 76}, "+", upName,
                    std::move(up), pal::kPanelLight);
    }

    void mainMenuConfirmation(engine::Object& canvas) {
        engine::Object& window = kit_.panel("ReallyReturnToMainWindow", canvas, {0, 0}, {600, 360},
                                            pal::kPanelLight, false);
        ui_.mainMenuConfirmation = &window;
        window.addComponent<engine::ModalWindow>();
        labelled("returnMainMenu", window, {0, 70}, {540, 130}, 34);
        labelledButton("returnMainMenuYes", window, {-130, -100}, {220, 90}, "GameManager.MainMenu",
                       onManager(&GameManager::MainMenu), pal::kButtonDanger);
        // "No" is the button given to CloseOnBack, so leaving the battle takes a press on "Yes".
        window.addComponent<CloseOnBack>().closeButton =
            labelledButton("returnMainMenuNo", window, {130, -100}, {220, 90},
                           "GameManager.MainMenuCancel", onManager(&GameManager::MainMenuCancel));
    }

    void helpWindow(engine::Object& canvas) {
        engine::Object& window =
            kit_.panel("HelpWindow", canvas, {0, 0}, {680, 1100}, pal::kPanel, false);
        ui_.helpWindow = &window;
        window.addComponent<engine::ModalWindow>();
        labelled("tutorial", window, {0, 490}, {600, 70}, 40, pal::kGold);
        // The pause screen is dereferenced here, so pauseScreen() must have run already.
        buildHelpWindow(scene_, kit_, window, *ui_.pauseScreen);
    }

    // A result card: a frame in the screen's colour around a dark panel, over a shade that
    // leaves the battle's board dimly in view.
    engine::Object& resultCard(const std::string& name, engine::Object& screen,
                               engine::Color edge) {
        // The frame shows as an even border of 6: (640 - 628) / 2 across and (1010 - 998) / 2
        // down. Resizing one panel means resizing the other.
        engine::Object& frame = kit_.panel(name, screen, {0, 40}, {640, 1010}, edge);
        kit_.panel(name + "Inside", frame, {0, 0}, {628, 998}, kResultCard);
        // Placed from the frame's centre, which is at 40, so the line is at 340 on the screen,
        // just under the difficulty name, whose lower edge is at 370 - 25 = 345.
        kit_.panel(name + "Rule", frame, {0, 300}, {520, 3}, edge.withAlpha(0.6f));
        return frame;
    }

    void gameOverScreen(engine::Object& canvas) {
        BattleInterface::GameOver& over = ui_.gameOver;
        engine::Object& screen = kit_.panel("GameOverUI", canvas, {0, 0}, {720, 1280},
                                            engine::Color(0.08f, 0.02f, 0.03f, 0.82f), false);
        over.screen = &screen;
        screen.addComponent<engine::ModalWindow>();
        // The card comes first and the texts after it. They are children of the screen and not of
        // the card, so their positions count from the screen's centre.
        resultCard("GameOverCard", screen, pal::kLife);
        labelled("gameoverTitle", screen, {0, 450}, {600, 110}, 80, pal::kLife);
        over.difficultyName =
            &kit_.label("GameOverDifficulty", screen, {0, 370}, {560, 50}, "", 32, pal::kTextDim);
        // Kept as an object and not as a text, because what changes later is whether this part is
        // shown.
        over.wave = &labelled("gameoverWave", screen, {-90, 250}, {340, 70}, 38).object();
        over.waveNumber =
            &kit_.label("WaveNumber", screen, {170, 250}, {160, 90}, "0", 64, pal::kGold);
        // The number is recorded twice, as a text to write and as an object to show. The best
        // result hangs on that object: its offset of -170, -75 from 170, 250 puts it at 0, 175,
        // centred on the screen.
        over.waveText = &over.waveNumber->object();
        // The best stands under the waves survived and comes with them.
        over.best =
            &kit_.label("GameOverBest", *over.waveText, {-170, -75}, {560, 44}, "", 28, pal::kGold);
        over.overall =
            &labelled("gameoverOverall", screen, {0, 90}, {560, 60}, 34, pal::kTextDim).object();
        // Not a label of the text switcher, as this sentence is replaced by the result; the text
        // given here is only a first filling.
        over.overallDescription = &kit_.label("OverallDescription", screen, {0, 10}, {580, 110},
                                              "A true hero of luck!", 36);
        over.overallDesc = &over.overallDescription->object();
        over.retryButton =
            &labelledButton("gameoverRetry", screen, {0, -200}, {420, 110}, "GameManager.Retry",
                            onManager(&GameManager::Retry), pal::kButtonWarm)
                 .object();
        over.menuButton = &labelledButton("gameoverMenu", screen, {0, -340}, {420, 100},
                                          "GameManager.MainMenu", onManager(&GameManager::MainMenu))
                               .object();
        // These parts start hidden so that they can be brought in one after another, while the
        // title and the difficulty name appear with the screen. The best result is missing from
        // the list because it follows its parent, waveText.
        for (engine::Object* part : {over.wave, over.waveText, over.overall, over.overallDesc,
                                     over.retryButton, over.menuButton}) {
            part->setActive(false);
        }
    }

    void gameWinScreen(engine::Object& canvas) {
        BattleInterface::GameWin& win = ui_.gameWin;
        engine::Object& screen = kit_.panel("GameWinUI", canvas, {0, 0}, {720, 1280},
                                            engine::Color(0.03f, 0.06f, 0.1f, 0.82f), false);
        win.screen = &screen;
        screen.addComponent<engine::ModalWindow>();
        resultCard("GameWinCard", screen, pal::kGold);
        labelled("gamewinTitle", screen, {0, 450}, {600, 110}, 80, pal::kGold);
        win.difficultyName =
            &kit_.label("GameWinDifficulty", screen, {0, 370}, {560, 50}, "", 32, pal::kTextDim);
        win.overall =
            &labelled("gamewinOverall", screen, {0, 250}, {560, 60}, 34, pal::kTextDim).object();
        // Unlike the message of a lost battle, this one is a translated label, so it is entered in
        // the label map as well as in the interface.
        win.overallDescription = &labelled("gamewinMessage", screen, {0, 150}, {580, 130}, 34);
        win.overallDesc = &win.overallDescription->object();
        win.dps = &labelled("gamewinDPS", screen, {0, 20}, {560, 60}, 34, pal::kTextDim).object();
        win.dpsValue =
            &kit_.label("DPSValue", screen, {0, -60}, {580, 90}, "0", 64, pal::kGold).object();
        // The best stands under the damage and comes with it.
        win.best =
            &kit_.label("GameWinBest", *win.dpsValue, {0, -75}, {560, 44}, "", 28, pal::kText);
        // A won battle leaves through WinMainMenu and not through the MainMenu operation of the
        // lost one, and it offers no retry.
        win.menuButton =
            &labelledButton("gamewinMenu", screen, {0, -320}, {420, 110}, "GameManager.WinMainMenu",
                            onManager(&GameManager::WinMainMenu), pal::kButtonWarm)
                 .object();
        // The heading held in win.overall is not hidden here, so it shows with the title. The best
        // result needs no entry, being a child of dpsValue.
        for (engine::Object* part : {win.overallDesc, win.dps, win.dpsValue, win.menuButton}) {
            part->setActive(false);
        }
    }

    void alertBanner(engine::Object& canvas) {
        engine::Object& panel =
            kit_.panel("AlertPanel", canvas, {0, 330}, {660, 110}, pal::kPanelLight, false);
        // The banner starts both inactive and fully transparent, so showing it takes two steps:
        // activating the panel and raising the alpha. The group's alpha covers the panel and its
        // text together.
        panel.addComponent<engine::CanvasGroup>().setAlpha(0.0f);
        // The banner only tells; taps go through it to the board.
        panel.getComponent<engine::Image>()->setRaycastTarget(false);
        ui_.alertPanel = &panel;
        ui_.alertText = &kit_.label("AlertText", panel, {0, 0}, {620, 90}, "", 34, pal::kGold);
    }

    engine::Scene& scene_;
    // Declared after scene_ and before the two references, the order in which the constructor's
    // list sets them.
    UiKit kit_;
    const BattleControls& controls_;
    BattleInterface& ui_;
};

}  // namespace

BattleInterface BattleInterface::build(engine::Scene& scene, const BattleControls& controls) {
    BattleInterface ui;
    // The Builder is gone at the end of this statement. That is harmless, since the pointers in ui
    // lead to objects of the scene and the click handlers hold their own copies.
    Builder(scene, controls, ui).build();
    return ui;
}

}  // namespace game
