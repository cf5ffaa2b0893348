#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace game {

/// The path: its children are the checkpoints, walked from the first to the last.
class EnemyCheckpoint final : public engine::ComponentOf<EnemyCheckpoint> {
public:
    static constexpr const char* kClassName = "EnemyCheckpoint";

    static inline std::vector<engine::Ref<engine::Object>> checkpoints;

    void onCreate() override;
};

}  // namespace game
