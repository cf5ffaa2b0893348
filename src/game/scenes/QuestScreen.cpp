#include "game/scenes/QuestScreen.h"

#include <stdexcept>
#include <string>

#include "engine/ui/ModalWindow.h"
#include "engine/ui/Widget.h"
#include "game/board/BoardLayout.h"
#include "game/progression/Quest.h"
#include "game/progression/QuestScreenTexts.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/UiKit.h"
#include "game/state/CloseOnBack.h"
#include "game/state/LifeCosts.h"
#include "game/title/LocalizationMainScene.h"
#include "game/waves/Enemy.h"
#include "game/waves/EnemyTemplates.h"
#include "game/waves/WaveContent.h"

namespace game {

namespace {

namespace pal = palette;
using engine::Vec2;

constexpr engine::Color kBuffColor{0.55f, 0.16f, 0.12f, 0.92f};
// A boss call is red, for the lives it puts at stake; white captions read on it.
constexpr engine::Color kCallColor = palette::kButtonDanger;
// What a boss risks, in the colour of the lives, a little lighter to read well on a row.
constexpr engine::Color kRiskColor{1.0f, 0.6f, 0.6f, 1.0f};

// The window fills the screen between the counters and the action bar, both left whole in view:
// the counters are what the quests ask about.
constexpr float kBarGap = 2.0f;
constexpr float kWindowWidth = 700.0f;
constexpr float kHeaderHeight = 64.0f;  // the close button's strip at the top
constexpr float kRowGap = 6.0f;
constexpr float kRowWidth = 680.0f;
// Text on the left, the button and its status on the right.
constexpr float kTextX = -118.0f;
constexpr float kTextWidth = 424.0f;
constexpr float kButtonX = 220.0f;
constexpr float kButtonWidth = 224.0f;

// The vertical span a window between the counter bar and the action bar may take.
struct Span {
    float top;
    float bottom;
};

Span spanBetweenBars(engine::Scene& scene) {
    // Laid out as everything is, for the screen at its least height.
    const float half = engine::CanvasSpace::current().minHeight() * 0.5f;
    Span span{half, -half};
    if (const engine::Object* bar = scene.find("CounterBar")) {
        span.top = bar->getComponent<engine::Widget>()->worldRect().min().y - kBarGap;
    }
    if (const engine::Object* bar = scene.find("ActionBar")) {
        span.bottom = bar->getComponent<engine::Widget>()->worldRect().max().y + kBarGap;
    }
    return span;
}

class QuestScreenBuilder {
public:
    QuestScreenBuilder(engine::Scene& scene, const QuestScreenWiring& wiring, Quest& quest)
        : scene_(scene), kit_(scene), wiring_(wiring), quest_(quest), screen_(quest) {}

    void build() {
        engine::Object& windows = requireObject(scene_, "WindowCanvas");
        engine::Object& hud = requireObject(scene_, "HudCanvas");
        texts_ =
            &scene_.createObject("QuestScreenTexts", &windows).addComponent<QuestScreenTexts>();
        texts_->livesTaken = kLivesTakenByBoss;
        questWindow(windows);
        picker(windows, hud);
        alarmAndBuff(hud);
        bosses();
        bindQuestButton();
    }

private:
    void label(const char* field, engine::Text& text) {
        // Without a localisation object the text keeps the caption it was created with, which for
        // these labels is the field name itself, such as Q1Title.
        if (wiring_.texts != nullptr) {
            wiring_.texts->text(field) = text;
        }
    }

    // Title and body on the left of a quest row; returns the row.
    engine::Object& rowPanel(engine::Object& window, int number, float bodyHeight) {
        const std::string n = std::to_string(number);
        const float y = rowsTop_ - rowStep_ * (static_cast<float>(number) - 0.5f);
        engine::Object& panel = kit_.panel("Q" + n + "Row", window, {0, y},
                                           {kRowWidth, rowStep_ - kRowGap}, pal::kPanelLight);
        const float top = (rowStep_ - kRowGap) * 0.5f;
        const std::string title = "Q" + n + "Title";
        const std::string body = "Q" + n + "Body";
        engine::Text& titleText = kit_.label(title, panel, {kTextX, top - 22.0f}, {kTextWidth, 34},
                                             title, 24, pal::kGold);
        titleText.setAlignment(engine::TextAlignment::Left);
        label(title.c_str(), titleText);
        engine::Text& bodyText = kit_.label(body, panel, {kTextX, top - 40.0f - bodyHeight * 0.5f},
                                            {kTextWidth, bodyHeight}, body, 18);
        bodyText.setAlignment(engine::TextAlignment::Left);
        label(body.c_str(), bodyText);
        return panel;
    }

