#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// One line of a leaderboard: a reported score with the name it was reported under and the day.
struct LeaderboardEntry {
    std::string playerName;
    std::int64_t score = 0;
    std::string date;  // YYYY-MM-DD
};

/// The platform's game-services client: sign-in of the local player, score reports to
/// leaderboards by identifier, and the leaderboard screen. Every request returns at once; its
/// completion comes on a later frame, from `pump`.
class GameServices {
public:
    using Completion = std::function<void(bool success)>;

    virtual ~GameServices() = default;

    /// Makes the client the game's social service; called when the title scene starts.
    virtual void activate() = 0;
    /// Signs in the local player under `playerName`.
    virtual void authenticate(const std::string& playerName, Completion done) = 0;
    /// Reports `score` to the leaderboard `board`, under the signed-in player.
    virtual void reportScore(std::int64_t score, const std::string& board, Completion done) = 0;
    /// Opens the client's leaderboard screen.
    virtual void showLeaderboardUI() = 0;

    /// Finishes pending requests and delivers their completions; called once after every frame.
    virtual void pump() = 0;

    /// The best entry of each player on `board`, best first, at most `count` of them.
    virtual std::vector<LeaderboardEntry> bestEntries(const std::string& board, int count) = 0;
    /// The signed-in player's place (from 1) among the players of `board`; none before their
    /// first score there.
    virtual std::optional<int> localPlayerRank(const std::string& board) = 0;
    /// The name the local player is signed in under; empty before sign-in.
    virtual const std::string& localPlayerName() const = 0;

    /// A client that draws no screens of its own shows its leaderboard screen through this.
    void setScreenPresenter(std::function<void()> presenter) { presenter_ = std::move(presenter); }

    /// The client the game talks to; a client that does nothing when none was set.
    static GameServices& current();
    /// Makes `services` current (nullptr: back to the one that does nothing). Not owned.
    static void setCurrent(GameServices* services);

protected:
    void presentScreen() {
        if (presenter_) {
            presenter_();
        }
    }

private:
    std::function<void()> presenter_;
};

}  // namespace platform
