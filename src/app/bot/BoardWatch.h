#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/BotView.h"

namespace app::bot {

/// What the bot learns by watching the battle from look to look, as a player learns it: how far
/// the enemies walk, how much a lone strong enemy (a boss) takes from the board on its way, and
/// how the quest bosses it called fared. From that it judges whether its board would kill a quest
/// boss before the boss reaches the end of the path and takes five lives.
class BoardWatch {
public:
    /// The quest bosses by their object names, easy, normal, hard.
    static constexpr std::array<const char*, 3> kQuestBosses = {"EasyBossQuest", "NormalBossQuest",
                                                                "HardBossQuest"};

    /// What the bot knows of one quest boss.
    struct BossNotes {
        bool seen = false;
        double health = 0.0;
        double speed = 0.0;
        int calls = 0;
        int kills = 0;
        int escapes = 0;
        std::optional<double> calledAt;  // game time of the last call
    };

    /// Takes in the next look; the first one only sets the starting point.
    void observe(const BotView& view);
    /// The bot called quest boss `quest` (0 easy, 1 normal, 2 hard) at the view's time.
    void called(int quest, double gameTime);

    const BossNotes& boss(int quest) const { return bosses_[static_cast<size_t>(quest)]; }
    /// One of the quest bosses the bot called is still on the path.
    bool questBossOnPath() const;
    /// The longest way any enemy was seen to walk: the path's length, once one reached its end.
    double pathLength() const { return pathLength_; }
    /// The damage the board would deal to one strong enemy walking the whole path at `speed`:
    /// what the last boss that escaped took on its way, or more if a boss killed since died
    /// early enough to say so, grown with the heroes' damage; none before it has seen a boss go.
    std::optional<double> capacityAt(double speed) const;
    /// The damage the heroes on the board deal per hit, together: the board's strength as the
    /// hero information shows it.
    double boardDamage() const { return boardDamage_; }
    /// The most health of a boss the board has killed.
    double strongestKilled() const { return strongestKilled_; }
    /// The slowest boss seen so far (quest bosses walk slower than the waves); none before any.
    std::optional<double> slowestBoss() const;
    /// For every enemy of an ordinary wave that died, the share of the path it had walked when
    /// last seen, by wave: wave N at index N - 1.
    const std::vector<std::vector<float>>& walkedAtDeath() const { return walkedAtDeath_; }

private:
    struct Tracked {
        std::string name;
        double startHealth = 0.0;
        double health = 0.0;
        double speed = 0.0;
        double x = 0.0, z = 0.0;
        double walked = 0.0;
        double pathWalked = 0.0;  // the share of the path, as the screen shows where it stands
        int wave = 0;             // the wave on when it was first seen
        bool lone = false;        // a boss of a wave, a quest boss or the damage test
    };

    void follow(const BotView& view, double seconds, int livesLost);
    void gone(const Tracked& enemy, int livesLost);
    void learnCapacity(const Tracked& enemy, bool escaped);

    bool started_ = false;
    double lastTime_ = 0.0;
    int lastLives_ = 0;
    std::vector<Tracked> tracked_;
    double pathLength_ = 0.0;
    double boardDamage_ = 0.0;
    double strongestKilled_ = 0.0;
    double slowestBoss_ = 0.0;
    // What a lone enemy takes on its way along the path, times its speed, for each point of the
    // heroes' damage: the board deals that much more as its heroes grow.
    std::optional<double> capacityPerDamage_;
    std::array<BossNotes, 3> bosses_{};
    std::vector<std::vector<float>> walkedAtDeath_;
};

}  // namespace app::bot
