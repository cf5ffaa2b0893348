/*
 * Keeps the information window's texts and picture up to date and slides the window in and out. A
 * routine started on the first frame calls UpdateScreen over and over, which reads the board's
 * selection and hands over to one of three painters: empty node, hero or enemy. They share the
 * same text fields, so each has to overwrite what another left behind. Sliding is separate:
 * ToggleInfoWindow only sets the animator's "Open" trigger, and InfoWindowSlide picks it up in its
 * own frame step and moves the widget.
 */
#include "game/battle/UnitInfoWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "game/audio/AudioManager.h"
#include "game/battle/FloatFormat.h"
#include "game/board/BuildManager.h"
#include "game/board/Node.h"
#include "game/combat/HeroTiers.h"
#include "game/state/HeroTier.h"
#include "game/state/NumberFormat.h"
#include "game/state/PlayerStats.h"
#include "game/state/Settings.h"
#include "game/state/WeaponClass.h"
#include "game/title/Localization.h"
#include "game/waves/Enemy.h"
#include "game/waves/WaveSpawner.h"

namespace game {

namespace {

const char* const kDash = "-";
const char* const kIndentedDash = "        -";

void setText(engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) {
        text->setText(value);
    }
}

// The hero component of a hero's object, chosen by the tier letter that ends its name.
HeroBase* heroComponent(engine::Object& hero) {
    const std::string& name = hero.name();
    const char letter = name.empty() ? '\0' : name.back();
    switch (letter) {
        case 'c':
            return hero.getComponent<Unit>();
        case 'r':
            return hero.getComponent<UnitRare>();
        case 's':
            return hero.getComponent<UnitSuper>();
        default:
            return hero.getComponent<UnitLegendary>();
    }
}

// The picture's frame: the hero's tier colour, as on its base and the slot machine, or the
// enemies' dark red.
engine::Color pictureColour(char tierLetter) {
    // A letter without a tier falls through to the enemy colour; showEnemy passes '\0' for this.
    if (const TierInfo* tier = tierByLetter(tierLetter)) {
        return tierColor(tier->tier);
    }
    return {0.45f, 0.18f, 0.22f, 1.0f};
}

}  // namespace

void UnitInfoWindow::describe(engine::FieldVisitor& v) {
    v.value("unitName", unitName);
    v.value("classType", classType);
    v.value("weapon", weapon);
    v.value("damage", damage);
    v.value("description", description);
    v.value("image", image);
    v.value("gameManager", gameManager);
    v.value("enemyScript", enemyScript);
    v.value("audioManager", audioManager);
    v.value("tempEnemyPrefabs", tempEnemyPrefabs);
    v.action("UpdateScreen", [this] { UpdateScreen(); });
    v.action("ToggleInfoWindow",
             [this] { ToggleInfoWindow(object().getComponent<engine::Animator>()); });
}

void UnitInfoWindow::onFirstFrame() {
    audioManager = AudioManager::instance;
    startRoutine(refreshForever());
}

// The wait inside the loop hands control back to the engine; without it the loop would never let
// the frame finish.
engine::Routine UnitInfoWindow::refreshForever() {
    for (;;) {
        UpdateScreen();
        co_await engine::WaitSeconds(kRefreshPeriod);
    }
}

void UnitInfoWindow::ToggleInfoWindow(engine::Animator* anim) {
    // The sound does not depend on the animator: a null one skips the slide but the click is still
    // heard.
    if (anim != nullptr) {
        anim->setTrigger("Open");
    }
    if (audioManager) {
        audioManager->Play("ButtonOpen");
    }
}

void UnitInfoWindow::UpdateScreen() {
    const bool english = storedLanguage() == "enEN";
    BuildManager* board = BuildManager::instance.get();
    Node* node = board != nullptr ? board->selectedNodeComponent() : nullptr;
    // The empty node must be ruled out first, because showHero is given the dereferenced unit.
    if (node != nullptr && !node->unit) {
        showEmptyNode();
    } else if (node != nullptr) {
        showHero(*node->unit, english);
    } else {
        showEnemy(english);
    }
}

void UnitInfoWindow::showEmptyNode() {
    setText(unitName, kDash);
    setText(classType, kIndentedDash);
    setText(weapon, kIndentedDash);
    setText(damage, kIndentedDash);
    setText(description, kIndentedDash);
    if (image) {
        // The whole picture object is switched off here, so showHero and showEnemy both switch it
        // back on before they fill it.
        image->object().setActive(false);
    }
}

std::string UnitInfoWindow::damageLine(bool english, bool common, float finalDamage,
                                       float normalDamage, int bonus) {
    std::string prefix = english ? "DAMAGE:" : "데미지:";
    if (!common) {
        prefix += " ";
    }
    // The total is the hero's own finalDamage, not a sum made here; the brackets only break down
    // base and upgrade bonus.
    return prefix + formatN0(finalDamage) + "(" + formatN0(normalDamage) + "+" + formatN0(bonus) +
           ")";
}

void UnitInfoWindow::showHero(engine::Object& hero, bool english) {
    if (image) {
        image->object().setActive(true);
    }
    HeroBase* unit = heroComponent(hero);
    if (unit == nullptr) {
        return;  // a template without its tier's hero class: nothing to show
    }
    const bool common = hero.name().back() == 'c';
    setText(unitName, english ? unit->entry.unitName : unit->entry.unitNameKR);
    setText(classType,
            english ? "CLASS: " + unit->entry.classRarity : "클래스: " + unit->entry.classRarityKR);
    setText(weapon, english ? "WEAPON: " + std::string(weaponClassName(unit->entry.classType))
                            : "무기: " + unit->entry.classTypeKR);
    // The product wraps like the hero's own damage formula rather than overflowing.
    const int bonus = static_cast<int>(static_cast<unsigned>(unit->entry.multiplier) *
                                       static_cast<unsigned>(unit->upgrade));
    // With a multiplier of 15 and 2 upgrades the bonus is 30, so a base of 120 reads "(120+30)"
    // after the total.
    setText(damage,
            damageLine(english, common, unit->finalDamage, unit->entry.normalDamage, bonus));
    if (image) {
        image->setSprite(unit->unitImage);
        image->setColor(pictureColour(hero.name().back()));
    }
    setText(description, english ? unit->entry.description : unit->entry.descriptionKR);
}

