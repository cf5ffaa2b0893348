#include "game/scenes/QuestScreen.h"

#include <stdexcept>
#include <string>

#include "engine/ui/ModalWindow.h"
#include "engine/ui/Widget.h"
#include "game/board/BoardLayout.h"
#include "game/progression/Quest.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/UiKit.h"
#include "game/state/CloseOnBack.h"
#include "game/title/LocalizationMainScene.h"
#include "game/waves/EnemyTemplates.h"
#include "game/waves/WaveContent.h"

namespace game {

namespace {

namespace pal = palette;
using engine::Vec2;

constexpr float kFirstRowY = 470.0f;
constexpr float kRowStep = 132.0f;
constexpr engine::Color kBuffColor{0.55f, 0.16f, 0.12f, 0.92f};

class QuestScreenBuilder {
public:
    QuestScreenBuilder(engine::Scene& scene, const QuestScreenWiring& wiring, Quest& quest)
        : scene_(scene), kit_(scene), wiring_(wiring), quest_(quest), screen_(quest) {}

    void build() {
        engine::Object& windows = requireObject(scene_, "WindowCanvas");
        engine::Object& hud = requireObject(scene_, "HudCanvas");
        questWindow(windows);
        picker(windows, hud);
        alarmAndBuff(hud);
        bosses();
        bindQuestButton();
    }

private:
    void label(const char* field, engine::Text& text) {
        if (wiring_.texts != nullptr) {
            wiring_.texts->text(field) = text;
        }
    }

    // One quest row: title and body on the left, the claim or call button on the right, whose
    // caption is the quest's progress or countdown text.
    engine::Button& row(engine::Object& window, int number, const std::string& operation,
                        std::function<void()> onClick, engine::Ref<engine::Text>& progress) {
        const std::string n = std::to_string(number);
        const float y = kFirstRowY - kRowStep * static_cast<float>(number - 1);
        engine::Object& panel =
            kit_.panel("Q" + n + "Row", window, {0, y}, {680, 124}, pal::kPanelLight);
        const std::string title = "Q" + n + "Title";
        const std::string body = "Q" + n + "Body";
        engine::Text& titleText =
            kit_.label(title, panel, {-105, 38}, {440, 40}, title, 26, pal::kGold);
        titleText.setAlignment(engine::TextAlignment::Left);
        label(title.c_str(), titleText);
        engine::Text& bodyText = kit_.label(body, panel, {-105, -16}, {440, 84}, body, 22);
        bodyText.setAlignment(engine::TextAlignment::Left);
        label(body.c_str(), bodyText);
        engine::Button& button = kit_.button("Q" + n + "Button", panel, {225, 0}, {210, 104}, "",
                                             operation, std::move(onClick), pal::kButton);
        engine::Text& caption = UiKit::captionOf(button);
        caption.setFontSize(20);
        progress = caption;
        return button;
    }

    void questWindow(engine::Object& canvas) {
        engine::Object& window =
            kit_.panel("QuestWindow", canvas, {0, 0}, {700, 1180}, pal::kPanel, false);
        quest_.questScreen = window;
        window.addComponent<engine::ModalWindow>();
        // The back key closes the screen as its button in the action bar would.
        if (wiring_.questButton != nullptr) {
            window.addComponent<CloseOnBack>().closeButton = *wiring_.questButton;
        }
        kit_.button(
            "CloseQuestButton", window, {305, 550}, {80, 64}, "X", "Quest.questButton",
            [q = screen_] { q->questButton(); }, pal::kButtonDanger);

        const engine::Ref<Quest> q = screen_;
        quest_.Q1Button = row(
            window, 1, "Quest.Q1QuestOnClick", [q] { q->Q1QuestOnClick(); }, quest_.Q1progressText);
        quest_.questEasyBoss = row(
            window, 2, "Quest.easyBossQuest", [q] { q->easyBossQuest(); }, quest_.easyTimeLeft);
        quest_.Q3Button = row(
            window, 3, "Quest.Q3OnClick", [q] { q->Q3OnClick(); }, quest_.Q3Text);
        quest_.questNormalBoss = row(
            window, 4, "Quest.normalBossQuest", [q] { q->normalBossQuest(); },
            quest_.normalTimeLeft);
        quest_.Q5Button = row(
            window, 5, "Quest.Q5ButtonOnClick", [q] { q->Q5ButtonOnClick(); }, quest_.Q5Text);
        quest_.questHardBoss = row(
            window, 6, "Quest.hardBossQuest", [q] { q->hardBossQuest(); }, quest_.hardTimeLeft);
        quest_.Q7Button = row(
            window, 7, "Quest.Q7ButtonOnClick", [q] { q->Q7ButtonOnClick(); }, quest_.Q7Text);
        quest_.Q8Button = row(
            window, 8, "Quest.Q8ButtonOnClick", [q] { q->Q8ButtonOnClick(); }, quest_.Q8Text);
    }