    // A collection quest: its claim button says what it does, and its progress stands under it.
    engine::Button& collectionRow(engine::Object& window, int number, const std::string& operation,
                                  std::function<void()> onClick,
                                  engine::Ref<engine::Text>& progress) {
        engine::Object& panel = rowPanel(window, number, 52.0f);
        const std::string n = std::to_string(number);
        engine::Button& button =
            kit_.button("Q" + n + "Button", panel, {kButtonX, 16}, {kButtonWidth, 62}, "",
                        operation, std::move(onClick), pal::kButton);
        engine::Text& caption = UiKit::captionOf(button);
        caption.setFontSize(26);
        texts_->claimCaptions.push_back(caption);
        progress = kit_.label("Q" + n + "Progress", panel, {kButtonX, -34}, {kButtonWidth, 28}, "",
                              17, pal::kText);
        return button;
    }

    // A boss quest: the call button reads the call while it can be made and the countdown while
    // it cools down; under the text, what the boss brings: its health and the lives at stake.
    engine::Button& bossRow(engine::Object& window, int number, const std::string& operation,
                            std::function<void()> onClick, engine::Ref<engine::Text>& timer) {
        engine::Object& panel = rowPanel(window, number, 48.0f);
        const std::string n = std::to_string(number);
        engine::Button& button = kit_.button("Q" + n + "Button", panel, {kButtonX, 0},
                                             {kButtonWidth, rowStep_ - kRowGap - 20.0f}, "",
                                             operation, std::move(onClick), kCallColor);
        engine::Text& caption = UiKit::captionOf(button);
        caption.setFontSize(19);
        timer = caption;
        const float bottom = -(rowStep_ - kRowGap) * 0.5f;
        engine::Text& risk = kit_.label("Q" + n + "Risk", panel, {kTextX, bottom + 17.0f},
                                        {kTextWidth, 26}, "", 17, kRiskColor);
        risk.setAlignment(engine::TextAlignment::Left);
        texts_->bossRisks.push_back(risk);
        return button;
    }

    void questWindow(engine::Object& canvas) {
        const Span span = spanBetweenBars(scene_);
        const float height = span.top - span.bottom;
        engine::Object& window =
            kit_.panel("QuestWindow", canvas, {0, (span.top + span.bottom) * 0.5f},
                       {kWindowWidth, height}, pal::kPanel, false);
        quest_.questScreen = window;
        window.addComponent<engine::ModalWindow>();
        // The back key closes the screen as its button in the action bar would.
        if (wiring_.questButton != nullptr) {
            window.addComponent<CloseOnBack>().closeButton = *wiring_.questButton;
        }
        engine::Button& close = kit_.button(
            "CloseQuestButton", window,
            {kWindowWidth * 0.5f - 52.0f, height * 0.5f - kHeaderHeight * 0.5f}, {84, 54}, "X",
            "Quest.questButton", [q = screen_] { q->questButton(); }, pal::kButtonDanger);
        // On a taller screen the window grows with it and its rows stay in its middle; the close
        // button keeps to its top corner.
        close.object().getComponent<engine::Widget>()->setEdgeAnchor(engine::EdgeAnchor::Top);
        rowsTop_ = height * 0.5f - kHeaderHeight;
        rowStep_ = (height - kHeaderHeight - kRowGap) / 8.0f;

        const engine::Ref<Quest> q = screen_;
        quest_.Q1Button = collectionRow(
            window, 1, "Quest.Q1QuestOnClick", [q] { q->Q1QuestOnClick(); }, quest_.Q1progressText);
        quest_.questEasyBoss = bossRow(
            window, 2, "Quest.easyBossQuest", [q] { q->easyBossQuest(); }, quest_.easyTimeLeft);
        quest_.Q3Button = collectionRow(
            window, 3, "Quest.Q3OnClick", [q] { q->Q3OnClick(); }, quest_.Q3Text);
        quest_.questNormalBoss = bossRow(
            window, 4, "Quest.normalBossQuest", [q] { q->normalBossQuest(); },
            quest_.normalTimeLeft);
        quest_.Q5Button = collectionRow(
            window, 5, "Quest.Q5ButtonOnClick", [q] { q->Q5ButtonOnClick(); }, quest_.Q5Text);
        quest_.questHardBoss = bossRow(
            window, 6, "Quest.hardBossQuest", [q] { q->hardBossQuest(); }, quest_.hardTimeLeft);
        quest_.Q7Button = collectionRow(
            window, 7, "Quest.Q7ButtonOnClick", [q] { q->Q7ButtonOnClick(); }, quest_.Q7Text);
        quest_.Q8Button = collectionRow(
            window, 8, "Quest.Q8ButtonOnClick", [q] { q->Q8ButtonOnClick(); }, quest_.Q8Text);
    }

