#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/bot/BoardWatch.h"
#include "app/bot/BotSkill.h"
#include "app/bot/BotView.h"

namespace app::bot {

/// The choices a player of a given skill makes from what one look shows. Nothing here presses a
/// button; BotPlayer carries the choices out.
namespace habits {

/// The claim buttons of the five collection quests, in the order the bot presses them: the
/// diamonds first (they must still be held), the super-hero choice last (its claim closes the
/// quest screen).
inline constexpr std::array<const char*, 5> kClaimButtons = {
    "Quest.Q1Button", "Quest.Q5Button", "Quest.Q7Button", "Quest.Q8Button", "Quest.Q3Button"};
/// The three boss quests' call buttons, easy, normal, hard.
inline constexpr std::array<const char*, 3> kBossButtons = {
    "Quest.questEasyBoss", "Quest.questNormalBoss", "Quest.questHardBoss"};
/// Their call operations.
inline constexpr std::array<const char*, 3> kBossCalls = {
    "Quest.easyBossQuest", "Quest.normalBossQuest", "Quest.hardBossQuest"};
/// Seconds until a called boss quest is ready again, as its quest text says.
inline constexpr std::array<double, 3> kBossCooldowns = {120.0, 120.0, 180.0};
/// The hero the firearm quest asks for, four times.
inline constexpr const char* kQuestFirearm = "unit3c";
/// Diamonds the diamond quest asks the player to hold.
inline constexpr int kQuestDiamonds = 6;

/// The collection quests the board and purse show complete and not yet claimed, by claim button,
/// as a player checks them against the quest list.
std::vector<std::string> completeQuests(const BotView& view, const std::set<std::string>& claimed);

/// The boss quest to call now (0 easy, 1 normal, 2 hard), if the board looks strong enough to
/// kill it before it walks off the path.
std::optional<int> bossToCall(const BotSkill& skill, const BotView& view, const BoardWatch& watch);

/// Whether the quest screen is worth opening now: its button takes a press and there is a quest
/// to claim or a boss to call.
bool opensQuestScreen(const BotSkill& skill, const BotView& view,
                      const std::set<std::string>& claimed, const BoardWatch& watch);

/// The super hero to choose in the picker: the index of the weapon class the board fields most.
int superHeroChoice(const BotSkill& skill, const BotView& view);

/// A merge: the node to select and press merge on; the game takes the first other node in board
/// order with the same hero as the partner, and the new hero stands on `node`.
struct Merge {
    int node = -1;
    int partner = -1;
};

/// The merges to make now, in order, none sharing a hero. `claimed` tells which collection
/// quests are done (an expert keeps back the heroes an open one still needs).
std::vector<Merge> merges(const BotSkill& skill, const BotView& view,
                          const std::set<std::string>& claimed);

/// The hero to retire to make room for a summon: a lone common hero on a full board where
/// nothing merges, if the skill does that and a diamond is there to summon with.
std::optional<int> heroToRetire(const BotSkill& skill, const BotView& view,
                                const std::set<std::string>& claimed);

/// Diamonds to hold back from summons now: an expert saves for the diamond quest once the board
/// holds its own, and nobody spends them while that quest is complete and unclaimed.
int diamondsToKeep(const BotSkill& skill, const BotView& view, const std::set<std::string>& claimed,
                   int startLives);

/// Whether to trade one more diamond for gold now; `roomToSummon` tells whether a summon could
/// use it instead (an empty node, or one a merge or a retirement would free).
bool exchangesDiamond(const BotSkill& skill, const BotView& view, bool roomToSummon);

/// The weapon class of the most heroes on the board, as its level button names it; empty for an
/// empty board.
std::string mostFieldedClass(const BotView& view);

/// The weapon level to buy next with the gold in `view`, if any is affordable.
std::optional<std::string> nextLevel(const BotSkill& skill, const BotView& view);

/// The first empty node the bot can reach, none when the board is full for it.
std::optional<int> emptyNode(const BotView& view);

}  // namespace habits

}  // namespace app::bot
