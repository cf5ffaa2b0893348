#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

/// The always-visible counters: waves, lives, gold and diamonds.
class InGameUI final : public engine::ComponentOf<InGameUI> {
public:
    static constexpr const char* kClassName = "InGameUI";

    engine::Ref<engine::Text> Waves;
    engine::Ref<engine::Text> Lives;
    engine::Ref<engine::Text> Money;
    engine::Ref<engine::Text> Diamond;

    void describe(engine::FieldVisitor& v) override;
    void onFrame(float deltaTime) override;
};

}  // namespace game
