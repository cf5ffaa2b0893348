/*
 * Holds the process-wide choice of game-services client and falls back to one that does nothing,
 * so callers always get a usable reference and need no null test.
 */
#include "platform/GameServices.h"

namespace platform {

namespace {

// Answers every request with a failure on the spot: no client, no scores.
class NoGameServices final : public GameServices {
public:
    void activate() override {}
    void authenticate(const std::string&, Completion) override {}
    void reportScore(std::int64_t, const std::string&, Completion) override {}
    void showLeaderboardUI() override {}
    void pump() override {}
    std::vector<LeaderboardEntry> bestEntries(const std::string&, int) override { return {}; }
    std::optional<int> localPlayerRank(const std::string&) override { return std::nullopt; }
    const std::string& localPlayerName() const override { return name_; }

private:
    // Stays empty; localPlayerName returns a reference, so the string has to live as long as the
    // object.
    std::string name_;
};

NoGameServices noServices;
GameServices* currentServices = nullptr;

}  // namespace

GameServices& GameServices::current() {
    return currentServices != nullptr ? *currentServices : noServices;
}

void GameServices::setCurrent(GameServices* services) {
    // Only the pointer is kept, so the client must outlive its time as the current one.
    currentServices = services;
}

}  // namespace platform