    // The picker Q3 unlocks: a frame holding the window of six super heroes, one per weapon
    // class in hero index order, and the button on the battle screen that reopens it.
    void picker(engine::Object& canvas, engine::Object& hud) {
        engine::Object& frame = scene_.createObject("Q3Window", &canvas);
        engine::Widget& area = frame.addComponent<engine::Widget>();
        area.setSize({engine::kCanvasWidth, engine::kCanvasHeight});
        area.setRaycastTarget(false);
        quest_.Q3Window = frame;

        engine::Object& window =
            kit_.panel("SpecialUnitWindow", frame, {0, 40}, {640, 700}, pal::kPanel, false);
        quest_.Q3ButtonWindow = window;
        window.addComponent<engine::ModalWindow>();
        label("suTitle",
              kit_.label("suTitle", window, {0, 295}, {540, 60}, "suTitle", 36, pal::kGold));
        label("suDescription",
              kit_.label("suDescription", window, {0, 190}, {580, 110}, "suDescription", 24));
        // Index x of the super list fights with weapon class x: fire, ice, electric, ...
        const char* kinds[] = {"suFire", "suIce", "suElec", "suFirearm", "suLaser", "suSword"};
        for (int x = 0; x < 6; ++x) {
            const float left = (x % 2 == 0) ? -150.0f : 150.0f;
            const float y = 50.0f - 122.0f * static_cast<float>(x / 2);
            engine::Button& button = kit_.button(
                kinds[x] + std::string("Button"), window, {left, y}, {270, 104}, kinds[x],
                "Quest.Q3QuestSpecialUnitButton " + std::to_string(x),
                [q = screen_, x] { q->Q3QuestSpecialUnitButton(x); }, pal::kButtonWarm);
            label(kinds[x], UiKit::captionOf(button));
        }
        engine::Button& close = kit_.button(
            "CloseSpecialUnitButton", window, {275, 305}, {70, 64}, "X", "Quest.Q3QuestOpenWindow",
            [q = screen_] { q->Q3QuestOpenWindow(); }, pal::kButtonDanger);
        window.addComponent<CloseOnBack>().closeButton = close;

        engine::Button& reopen = kit_.button(
            "Q3SpecialUnitButton", hud, {-250, 420}, {200, 56}, "suReopen",
            "Quest.Q3QuestOpenWindow", [q = screen_] { q->Q3QuestOpenWindow(); }, pal::kButtonWarm);
        label("suReopen", UiKit::captionOf(reopen));
        reopen.object().setActive(false);
        quest_.Q3SpecialUnitButton = reopen.object();
    }

    void alarmAndBuff(engine::Object& hud) {
        if (wiring_.questButton != nullptr) {
            engine::Object& alarm = kit_.panel("BossQuestAlarm", wiring_.questButton->object(),
                                               {78, 40}, {44, 44}, pal::kButtonDanger, false);
            alarm.getComponent<engine::Image>()->setRaycastTarget(false);
            kit_.label("BossQuestAlarmMark", alarm, {0, 0}, {40, 40}, "!", 32);
            quest_.bossQuestAlarm = alarm;
        }
        engine::Object& icon =
            kit_.panel("DamageBuffIcon", hud, {70, 420}, {300, 56}, kBuffColor, false);
        icon.getComponent<engine::Image>()->setRaycastTarget(false);
        quest_.damageBuffIcon = icon;
        quest_.damageBuffText =
            kit_.label("DamageBuffText", icon, {0, 0}, {290, 50}, "", 24, pal::kGold);
    }

    void bosses() {
        const BoardLayout& board = BoardLayout::standard();
        engine::Object& start = scene_.createObject("QuestSpawnPoint");
        start.setPosition(board.spawn);
        const engine::Quat facing = engine::lookRotation(board.checkpoints.front() - board.spawn);
        start.setRotation(facing);
        quest_.spawnPoint = start;
        EnemyTemplates templates(scene_, facing);
        quest_.questBossPrefabs = templates.makeAll(WaveContent::standard().questBosses);
    }

    // The quest button opens the screen; opening it also hides the boss-quest alarm.
    void bindQuestButton() {
        if (wiring_.questButton == nullptr) {
            return;
        }
        engine::UiEvent<>& click = wiring_.questButton->onClick();
        click.clear();
        click.add("Quest.questButton", [q = screen_] {
            q->questButton();
            if (q->bossQuestAlarm) {
                q->bossQuestAlarm->setActive(false);
            }
        });
    }

    engine::Scene& scene_;
    UiKit kit_;
    const QuestScreenWiring& wiring_;
    Quest& quest_;
    engine::Ref<Quest> screen_;
};

}  // namespace

Quest& buildQuestScreen(engine::Scene& scene, const QuestScreenWiring& wiring) {
    if (wiring.gameManagerObject == nullptr) {
        throw std::logic_error("the quest screen needs the GameManager object");
    }
    Quest& quest = wiring.gameManagerObject->addComponent<Quest>();
    // Readable on the dimmed face of a button that cannot be pressed.
    quest.disabledColor = engine::Color(0.7f, 0.73f, 0.8f, 1.0f);
    QuestScreenBuilder(scene, wiring, quest).build();
    return quest;
}

}  // namespace game
