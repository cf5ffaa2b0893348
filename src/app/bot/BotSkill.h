#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app::bot {

/// How well the bot plays. Each level is a set of habits, not a cheat: every level sees only
/// what the screen shows and acts only through the player's own buttons and taps.
struct BotSkill {
    /// Where the gold goes.
    enum class Levels {
        Cheapest,         // whatever level costs least
        MostHeroes,       // the classes of the heroes on the board, higher tiers weighing more
        StrongestHeroes,  // the damage a level adds to the board for its price
        FieldedMost,      // all of it on the class with the most heroes on the board
    };
    /// When diamonds are traded for gold.
    enum class Exchange {
        Never,
        WhenFull,    // the board is full and nothing merges
        WhenWorthIt  // also when the gold buys more damage than another common hero would bring
    };

    std::string name;
    /// Game seconds between two looks at the board.
    float reactionSeconds = 1.0f;
    /// Merges equal heroes as soon as it sees them (else only when the board is full).
    bool mergesEagerly = true;
    Levels levels = Levels::MostHeroes;
    Exchange exchange = Exchange::WhenFull;
    /// Retires a lone common hero to summon again when the board is full and nothing merges.
    bool retiresLoneCommons = false;
    /// Merges the lowest tier first and keeps back the heroes a collection quest still needs
    /// (the common firearm heroes, one hero of each tier of a kind), and saves up diamonds for
    /// the diamond quest once the board holds its own.
    bool collectsForQuests = false;
    /// Opens the quest screen when it sees a quest complete, claims it, picks the super hero.
    bool claimsQuests = true;
    /// Opens the quest screen whenever its button takes a press, knowing nothing of the quests,
    /// and claims what the screen shows lit (else it opens it only for a quest it sees complete).
    bool opensQuestsWhenLit = false;
    /// Holds six diamonds back from summons until the diamond quest pays for them.
    bool savesForDiamondQuest = true;
    /// The boss quests it calls, easiest first: 0 none, 1 the easy boss, 3 all three.
    int bossesCalled = 1;
    /// How much more than a boss's health the board must look able to deal on the boss's way
    /// along the path before the bot calls it.
    double bossMargin = 1.5;
    /// Watches the sponsored clip of the offer to its end (else closes the offer).
    bool acceptsOffers = true;
    /// Sets double speed and switches the slot machine's show off on the pause screen at the
    /// battle's start (else it never opens the pause screen and plays at normal speed).
    bool setsPauseSwitches = true;

    /// "newcomer", "casual", "novice", "regular" or "expert"; none for another name.
    static std::optional<BotSkill> named(std::string_view name);
    static const char* names();
};

}  // namespace app::bot
