#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class UiKit;

/// The board's part of the battle interface: the node action panel, the sell confirmation and
/// the slot-machine window. Their buttons do nothing until the board is built on them.
struct BoardWindows {
    engine::Object* nodePanel = nullptr;
    engine::Button* placeButton = nullptr;  // its caption is the panel label
    engine::Button* upgradeButton = nullptr;
    engine::Object* sellWindow = nullptr;
    engine::Button* sellYesButton = nullptr;
    engine::Button* sellNoButton = nullptr;
    engine::Object* slotMachineWindow = nullptr;
    engine::Text* slotWord = nullptr;  // the tier word the slot machine spins
    std::vector<engine::Image*> reel;  // the slot machine's reel frames, top to bottom
    engine::Image* slotGlow = nullptr;
    float slotUpperY = 0.0f;
    float slotLowerY = 0.0f;
    float slotHeight = 0.0f;

    /// Builds the three windows under `canvas`; the fixed labels they hold are added to `labels`
    /// by field name, for the text switcher.
    static BoardWindows build(UiKit& kit, engine::Object& canvas,
                              std::map<std::string, engine::Text*>& labels);
};

}  // namespace game
