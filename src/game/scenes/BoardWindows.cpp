#include "game/scenes/BoardWindows.h"

#include "engine/ui/ModalWindow.h"
#include "game/scenes/UiKit.h"
#include "game/state/CloseOnBack.h"

namespace game {

namespace {

namespace pal = palette;
using engine::Vec2;

class WindowBuilder {
public:
    WindowBuilder(UiKit& kit, std::map<std::string, engine::Text*>& labels)
        : kit_(kit), labels_(labels) {}

    engine::Text& labelled(const std::string& field, engine::Object& parent, Vec2 position,
                           Vec2 size, int fontSize, engine::Color color = pal::kText) {
        engine::Text& text = kit_.label(field, parent, position, size, field, fontSize, color);
        labels_[field] = &text;
        return text;
    }

    // A button whose operation is bound once the board exists.
    engine::Button& button(const std::string& name, engine::Object& parent, Vec2 position,
                           Vec2 size, const std::string& caption, const std::string& operation,
                           engine::Color color) {
        return kit_.button(
            name, parent, position, size, caption, operation, [] {}, color);
    }

    engine::Button& labelledButton(const std::string& field, engine::Object& parent, Vec2 position,
                                   Vec2 size, const std::string& operation, engine::Color color) {
        engine::Button& made =
            button(field + "Button", parent, position, size, field, operation, color);
        labels_[field] = &UiKit::captionOf(made);
        return made;
    }

private:
    UiKit& kit_;
    std::map<std::string, engine::Text*>& labels_;
};

}  // namespace

BoardWindows BoardWindows::build(UiKit& kit, engine::Object& canvas,
                                 std::map<std::string, engine::Text*>& labels) {
    WindowBuilder make(kit, labels);
    BoardWindows windows;

    // Always shown; its buttons are off while no node is selected.
    engine::Object& nodePanel = kit.panel("NodeUI", canvas, {0, -420}, {660, 170}, pal::kPanel);
    windows.nodePanel = &nodePanel;
    // The panel's name above its two buttons.
    make.labelled("hero", nodePanel, {0, 64}, {400, 32}, 22, pal::kTextDim);
    windows.upgradeButton = &make.labelledButton("classUpgrade", nodePanel, {-160, -14}, {280, 96},
                                                 "Node.Upgrade", pal::kButtonWarm);
    windows.placeButton = &make.button("NodeActionButton", nodePanel, {160, -14}, {280, 96}, "",
                                       "Node.BuildUnit", pal::kButton);
    // A little under a button's own size, so that "SUMMON HERO" fits on one line; the two read
    // alike.
    for (engine::Button* button : {windows.upgradeButton, windows.placeButton}) {
        UiKit::captionOf(*button).setFontSize(34);
    }

    // Clear of the hero information window, as the summon odds below are.
    engine::Object& sell =
        kit.panel("ReallySellUnitWindow", canvas, {0, 40}, {600, 340}, pal::kPanel, false);
    windows.sellWindow = &sell;
    sell.addComponent<engine::ModalWindow>();
    make.labelled("sellHero", sell, {0, 70}, {540, 120}, 34);
    windows.sellYesButton = &make.labelledButton("sellHeroYes", sell, {-130, -90}, {220, 90},
                                                 "Node.SellUnit", pal::kButtonDanger);
    windows.sellNoButton = &make.labelledButton("sellHeroNo", sell, {130, -90}, {220, 90},
                                                "Node.CancelSell", pal::kButton);
    sell.addComponent<CloseOnBack>().closeButton = *windows.sellNoButton;

    // The summon odds stand clear above the hero information window, which stays open through a
    // summon to show the hero drawn: the two panels share a colour, and overlapping they would
    // read as one, the odds sunk under the window and the window's name line hidden.
    engine::Object& slot =
        kit.panel("SlotMachineWindow", canvas, {0, 130}, {640, 520}, pal::kPanel, false);
    windows.slotMachineWindow = &slot;
    make.labelled("luckyDrawTitle", slot, {0, 200}, {600, 60}, 40, pal::kGold);
    const char* tiers[] = {"common", "rare", "super", "legendary"};
    for (int i = 0; i < 4; ++i) {
        make.labelled(tiers[i], slot, {0, 120.0f - 50.0f * static_cast<float>(i)}, {560, 44}, 28,
                      pal::kTextDim);
    }
    windows.slotWord = &kit.label("SlotWord", slot, {0, -160}, {600, 150}, "", 80);
    return windows;
}

}  // namespace game
