#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

/// The leaderboard screen the game-services client opens: for each of the four boards its best
/// players with their score and day, and the local player's place. It refreshes itself while
/// open, so scores reported by the same press appear as soon as they are written.
class LeaderboardScreen final : public engine::ComponentOf<LeaderboardScreen> {
public:
    static constexpr const char* kClassName = "LeaderboardScreen";
    static constexpr int kBoards = 4;
    static constexpr int kEntriesShown = 3;

    engine::Ref<engine::Object> window;
    /// Easy, Hard, Hell, endless: one line per place, best first.
    /// A best player's place and name ...
    std::array<std::array<engine::Ref<engine::Text>, kEntriesShown>, kBoards> entries;
    /// ... and on the same line, at its right end, the score and its day.
    std::array<std::array<engine::Ref<engine::Text>, kEntriesShown>, kBoards> scores;
    std::array<engine::Ref<engine::Text>, kBoards> ranks;
    std::array<std::string, kBoards> boards;

    void Show();
    void Close();
    /// Rewrites every board from the client.
    void refresh();

    void describe(engine::FieldVisitor& v) override;
    void onFrame(float deltaTime) override;

private:
    float sinceRefresh_ = 0.0f;
};

}  // namespace game
