#pragma once

#include <nlohmann/json.hpp>

#include "app/bot/BotPlayer.h"

namespace app::bot {

/// A battle's outcome as JSON and back, every field by its name: how a battle played in another
/// process hands its outcome back.
nlohmann::json outcomeToJson(const BattleOutcome& outcome);
/// The outcome written by outcomeToJson; throws nlohmann::json::exception on anything else.
BattleOutcome outcomeFromJson(const nlohmann::json& json);

}  // namespace app::bot
