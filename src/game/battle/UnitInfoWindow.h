#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class AudioManager;
class Enemy;

/// The hero information window: every 0.2 s of game time it describes the hero on the selected
/// node, an empty node, or, with no node selected, the enemy of the current wave. It refreshes
/// whether it is open or closed; its button only slides it in and out.
class UnitInfoWindow final : public engine::ComponentOf<UnitInfoWindow> {
public:
    static constexpr const char* kClassName = "UnitInfoWindow";
    static constexpr float kRefreshPeriod = 0.2f;

    engine::Ref<engine::Text> unitName;
    engine::Ref<engine::Text> classType;
    engine::Ref<engine::Text> weapon;
    engine::Ref<engine::Text> damage;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Object> gameManager;  // carries the wave spawner
    engine::Ref<Enemy> enemyScript;           // the enemy template shown last
    engine::Ref<AudioManager> audioManager;
    std::vector<engine::Ref<engine::Object>> tempEnemyPrefabs;  // the list shown from last

    /// Refreshes the window at once.
    void UpdateScreen();
    /// Slides the window in or out through its animator's "Open" trigger.
    void ToggleInfoWindow(engine::Animator* anim);

    /// The damage line of a hero: "DAMAGE:123(120+3)" for a common hero, "DAMAGE: 123(120+3)"
    /// for the other tiers; Korean "데미지:" likewise.
    static std::string damageLine(bool english, bool common, float finalDamage, float normalDamage,
                                  int bonus);
    /// The template index the enemy preview shows at wave counter `stage` of the endless
    /// difficulty: the block position, with positions 18 and 19 taking turns by block.
    static int endlessTemplateIndex(int stage);

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;

private:
    engine::Routine refreshForever();
    void showEmptyNode();
    void showHero(engine::Object& hero, bool english);
    void showEnemy(bool english);
};

/// The open and closed poses of the information window: each "Open" trigger of the animator on
/// the same object switches the pose, and the window slides there in real time.
class InfoWindowSlide final : public engine::ComponentOf<InfoWindowSlide> {
public:
    static constexpr const char* kClassName = "InfoWindowSlide";

    float openX = 0.0f;
    float closedX = 720.0f;
    float slideSeconds = 0.25f;
    bool open = false;

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;
    void onFrame(float deltaTime) override;
};

}  // namespace game
