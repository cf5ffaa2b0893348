#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

/// Prepares the record keys of the stored difficulty when a battle scene is created.
class DataManager final : public engine::ComponentOf<DataManager> {
public:
    static constexpr const char* kClassName = "DataManager";

    std::string RoundsPlayed;
    std::string MaxWave;
    std::string MaxDamageToBoss;

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    /// Writes the rounds and, if higher, the waves started. The battle's own end writes are
    /// made by the GameManager; no flow calls this.
    void Save();
};

}  // namespace game
