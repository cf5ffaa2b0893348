#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

/// The tutorial scene's script. For now it shows the opening text and lets the player go on to
/// the battle; the guided steps come with the tutorial itself.
class TutorialManager final : public engine::ComponentOf<TutorialManager> {
public:
    static constexpr const char* kClassName = "TutorialManager";

    engine::Ref<engine::Text> t;

    /// Marks the tutorial done and loads the battle.
    void finishTutorial();

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;
};

}  // namespace game
