#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace platform {

/// The platform's game-services client: the local player's sign-in, scores on leaderboards by
/// identifier, and the client's own leaderboard screen. Sign-in and reports may fail; each says
/// so to its completion callback, and the game neither waits for nor retries them.
class GameServices {
public:
    using Completion = std::function<void(bool succeeded)>;

    virtual ~GameServices() = default;

    virtual void signIn(Completion done) = 0;
    virtual void reportScore(std::int64_t score, const std::string& leaderboard,
                             Completion done) = 0;
    virtual void showLeaderboards() = 0;
};

/// The stand-in on machines without a game-services client: the player is always signed in,
/// each board keeps the best score reported to it for as long as the program runs, and the
/// leaderboard screen is not there yet (asking for it is only counted).
class LocalGameServices final : public GameServices {
public:
    void signIn(Completion done) override;
    void reportScore(std::int64_t score, const std::string& leaderboard, Completion done) override;
    void showLeaderboards() override { ++screensAskedFor_; }

    /// The best score of each board that has had one.
    const std::map<std::string, std::int64_t>& bestScores() const { return bestScores_; }
    bool signedIn() const { return signedIn_; }
    int screensAskedFor() const { return screensAskedFor_; }

private:
    std::map<std::string, std::int64_t> bestScores_;
    bool signedIn_ = false;
    int screensAskedFor_ = 0;
};

}  // namespace platform
