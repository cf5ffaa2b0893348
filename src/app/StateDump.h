#pragma once

#include <nlohmann/json.hpp>

namespace app {

class GameSession;

/// The state of the session as one JSON object (see the README for its members). Drains the
/// sounds, alerts and log recorded since the previous dump.
nlohmann::ordered_json dumpState(GameSession& session);

}  // namespace app
