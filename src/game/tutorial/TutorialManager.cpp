/*
 * Runs a scripted first lesson in which one counter, step, ties texts, button presses and events
 * together. Showing a text advances the counter, and a coroutine waits for set values of it to
 * reveal the next button, send an enemy or move the arrow. The button handlers advance it too,
 * then change the scene and reveal the next button or give Next back. Timed parts use a clock of
 * their own that stops while the skip question is open. Finishing and skipping both store
 * "TutorialDone" and load the battle.
 */
#include "game/tutorial/TutorialManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Widget.h"
#include "game/audio/AudioManager.h"
#include "game/effects/Celebrations.h"
#include "game/state/CloseOnBack.h"
#include "game/state/SceneIndices.h"
#include "game/state/Settings.h"
#include "game/title/Localization.h"

namespace game {

namespace {

// Heroes stand this far above their tile; scripted enemies walk this far above the ground.
constexpr engine::Vec3 kOnTile{0.0f, 0.45f, 0.0f};
constexpr engine::Vec3 kOnPath{0.0f, 0.2f, 0.0f};
// The arrow sits this far from what it points at, in canvas units.
constexpr float kArrowGap = 30.0f;

// Empty references are passed over, so callers need no test of their own.
void show(const engine::Ref<engine::Object>& object, bool shown) {
    if (object) {
        object->setActive(shown);
    }
}

}  // namespace

void TutorialManager::describe(engine::FieldVisitor& v) {
    v.value("t", t);
    v.value("typingEffectScript", typingEffectScript);
    v.value("nextButton", nextButton);
    v.value("node1", node1);
    v.value("node2", node2);
    v.value("enemyStartingPoint", enemyStartingPoint);
    v.value("blink", blink);
    v.value("arrow", arrow);
    v.value("t1TileButton", t1TileButton);
    v.value("t1SummonButton", t1SummonButton);
    v.value("hero1", hero1);
    v.value("_hero1", _hero1);
    v.value("diamond", diamond);
    v.value("enemy1", enemy1);
    v.value("enemy2", enemy2);
    v.value("t4TileButton", t4TileButton);
    v.value("t4SummonButton", t4SummonButton);
    v.value("_hero11", _hero11);
    v.value("t5TileButton", t5TileButton);
    v.value("t5ClassUpgradeButton", t5ClassUpgradeButton);
    v.value("hero2", hero2);
    v.value("t7InfoWindow", t7InfoWindow);
    v.value("t7TileButton", t7TileButton);
    v.value("t7InfoButton", t7InfoButton);
    v.value("t8UpgradeWindow", t8UpgradeWindow);
    v.value("t8UpgradeButton", t8UpgradeButton);
    v.value("t8LaserUpgradeButton", t8LaserUpgradeButton);
    v.value("heroDamage", heroDamage);
    v.value("gold", gold);
    v.value("step", step);
    v.value("infoDamage", infoDamage);
    v.value("laserLevel", laserLevel);
    v.value("skipWindow", skipWindow);
    v.action("alterText", [this] { alterText(); });
    v.action("t1TileButtonClick", [this] { t1TileButtonClick(); });
    v.action("t1SummonButtonClick", [this] { t1SummonButtonClick(); });
    v.action("t4TileButtonClick", [this] { t4TileButtonClick(); });
    v.action("t4SummonButtonClick", [this] { t4SummonButtonClick(); });
    v.action("t5TitleButtonClick", [this] { t5TitleButtonClick(); });
    v.action("t5ClassUpgradeButtonClick", [this] { t5ClassUpgradeButtonClick(); });
    v.action("t7TitleButtonClick", [this] { t7TitleButtonClick(); });
    v.action("t7InfoButtonClick", [this] { t7InfoButtonClick(); });
    v.action("t8UpgradeButtonClick", [this] { t8UpgradeButtonClick(); });
    v.action("t8LaserUpgradeButtonClick", [this] { t8LaserUpgradeButtonClick(); });
    v.action("skipTutorialYes", [this] { skipTutorialYes(); });
    v.action("skipTutorialNo", [this] { skipTutorialNo(); });
}

// The language has to be selected before the labels are translated, and step has to be 0 before
// the script starts and the first text is requested.
void TutorialManager::onFirstFrame() {
    if (AudioManagerTutorialScene::instance) {
        AudioManagerTutorialScene::instance->PlayBGM("BGM");
    }
    const bool english = storedLanguage() == "enEN";
    english_ = english;
    finished_ = false;
    Localization::SelectLanguage(english ? "enEN" : "krKR");
    for (auto& [key, text] : labels) {
        if (text) {
            text->setText(Localization::Translation(key));
        }
    }
    for (Bilingual& shown : dataTexts) {
        if (shown.text) {
            shown.text->setText(english ? shown.english : shown.korean);
        }
    }
    showLevels(0);
    engine::Engine::current().setTimeScale(1.0f);
    // Node 1 carries three of the buttons, for the first summon, the merge and the hero
    // information; node 2 carries the one for the second summon.
    placeOver(t1TileButton, node1);
    placeOver(t4TileButton, node2);
    placeOver(t5TileButton, node1);
    placeOver(t7TileButton, node1);
    step = 0;
    startRoutine(script());
    alterText();
    // Read from node 1 alone, before a handler tints it; the same colour is later put back on node
    // 2.
    if (auto* renderer = node1->getComponent<engine::MeshRenderer>()) {
        defaultColor = renderer->material()->color();
    }
    show(arrow, false);
}

void TutorialManager::onFrame(float /*deltaTime*/) {
    // The script's clock adds up real frame time, so it does not depend on the time scale. It
    // stands still during the skip question, so a timed wait resumes with the time it had left.
    if (!(skipWindow && skipWindow->activeSelf())) {
        scriptSeconds_ += engine::Engine::current().time().realDeltaTime;
    }
    // Next reads as off while the text is still typing: a press then does nothing.
    if (engine::Button* next = nextButton ? nextButton->getComponent<engine::Button>() : nullptr) {
        next->setInteractable(TextTypingEffectTutorial::done);
    }
    // The back key first closes an open window; the skip question comes up only if there was none
    // to close. The order of the tests matters, because closeTopmostWindow acts as well as
    // answers.
    if (engine::Engine::current().input().backKeyDown() && !closeTopmostWindow(scene())) {
        askToSkip();
    }
}

void TutorialManager::showLevels(int laser) {
    for (LevelLabel& row : levelLabels) {
        if (row.text) {
            // The given level goes to the laser row and every other row shows 0: showLevels(1)
            // ends the laser line with "( LV.1 )".
            const int level = row.text == laserLevel ? laser : 0;
            row.text->setText(Localization::Translation(row.key) + " ( LV." +
                              std::to_string(level) + " )");
        }
    }
}

// Does nothing if the question is already open. Time scale 0 freezes the game, and onFrame holds
// the script's clock for as long as the window is active.
void TutorialManager::askToSkip() {
    if (skipWindow && !skipWindow->activeSelf()) {
        skipWindow->setActive(true);
        engine::Engine::current().setTimeScale(0.0f);
    }
}

// Takes the same two steps as the end of the script, so a skipped tutorial counts as done.
void TutorialManager::skipTutorialYes() {
    settings().setInt("TutorialDone", 1);
    engine::Engine::current().loadScene(kBattleScene);
}

// Returns to speed 1, the speed onFirstFrame set, and not to the player's stored speed.
void TutorialManager::skipTutorialNo() {
    show(skipWindow, false);
    engine::Engine::current().setTimeScale(1.0f);
}

// The guarded way forward: a call made while a text is still typing is dropped and step stays as
// it was.
void TutorialManager::alterText() {
    if (!TextTypingEffectTutorial::done) {
        return;
    }
    alterTextInstantly();
}

// Advances even in the middle of typing. The tile and action buttons need this because they hide
// themselves when pressed: a dropped step could not be made up by a second press, and the script
// would wait for a count that never comes.
void TutorialManager::alterTextInstantly() {
    if (AudioManagerTutorialScene::instance) {
        AudioManagerTutorialScene::instance->PlayBGM("ButtonClick");
    }
    if (step >= kLastStep) {
        finished_ = true;  // Next on the last text: the battle loads on the next frame
        return;
    }
    // The text is looked up by step before the increment, so step names the next text. When the
    // script sees step 4, text "3" is on screen.
    t->setText(Localization::Translation(std::to_string(step)));
    // Off and then on, so that the typing object is enabled afresh for each text, after the new
    // words are set.
    engine::Object& typing = typingEffectScript->object();
    typing.setActive(false);
    typing.setActive(true);
    step += 1;
}

void TutorialManager::colour(const engine::Ref<engine::Object>& node, engine::Color color) {
    if (auto* renderer = node->getComponent<engine::MeshRenderer>()) {
        renderer->material()->setColor(color);
    }
}

// Both references must be set, since they are dereferenced without a test. The caller gets the new
// hero and has to keep it if it is to be removed later.
engine::Ref<engine::Object> TutorialManager::place(const engine::Ref<engine::Object>& hero,
                                                   const engine::Ref<engine::Object>& node) {
    return scene().instantiate(*hero, node->position() + kOnTile, engine::identityRotation());
}

// The starting point gives the enemy its facing as well as its position. The result may be ignored
// when the script has no need to remove the enemy.
engine::Ref<engine::Object> TutorialManager::sendEnemy(const engine::Ref<engine::Object>& enemy) {
    return scene().instantiate(*enemy, enemyStartingPoint->position() + kOnPath,
                               enemyStartingPoint->rotation());
}

// Projects the node to screen pixels and then to canvas units. This is done once, in the first
// frame, so the buttons would not follow a camera that moved afterwards. If the camera, widget or
// node is missing, the button stays where it was.
void TutorialManager::placeOver(const engine::Ref<engine::Object>& button,
                                const engine::Ref<engine::Object>& node) {
    const engine::Camera* camera = engine::Camera::main(scene());
    engine::Widget* widget = button ? button->getComponent<engine::Widget>() : nullptr;
    if (camera == nullptr || widget == nullptr || !node) {
        return;
    }
    const engine::Vec3 pixel = camera->worldToScreenPoint(node->position());
    widget->setAnchoredPosition(engine::pixelToCanvas({pixel.x, pixel.y}));
}

void TutorialManager::pointArrowAtLine(const engine::Ref<engine::Text>& line) {
    engine::Widget* arrowWidget = arrow->getComponent<engine::Widget>();
    if (arrowWidget == nullptr || !line) {
        return;
    }
    // Just left of the words: where the line starts, or for a centred line about where its
    // words do.
    const engine::Vec2 at = line->worldPosition();
    // A line that is not left-aligned has its start estimated from the font size: at size 20 it is
    // taken as 0.3 * 20 * 12 = 72 units left of the line's position. The arrow is then moved half
    // its own width further left.
    const float wordsStart = line->alignment() == engine::TextAlignment::Left
                                 ? line->worldRect().min().x
                                 : at.x - 0.3f * static_cast<float>(line->fontSize() * 12);
    arrowWidget->setAnchoredPosition({wordsStart - arrowWidget->size().x * 0.5f, at.y});
    if (auto* glyph = arrow->getComponent<engine::Text>()) {
        glyph->setText("\u25B6");
    }
    arrow->setActive(true);
}

void TutorialManager::pointArrowAt(const engine::Ref<engine::Object>& target) {
    engine::Widget* arrowWidget = arrow->getComponent<engine::Widget>();
    const engine::Widget* targetWidget = target ? target->getComponent<engine::Widget>() : nullptr;
    if (arrowWidget == nullptr || targetWidget == nullptr) {
        return;
    }
    // Above what it points at and pointing down, unless that would leave the screen.
    const engine::Vec2 at = targetWidget->worldPosition();
    // Half of each height plus the gap: a target 80 high and an arrow 40 high give 40 + 20 + 30 =
    // 90. With the target at y 500 the arrow would land at 590, past the limit of 560, so it goes
    // to 410 and points up instead.
    const float reach = targetWidget->size().y * 0.5f + arrowWidget->size().y * 0.5f + kArrowGap;
    const bool fromBelow = at.y + reach > 560.0f;
    arrowWidget->setAnchoredPosition({at.x, fromBelow ? at.y - reach : at.y + reach});
    if (auto* glyph = arrow->getComponent<engine::Text>()) {
        glyph->setText(fromBelow ? "\u25B2" : "\u25BC");
    }
    arrow->setActive(true);
}

engine::Routine TutorialManager::script() {
    // The conditions hold a reference and test it first, so an empty one leaves the wait
    // unfulfilled instead of being dereferenced.
    const engine::Ref<TutorialManager> self = *this;
    co_await engine::WaitUntil([self] { return self && self->step >= 4; });
    // Part one: the first summon.
    show(nextButton, false);
    // With Next hidden, this button is the way forward: its handler moves step from 4 to 5 and the
    // summon button moves it to 6. Next then returns, and one press reaches the 7 awaited below.
    show(t1TileButton, true);
    pointArrowAt(t1TileButton);

    co_await engine::WaitUntil([self] { return self && self->step >= 7; });
    // Part two: the first enemy meets the hero.
    show(nextButton, false);
    show(blink, false);
    sendEnemy(enemy1);
    {
        // A deadline on the script's clock: if it reads 12 now, the wait ends on the first frame
        // at 17 or later.
        const double until = scriptSeconds_ + 5.0f;
        co_await engine::WaitUntil([self, until] { return self && self->scriptSeconds_ >= until; });
    }
    show(nextButton, true);
    show(blink, true);
    // Nothing was pressed during the wait, so the script itself brings up the next text, taking
    // step from 7 to 8.
    alterText();

    co_await engine::WaitUntil([self] { return self && self->step >= 9; });
    // Part three: an enemy that the lone hero cannot stop, taken away after a while.
    {
        // Kept, unlike the first enemy, because this one is removed by hand when the wait ends.
        const engine::Ref<engine::Object> walker = sendEnemy(enemy2);
        show(nextButton, false);
        show(blink, false);
        {
            const double until = scriptSeconds_ + 8.0f;
            co_await engine::WaitUntil(
                [self, until] { return self && self->scriptSeconds_ >= until; });
        }
        show(blink, true);
        // The enemy may already be gone by now, hence the test.
        if (walker) {
            scene().remove(*walker);
        }
        show(nextButton, true);
        alterText();
    }

    co_await engine::WaitUntil([self] { return self && self->step >= 11; });
    // Part four: the second summon.
    show(nextButton, false);
    // The two presses of this part take step from 11 to 13, and three presses of Next then lead to
    // the merge at 16.
    show(t4TileButton, true);
    pointArrowAt(t4TileButton);

    co_await engine::WaitUntil([self] { return self && self->step >= 16; });
    // Part five: the merge.
    show(nextButton, false);
    show(t5TileButton, true);
    pointArrowAt(t5TileButton);

    co_await engine::WaitUntil([self] { return self && self->step >= 20; });
    // Part six: the same enemy against the merged hero.
    show(nextButton, false);
    // No reference is kept this time; the script does not take this enemy away.
    sendEnemy(enemy2);
    show(blink, false);
    {
        const double until = scriptSeconds_ + 4.5f;
        co_await engine::WaitUntil([self, until] { return self && self->scriptSeconds_ >= until; });
    }
    show(blink, true);
    show(nextButton, true);
    alterText();
    co_await engine::WaitUntil([self] { return self && self->step >= 22; });
    // Part seven: the hero information.
    show(nextButton, false);
    show(t7TileButton, true);
    pointArrowAt(t7TileButton);

    co_await engine::WaitUntil([self] { return self && self->step >= 27; });
    // Part eight: the weapon upgrade.
    show(nextButton, false);
    show(t8UpgradeButton, true);
    pointArrowAt(t8UpgradeButton);

    // Reached by Next from inside the upgrade window, which t8UpgradeButtonClick opened at step
    // 28.
    co_await engine::WaitUntil([self] { return self && self->step >= 30; });
    show(nextButton, false);
    show(t8LaserUpgradeButton, true);
    pointArrowAt(t8LaserUpgradeButton);

    // The press on the laser button makes this 31. Only then do the texts and the laser level
    // change to their upgraded values, and the upgrade window closes.
    co_await engine::WaitUntil([self] { return self && self->step >= 31; });
    for (Bilingual& shown : afterUpgrade) {
        if (shown.text) {
            shown.text->setText(english_ ? shown.english : shown.korean);
        }
    }
    showLevels(1);
    show(t8UpgradeWindow, false);

    // One more Next. Until then the arrow stays on the damage line where t8LaserUpgradeButtonClick
    // put it.
    co_await engine::WaitUntil([self] { return self && self->step >= 32; });
    show(arrow, false);

    // The last text stays until the player has read it and pressed Next.
    co_await engine::WaitUntil([self] { return self && self->finished_; });
    settings().setInt("TutorialDone", 1);
    engine::Engine::current().loadScene(kBattleScene);
}

// First half of a summon: the tile is tinted while its summon button is offered. The script does
// not take part until Next is pressed again, so each handler reveals what follows it.
void TutorialManager::t1TileButtonClick() {
    alterTextInstantly();
    show(t1TileButton, false);
    show(t1SummonButton, true);
    colour(node1, touchColor);
    pointArrowAt(t1SummonButton);
}

void TutorialManager::t1SummonButtonClick() {
    alterTextInstantly();
    show(arrow, false);
    show(t1SummonButton, false);
    // Kept so that the merge can remove this hero later.
    _hero1 = place(hero1, node1);
    if (_hero1) {
        celebrateSummon(*_hero1, HeroTier::Common);
    }
    colour(node1, defaultColor);
    // The diamond count is scripted text, 2 here and 1 after the second summon; nothing is
    // subtracted.
    diamond->setText("2");
    show(nextButton, true);
}

void TutorialManager::t4TileButtonClick() {
    alterTextInstantly();
    show(t4TileButton, false);
    show(t4SummonButton, true);
    colour(node2, touchColor);
    pointArrowAt(t4SummonButton);
}

void TutorialManager::t4SummonButtonClick() {
    alterTextInstantly();
    show(arrow, false);
    show(t4SummonButton, false);
    // A second copy of the same hero, on the other tile, which gives the merge its pair.
    _hero11 = place(hero1, node2);
    if (_hero11) {
        celebrateSummon(*_hero11, HeroTier::Common);
    }
    colour(node2, defaultColor);
    diamond->setText("1");
    show(nextButton, true);
}

void TutorialManager::t5TitleButtonClick() {
    alterTextInstantly();
    show(t5TileButton, false);
    colour(node1, touchColor);
    show(t5ClassUpgradeButton, true);
    pointArrowAt(t5ClassUpgradeButton);
}

void TutorialManager::t5ClassUpgradeButtonClick() {
    alterTextInstantly();
    show(t5ClassUpgradeButton, false);
    // Both heroes leave before the merged one is placed, since it takes over the tile of the
    // first. A hero that is already gone is skipped.
    for (engine::Ref<engine::Object>* hero : {&_hero1, &_hero11}) {
        if (*hero) {
            scene().remove(**hero);
        }
    }
    show(arrow, false);
    if (const engine::Ref<engine::Object> merged = place(hero2, node1)) {
        celebrateMerge(*merged, HeroTier::Rare, Localization::Translation("merge"));
    }
    colour(node1, defaultColor);
    show(nextButton, true);
}

// Moves step from 22 to 23; the tint on node 1 is not taken back by the information button that
// follows.
void TutorialManager::t7TitleButtonClick() {
    alterTextInstantly();
    colour(node1, touchColor);
    show(t7TileButton, false);
    show(t7InfoButton, true);
    pointArrowAt(t7InfoButton);
}

void TutorialManager::t7InfoButtonClick() {
    alterTextInstantly();
    show(arrow, false);
    show(t7InfoButton, false);
    show(t7InfoWindow, true);
    show(nextButton, true);
}

// Next returns while the upgrade window is open, so the texts about it can be read before the
// script offers the laser button at step 30.
void TutorialManager::t8UpgradeButtonClick() {
    alterTextInstantly();
    show(arrow, false);
    show(t8UpgradeButton, false);
    show(t8UpgradeWindow, true);
    show(nextButton, true);
}

void TutorialManager::t8LaserUpgradeButtonClick() {
    alterTextInstantly();
    show(t8LaserUpgradeButton, false);
    // The line in the information window is preferred, with heroDamage standing in if that
    // reference is empty. If both are empty, the arrow stays as it was.
    pointArrowAtLine(infoDamage ? infoDamage : heroDamage);
    show(nextButton, true);
}

}  // namespace game
