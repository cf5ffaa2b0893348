#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app::bot {

/// How well the bot plays. Each level is a set of habits, not a cheat: every level sees only
/// what the screen shows and acts only through the player's own buttons and taps.
struct BotSkill {
    std::string name;
    /// Game seconds between two looks at the board.
    float reactionSeconds = 1.0f;
    /// Merges equal heroes as soon as it sees them (else only when the board is full).
    bool mergesEagerly = true;
    /// Spends gold on the weapon classes of the heroes on the board, most heroes first (else on
    /// whatever level is cheapest).
    bool levelsWhatItFields = true;
    /// Trades diamonds for gold when the board is full and nothing merges.
    bool exchangesDiamonds = true;
    /// Retires a lone common hero to summon again when the board is full and nothing merges.
    bool retiresLoneCommons = false;

    /// "novice", "regular" or "expert"; none for another name.
    static std::optional<BotSkill> named(std::string_view name);
    static const char* names();
};

}  // namespace app::bot
