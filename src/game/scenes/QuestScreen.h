#pragma once

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

namespace game {

class LocalizationMainScene;
class Quest;

/// What the quest screen takes from the rest of the battle scene.
struct QuestScreenWiring {
    engine::Object* gameManagerObject = nullptr;  // carries the Quest component
    engine::Button* questButton = nullptr;        // the action bar's quest button
    LocalizationMainScene* texts = nullptr;       // fills the screen's fixed labels
};

/// Builds the quest screen of the battle: the window with its eight quest rows, the special-hero
/// picker and its reopen button, the boss-quest alarm on the quest button, the damage-buff icon,
/// the quest bosses' templates and the point they start from; puts the Quest component on the
/// GameManager object. Expects the battle interface's canvases to exist. Reads data/board.json,
/// data/enemies.json and data/waves.json (throws naming the file on a fault).
Quest& buildQuestScreen(engine::Scene& scene, const QuestScreenWiring& wiring);

}  // namespace game