int UnitInfoWindow::endlessTemplateIndex(int stage) {
    if (stage < 1) {
        return 0;
    }
    // Stages count from 1 and run in blocks of 20. Stage 19 gives position 18 in block 0 and so
    // index 18; stage 39 gives 18 + 2 = 20, stage 59 gives 22, and stage 79 is back at 18. The
    // last position likewise cycles through 19, 21 and 23, so the full cycle needs 24 templates.
    const int i = (stage - 1) % 20;
    const int c = ((stage - 1) / 20) % 3;
    if (i == 18 || i == 19) {
        return i + 2 * c;
    }
    return i;
}

void UnitInfoWindow::showEnemy(bool english) {
    if (image) {
        image->object().setActive(true);
    }
    WaveSpawner* spawner = gameManager ? gameManager->getComponent<WaveSpawner>() : nullptr;
    if (spawner == nullptr) {
        return;
    }
    const int stage = PlayerStats::Stage;
    const std::string difficulty = storedDifficulty();
    const bool finite = difficulty == "Easy" || difficulty == "Hard" || difficulty == "Hell";
    // Easy and Hard share one list, Hell has its own, and any other stored difficulty counts as
    // endless.
    tempEnemyPrefabs = difficulty == "Hell" ? spawner->enemyPrefabsHell
                       : finite             ? spawner->enemyPrefabs
                                            : spawner->enemyPrefabsInf;
    // An empty list has to leave here: size() - 1 below would wrap round to a huge number and the
    // index would no longer be limited.
    if (tempEnemyPrefabs.empty()) {
        return;
    }
    // Before the first wave, at stage 0, both branches give index 0, so the first enemy is
    // previewed.
    const int wanted = finite ? std::max(stage - 1, 0) : endlessTemplateIndex(stage);
    // The data is checked to be long enough at start-up; the last entry stands in past it.
    const size_t index = std::min(static_cast<size_t>(wanted), tempEnemyPrefabs.size() - 1);
    const engine::Ref<engine::Object>& shown = tempEnemyPrefabs[index];
    // This is the template's component, not an enemy on the path, so the figures below are
    // starting values and do not fall as enemies take hits.
    enemyScript = shown ? shown->getComponent<Enemy>() : nullptr;
    if (!enemyScript) {
        return;
    }
    const std::string waveText =
        Localization::Translation("wave") + "  " + std::to_string(std::max(stage, 1));
    // Finite difficulties read the health from the template, while the endless one asks the
    // spawner, which takes the stage counted from zero.
    const float health =
        finite ? enemyScript->startHealth : spawner->endlessHealth(std::max(stage - 1, 0));
    setText(classType, waveText);
    // The damage-test enemy hides its health behind question marks.
    setText(weapon, enemyScript->DPSUnit
                        ? std::string("???")
                        : Localization::Translation("health") + ":  " + formatN0(health));
    if (image) {
        image->setSprite(enemyScript->enemyImage);
        image->setColor(pictureColour('\0'));
    }
    setText(unitName, english ? enemyScript->name : enemyScript->nameKR);
    setText(damage,
            Localization::Translation("speed") + ":   " + formatGeneral(enemyScript->speed));
    // Enemies have no description, so a blank replaces the text of a hero shown earlier.
    setText(description, " ");
}

// --- the window's two poses ---------------------------------------------------------------------

void InfoWindowSlide::describe(engine::FieldVisitor& v) {
    v.value("openX", openX);
    v.value("closedX", closedX);
    v.value("slideSeconds", slideSeconds);
    v.value("open", open);
}

void InfoWindowSlide::onFirstFrame() {
    if (auto* widget = object().getComponent<engine::Widget>()) {
        // The starting pose is taken at once, without a slide, and the height set in the scene is
        // kept.
        widget->setAnchoredPosition({open ? openX : closedX, widget->anchoredPosition().y});
    }
}

void InfoWindowSlide::onFrame(float) {
    auto* animator = object().getComponent<engine::Animator>();
    auto* widget = object().getComponent<engine::Widget>();
    if (animator == nullptr || widget == nullptr) {
        return;
    }
    // Consuming the trigger makes one press flip the pose once rather than on every following
    // frame.
    if (animator->consumeTrigger("Open")) {
        open = !open;
        animator->setState(open ? "Open" : "Closed");
    }
    // The slide runs in real time, so a paused game still opens and closes the window.
    const float target = open ? openX : closedX;
    // Speed is the full distance over slideSeconds: 720 units in 0.25 s is 2880 a second, or 48 in
    // a frame of 1/60 s. The lower bound keeps a zero duration from dividing by zero.
    const float step = std::abs(closedX - openX) * engine::Engine::current().time().realDeltaTime /
                       std::max(slideSeconds, 0.001f);
    engine::Vec2 at = widget->anchoredPosition();
    // Moves from wherever the window is now and stops exactly on the target, so a press in
    // mid-slide turns it round without a jump. It works with the open pose on either side of the
    // closed one.
    at.x = at.x < target ? std::min(at.x + step, target) : std::max(at.x - step, target);
    widget->setAnchoredPosition(at);
}

}  // namespace game
