/*
 * Completes the battle interface's hidden upgrade window with one row for each weapon class and
 * connects it to a new Upgrade component. The window and the exchange button must already exist,
 * since they are found by name. Buttons act through a Ref to that component, which also receives
 * the texts and buttons it works with.
 */
#include "game/scenes/UpgradeScreen.h"

#include <stdexcept>
#include <string>

#include "game/progression/Upgrade.h"
#include "game/scenes/UiKit.h"
#include "game/state/CloseOnBack.h"

namespace game {

namespace {

namespace pal = palette;
using engine::Vec2;

// The window is made hidden, so it is looked up among all objects, not only the active ones.
engine::Object& hiddenObject(engine::Scene& scene, std::string_view name) {
    // The first exact match wins, so the name must be unique in the scene. A missing object
    // throws, so a mismatch shows while the scene is built.
    for (const auto& object : scene.objects()) {
        if (object->name() == name) {
            return *object;
        }
    }
    throw std::logic_error("the battle interface has no " + std::string(name));
}

// Clears before adding; otherwise the earlier handler would still run on each press.
void rebind(engine::Button& button, const char* operation, std::function<void()> onClick) {
    button.onClick().clear();
    button.onClick().add(operation, std::move(onClick));
}

constexpr float kFirstRowY = 190.0f;
// Leaves gaps of 4 between rows 64 high: the first is centred at 190, the second at 122.
constexpr float kRowStep = 68.0f;
constexpr float kRowHeight = 64.0f;

}  // namespace

Upgrade& buildUpgradeScreen(engine::Scene& scene, engine::Button& openButton) {
    engine::Object& window = hiddenObject(scene, "UpgradeWindow");
    Upgrade& upgrade = scene.createObject("Upgrade").addComponent<Upgrade>();
    upgrade.upgradeScreen = window;
    // Copied into the callbacks, which outlive this function's locals.
    const engine::Ref<Upgrade> screen = upgrade;

    UiKit kit(scene);
    float y = kFirstRowY;
    for (WeaponClass weaponClass : Upgrade::kRowOrder) {
        const Upgrade::ClassNames& names = Upgrade::namesOf(weaponClass);
        const std::string& name = names.prefix;
        engine::Object& row =
            kit.panel(name + "Row", window, {0.0f, y}, {640.0f, kRowHeight}, pal::kPanelLight);
        engine::Text& level =
            kit.label(name + "LevelText", row, {-100.0f, 0.0f}, {400.0f, 50.0f}, "", 28);
        level.setAlignment(engine::TextAlignment::Left);
        upgrade.levelText[weaponClass] = level;
        upgrade.costText[weaponClass] =
            kit.label(name + "CostText", row, {140.0f, 0.0f}, {80.0f, 50.0f}, "1", 30, pal::kGold);
        kit.label(name + "CostUnit", row, {192.0f, 0.0f}, {30.0f, 50.0f}, "G", 26, pal::kTextDim);
        // The class is captured by value, so each button keeps buying its own class after the loop
        // moves on.
        upgrade.levelButton[weaponClass] = kit.button(
            names.levelButton, row, {265.0f, 0.0f}, {96.0f, 56.0f}, "+",
            "Upgrade." + names.levelButton,
            [screen, weaponClass] { screen->buyLevel(weaponClass); }, pal::kButtonWarm);
        y -= kRowStep;
    }

    // Closing and opening call the same operation, upgradeButton().
    engine::Button& close = kit.button(
        "CloseUpgradeButton", window, {290.0f, 245.0f}, {80.0f, 52.0f}, "X",
        "Upgrade.upgradeButton", [screen] { screen->upgradeButton(); }, pal::kButtonDanger);
    window.addComponent<CloseOnBack>().closeButton = close;
    auto* exchange = hiddenObject(scene, "diamondToGoldButton").getComponent<engine::Button>();
    // Covers an object that has the right name but no Button component.
    if (exchange == nullptr) {
        throw std::logic_error("the battle interface's diamondToGoldButton is not a button");
    }
    rebind(*exchange, "Upgrade.diamondToGold", [screen] { screen->diamondToGold(); });
    upgrade.exchangeButton = *exchange;
    rebind(openButton, "Upgrade.upgradeButton", [screen] { screen->upgradeButton(); });
    return upgrade;
}

}  // namespace game
