#include "game/scenes/BoardWindows.h"

#include "engine/ui/ModalWindow.h"
#include "game/scenes/UiKit.h"
#include "game/state/CloseOnBack.h"

namespace game {

namespace {

namespace pal = palette;
using engine::Vec2;

// The slot machine's two places, canvas units from the centre, and its height: under the top
// buttons, and just above the hero information window, which stays open through a summon to show
// the hero drawn.
constexpr float kSlotUpperY = 345.0f;
constexpr float kSlotLowerY = -20.0f;
constexpr float kSlotHeight = 210.0f;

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
    // Low enough that the information window above it stands apart: the two read as two.
    engine::Object& nodePanel = kit.panel("NodeUI", canvas, {0, -425}, {660, 160}, pal::kPanel);
    windows.nodePanel = &nodePanel;
    // The panel's name above its two buttons.
    make.labelled("hero", nodePanel, {0, 60}, {400, 32}, 22, pal::kTextDim);
    windows.upgradeButton = &make.labelledButton("classUpgrade", nodePanel, {-160, -12}, {280, 96},
                                                 "Node.Upgrade", pal::kButtonWarm);
    windows.placeButton = &make.button("NodeActionButton", nodePanel, {160, -12}, {280, 96}, "",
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

    // The slot machine: the odds on the left, the reel on the right. It is low enough to open
    // above or below the board's middle, wherever it leaves the tile being summoned to in view.
    engine::Object& slot = kit.panel("SlotMachineWindow", canvas, {0, kSlotUpperY},
                                     {640, kSlotHeight}, pal::kPanel, false);
    windows.slotMachineWindow = &slot;
    windows.slotUpperY = kSlotUpperY;
    windows.slotLowerY = kSlotLowerY;
    windows.slotHeight = kSlotHeight;
    make.labelled("luckyDrawTitle", slot, {-180, 76}, {260, 40}, 26, pal::kGold);
    const char* tiers[] = {"common", "rare", "super", "legendary"};
    for (int i = 0; i < 4; ++i) {
        make.labelled(tiers[i], slot, {-180, 36.0f - 32.0f * static_cast<float>(i)}, {260, 32}, 22,
                      pal::kTextDim);
    }
    constexpr float kReelX = 130.0f;
    constexpr float kFrameSpacing = 62.0f;
    engine::Object& glow = kit.panel("SlotGlow", slot, {kReelX, 0}, {366, 74}, pal::kGold, false);
    windows.slotGlow = glow.getComponent<engine::Image>();
    for (int i = 0; i < 3; ++i) {
        engine::Object& frame =
            kit.panel("ReelFrame", slot, {kReelX, kFrameSpacing * static_cast<float>(1 - i)},
                      {340, 54}, pal::kPanelLight);
        windows.reel.push_back(frame.getComponent<engine::Image>());
    }
    windows.slotWord = &kit.label("SlotWord", slot, {kReelX, 0}, {340, 60}, "", 44);
    windows.slotWord->setOutline(2.0f);
    return windows;
}

}  // namespace game
