#include "game/scenes/TitleScene.h"

#include <string_view>

#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundCatalogueData.h"
#include "game/scenes/UiKit.h"
#include "game/state/CloseOnBack.h"
#include "game/title/Localization.h"
#include "game/title/LocalizationIntroScene.h"
#include "game/title/TitleSceneManager.h"

namespace game {

namespace {

using engine::Vec2;
namespace pal = palette;

}  // namespace

void buildTitleScene(engine::Scene& scene) {
    engine::Object& localizationObject = scene.createObject("Localization");
    localizationObject.addComponent<Localization>();
    LocalizationIntroScene& texts = localizationObject.addComponent<LocalizationIntroScene>();

    engine::Object& audioObject = scene.createObject("AudioManagerTitleScene");
    audioObject.addComponent<AudioManagerTitleScene>().sounds = loadSoundCatalogue("title");

    engine::Object& managerObject = scene.createObject("TitleSceneManager");
    TitleSceneManager& manager = managerObject.addComponent<TitleSceneManager>();
    manager._localizationIntroScene = texts;
    const engine::Ref<TitleSceneManager> title = manager;
    const engine::Ref<LocalizationIntroScene> switcher = texts;

    UiKit kit(scene);
    engine::Object& canvas = kit.canvas("TitleCanvas", 0);
    auto swept = [&](const char* field, engine::Object& parent, Vec2 position, Vec2 size,
                     int fontSize, engine::Color color = pal::kText) -> engine::Text& {
        engine::Text& text = kit.label(field, parent, position, size, field, fontSize, color);
        texts.text(field) = text;
        return text;
    };

    // Title screen: the whole screen is the start button.
    engine::Object& titleScreen =
        kit.panel("TitleScreen", canvas, {0, 0}, {720, 1280}, engine::Color(0.05f, 0.07f, 0.14f));
    engine::Button& start = titleScreen.addComponent<engine::Button>();
    start.onClick().add("TitleSceneManager.touchedTitle", [title] { title->touchedTitle(); });
    swept("gameTitle", titleScreen, {0, 260}, {680, 200}, 72, pal::kGold);
    engine::Text& prompt =
        swept("touchScreenToStart", titleScreen, {0, -300}, {640, 70}, 34, pal::kTextDim);
    prompt.object().addComponent<engine::CanvasGroup>();

    // Difficulty screen.
    engine::Object& difficulty = kit.panel("SelectDifficultyScreen", canvas, {0, 0}, {720, 1280},
                                           engine::Color(0.06f, 0.08f, 0.15f), false);
    swept("selectMode", difficulty, {0, 470}, {640, 90}, 56, pal::kGold);
    struct Choice {
        const char* field;
        const char* argument;
        float y;
        engine::Color color;
    };
    const Choice choices[] = {
        {"easyMode", "Easy", 260, engine::Color(0.3f, 0.65f, 0.35f)},
        {"hardMode", "Hard", 120, engine::Color(0.45f, 0.47f, 0.6f)},
        {"hellMode", "Hell", -20, engine::Color(0.7f, 0.2f, 0.15f)},
        {nullptr, "Inf", -160, engine::Color(0.4f, 0.3f, 0.8f)},
    };
    engine::Ref<engine::Button> buttons[4];
    engine::Ref<engine::Object> locks[4];
    for (int i = 0; i < 4; ++i) {
        const Choice& choice = choices[i];
        const std::string argument = choice.argument;
        engine::Button& button = kit.button(
            std::string(choice.argument) + "Button", difficulty, {0, choice.y}, {460, 110},
            choice.field ? choice.field : "\u221E", "TitleSceneManager.OpenConfirmStageButton",
            [title, argument] { title->OpenConfirmStageButton(argument); }, choice.color);
        if (choice.field != nullptr) {
            texts.text(choice.field) = UiKit::captionOf(button);
        }
        buttons[i] = button;
        engine::Object& lock = kit.panel(std::string(choice.argument) + "Lock", button.object(),
                                         {0, 0}, {460, 110}, engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
        lock.getComponent<engine::Image>()->setRaycastTarget(false);
        locks[i] = lock;
    }
    // Tall enough for the two lines the intro shows at its huge size once Hell is cleared.
    swept("introDescripton", difficulty, {0, -347}, {640, 260}, 28, pal::kTextDim);
    kit.button(
        "EnglishButton", difficulty, {-110, -520}, {200, 80}, "ENGLISH",
        "LocalizationIntroScene.SelectEnglish", [switcher] { switcher->SelectEnglish(); },
        pal::kPanelLight);
    kit.button(
        "KoreanButton", difficulty, {110, -520}, {200, 80}, "\uD55C\uAD6D\uC5B4",
        "LocalizationIntroScene.SelectKorean", [switcher] { switcher->SelectKorean(); },
        pal::kPanelLight);

    // The confirmation window.
    engine::Object& confirm =
        kit.panel("ConfirmationWindow", canvas, {0, 0}, {600, 380}, pal::kPanelLight, false);
    engine::Text& confirmText = kit.label("ConfirmationText", confirm, {0, 70}, {540, 150}, "", 36);
    engine::Button& yes = kit.button(
        "ConfirmYes", confirm, {-130, -110}, {220, 90}, "confirmYes",
        "TitleSceneManager.confirmButton", [title] { title->confirmButton(); }, pal::kButtonWarm);
    texts.text("confirmYes") = UiKit::captionOf(yes);
    engine::Button& no = kit.button("ConfirmNo", confirm, {130, -110}, {220, 90}, "confirmNo",
                                    "TitleSceneManager.closeConfirmStageButton",
                                    [title] { title->closeConfirmStageButton(); });
    texts.text("confirmNo") = UiKit::captionOf(no);
    confirm.addComponent<CloseOnBack>().closeButton = no;

    // Labels of the records pages, kept hidden until those pages exist.
    engine::Object& stats =
        kit.panel("StatsWindow", canvas, {0, 0}, {680, 900}, pal::kPanel, false);
    const char* statFields[] = {
        "statsTitle",      "easy",       "hard",          "hell",          "roundsPlayed",
        "maxWave",         "maxDamage",  "overall",       "infStatsTitle", "infStatsOverall",
        "infRoundsPlayed", "infMaxWave", "infDescription"};
    float y = 380;
    for (const char* field : statFields) {
        // The endless description runs to three lines.
        const bool description = std::string_view(field) == "infDescription";
        const float height = description ? 110.0f : 50.0f;
        swept(field, stats, {0, y - (height - 50.0f) / 2.0f}, {600, height}, 28);
        y -= 60;
    }

    engine::Object& fadeIn =
        kit.panel("FadeInScreen", canvas, {0, 0}, {720, 1280}, engine::Color(0, 0, 0, 0.35f));
    fadeIn.getComponent<engine::Image>()->setRaycastTarget(false);
    engine::Object& black =
        kit.panel("BlackFadeScreen", canvas, {0, 0}, {720, 1280}, engine::Color::black());

    manager.titleScreen = titleScreen;
    manager.selectDifficultyScreen = difficulty;
    manager.fadeInScreen = fadeIn;
    manager.blackFadeScreen = black;
    manager.hardButton = buttons[1];
    manager.hellButton = buttons[2];
    manager.infButton = buttons[3];
    manager.hardLock = locks[1];
    manager.hellLock = locks[2];
    manager.infLock = locks[3];
    locks[0]->setActive(false);
    manager.confirmationWindowText = confirmText;
    manager.confirmationWindow = confirm;
}

}  // namespace game