    // The picker Q3 unlocks: a frame holding the window of six super heroes, one per weapon
    // class in hero index order, and the button on the battle screen that reopens it.
    void picker(engine::Object& canvas, engine::Object& hud) {
        engine::Object& frame = scene_.createObject("Q3Window", &canvas);
        engine::Widget& area = frame.addComponent<engine::Widget>();
        area.setSize(
            {engine::CanvasSpace::current().width(), engine::CanvasSpace::current().minHeight()});
        area.setGrowsWithCanvas(true);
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
        // Without a quest button there is nothing to pin the badge to, and bossQuestAlarm is left
        // as it was.
        if (wiring_.questButton != nullptr) {
            engine::Object& alarm = kit_.panel("BossQuestAlarm", wiring_.questButton->object(),
                                               {78, 40}, {44, 44}, pal::kButtonDanger, false);
            // The badge overlaps its parent button, so it must let touches through or that corner
            // would stop responding.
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
        for (const engine::Ref<engine::Object>& boss : quest_.questBossPrefabs) {
            const Enemy* enemy = boss ? boss->getComponent<Enemy>() : nullptr;
            texts_->bossHealth.push_back(enemy != nullptr ? enemy->startHealth : 0.0f);
        }
    }

    // The quest button opens the screen; opening it also hides the boss-quest alarm, and the
    // alert banner, which would stand frozen over the rows while the screen pauses the game.
    void bindQuestButton() {
        if (wiring_.questButton == nullptr) {
            return;
        }
        const engine::Ref<engine::Object> banner = requireObject(scene_, "AlertPanel");
        engine::UiEvent<>& click = wiring_.questButton->onClick();
        click.clear();
        click.add("Quest.questButton", [q = screen_, banner] {
            q->questButton();
            if (q->bossQuestAlarm) {
                q->bossQuestAlarm->setActive(false);
            }
            if (q->active && banner) {
                banner->setActive(false);
            }
        });
    }

    engine::Scene& scene_;
    UiKit kit_;
    const QuestScreenWiring& wiring_;
    Quest& quest_;
    engine::Ref<Quest> screen_;
    QuestScreenTexts* texts_ = nullptr;
    float rowsTop_ = 0.0f;
    float rowStep_ = 0.0f;
};

}  // namespace

Quest& buildQuestScreen(engine::Scene& scene, const QuestScreenWiring& wiring) {
    // Checked before anything is created, so a missing object leaves the scene unchanged.
    if (wiring.gameManagerObject == nullptr) {
        throw std::logic_error("the quest screen needs the GameManager object");
    }
    Quest& quest = wiring.gameManagerObject->addComponent<Quest>();
    // Readable on the dimmed face of a button that cannot be pressed.
    quest.disabledColor = engine::Color(0.7f, 0.73f, 0.8f, 1.0f);
    // The temporary builder ends with this statement; the component belongs to its game object, so
    // the returned reference stays valid as long as that component does.
    QuestScreenBuilder(scene, wiring, quest).build();
    return quest;
}

}  // namespace game
