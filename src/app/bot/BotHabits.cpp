#include "app/bot/BotHabits.h"

#include <algorithm>
#include <map>

namespace app::bot::habits {

namespace {

constexpr const char* kDiamondQuest = "Quest.Q1Button";
constexpr const char* kFirearmQuest = "Quest.Q3Button";
constexpr const char* kLegendaryQuest = "Quest.Q5Button";
constexpr const char* kAllTiersQuest = "Quest.Q7Button";
constexpr const char* kTrioQuest = "Quest.Q8Button";

constexpr int kLegendaryTier = 3;
// The lives a boss takes when it walks off the path.
constexpr int kBossLives = 5;
// After each boss of a kind that walked off the path the bot wants half as much margin again.
constexpr double kMarginAfterEscape = 1.5;
// Before the bot has seen a quest boss it guesses, erring on the strong side: the easy one twice
// the strongest boss it has killed, each harder one eight times the one before.
constexpr double kFirstBossGuess = 2.0;
constexpr double kNextBossGuess = 8.0;
// A diamond traded for gold brings 60 to 239 gold.
constexpr int kExchangeGold = 150;
// Eight summons merge into a legendary hero, so a summon is worth an eighth of one.
constexpr double kSummonsPerLegendary = 8.0;
constexpr const char* kLegendaryHero = "unit0l";
// The board holds its own (an expert saves diamonds) once it has this many heroes and has lost
// no life.
constexpr int kHeroesToSave = 6;
// The kind of hero that has at least this many tiers on the board is the one an expert keeps
// for the all-tiers quest.
constexpr int kTiersWorthKeeping = 3;

bool done(const std::set<std::string>& claimed, const char* quest) {
    return claimed.count(quest) != 0;
}

int legendaries(const BotView& view) {
    int count = 0;
    for (const std::string& hero : view.nodes) {
        count += HeroName::tier(hero) == kLegendaryTier ? 1 : 0;
    }
    return count;
}

// tiers[index][tier]: heroes of each kind and tier on the board.
std::array<std::array<int, 4>, 6> tiersByKind(const BotView& view) {
    std::array<std::array<int, 4>, 6> tiers{};
    for (const std::string& hero : view.nodes) {
        const int index = HeroName::index(hero);
        if (index >= 0) {
            ++tiers[static_cast<size_t>(index)][static_cast<size_t>(HeroName::tier(hero))];
        }
    }
    return tiers;
}

// How much a level of each weapon class is worth to this player.
std::map<std::string, double> levelWeights(BotSkill::Levels habit, const BotView& view) {
    std::map<std::string, double> weight;
    for (const BotView::Hero& hero : view.heroes) {
        const int tier = HeroName::tier(hero.name);
        if (tier < 0) {
            continue;
        }
        // A player who counts heroes weighs a higher tier a bit more; one who reads the damage
        // knows what a level adds to each hero.
        const double w = habit == BotSkill::Levels::StrongestHeroes
                             ? HeroName::levelDamage(hero.name)
                             : static_cast<double>(1 << tier);
        weight[hero.levelName] += w;
    }
    return weight;
}

int costOf(const BotView& view, const std::string& level) {
    const auto found = view.costs.find(level);
    return found != view.costs.end() ? found->second : 1;
}

// The damage the board gains from `gold` spent level by level as this player spends it.
double damageFromGold(const BotView& view, int gold) {
    const std::map<std::string, double> weight =
        levelWeights(BotSkill::Levels::StrongestHeroes, view);
    std::map<std::string, int> costs = view.costs;
    double gained = 0.0;
    for (;;) {
        const std::string* best = nullptr;
        double bestWorth = 0.0;
        for (const auto& [level, w] : weight) {
            const double worth = w / costs[level];
            if (best == nullptr || worth > bestWorth) {
                best = &level;
                bestWorth = worth;
            }
        }
        if (best == nullptr || costs[*best] > gold) {
            return gained;
        }
        gold -= costs[*best];
        ++costs[*best];
        gained += weight.at(*best);
    }
}

// The heroes an expert keeps from merging while a collection quest still needs them.
std::set<std::string> keptForQuests(const BotSkill& skill, const BotView& view,
                                    const std::set<std::string>& claimed) {
    std::set<std::string> kept;
    if (!skill.collectsForQuests) {
        return kept;
    }
    if (!done(claimed, kFirearmQuest) && view.count(kQuestFirearm) < 4) {
        kept.insert(kQuestFirearm);
    }
    if (!done(claimed, kAllTiersQuest)) {
        const auto tiers = tiersByKind(view);
        int bestIndex = -1;
        int bestTiers = 0;
        for (int index = 0; index < 6; ++index) {
            const auto& kind = tiers[static_cast<size_t>(index)];
            const int present = static_cast<int>(
                std::count_if(kind.begin(), kind.end(), [](int n) { return n > 0; }));
            if (present > bestTiers) {
                bestIndex = index;
                bestTiers = present;
            }
        }
        // A merge of the only pair of a tier would take that tier away from the kind.
        if (bestTiers >= kTiersWorthKeeping) {
            const std::string letters = "crs";
            for (int tier = 0; tier < kLegendaryTier; ++tier) {
                const std::string hero =
                    "unit" + std::to_string(bestIndex) + letters[static_cast<size_t>(tier)];
                if (view.count(hero) == 2) {
                    kept.insert(hero);
                }
            }
        }
    }
    return kept;
}

// Merges of every pair the board holds, skipping the heroes in `kept`.
std::vector<Merge> pairsOnBoard(const BotSkill& skill, const BotView& view,
                                const std::set<std::string>& kept) {
    // Heroes by name in board order of their first appearance, each with its nodes.
    std::vector<std::pair<std::string, std::vector<int>>> heroes;
    for (size_t i = 0; i < view.nodes.size(); ++i) {
        const std::string& hero = view.nodes[i];
        const int tier = HeroName::tier(hero);
        if (tier < 0 || tier == kLegendaryTier || kept.count(hero) != 0) {
            continue;  // an empty or unknown node, or a top-tier hero, which does not merge
        }
        auto found = std::find_if(heroes.begin(), heroes.end(),
                                  [&](const auto& entry) { return entry.first == hero; });
        if (found == heroes.end()) {
            heroes.push_back({hero, {}});
            found = heroes.end() - 1;
        }
        found->second.push_back(static_cast<int>(i));
    }
    if (skill.collectsForQuests) {
        // The lowest tier first: merged commons make room and rares that may pair in turn.
        std::stable_sort(heroes.begin(), heroes.end(), [](const auto& a, const auto& b) {
            return HeroName::tier(a.first) < HeroName::tier(b.first);
        });
    }
    std::vector<Merge> plan;
    for (auto& [hero, nodes] : heroes) {
        while (nodes.size() >= 2) {
            // Select the last one the bot can reach; the game pairs it with the first other.
            auto selected = std::find_if(nodes.rbegin(), nodes.rend(),
                                         [&](int node) { return view.canTap(node); });
            if (selected == nodes.rend()) {
                break;
            }
            const int node = *selected;
            const int partner = nodes.front() != node ? nodes.front() : nodes[1];
            plan.push_back({node, partner});
            nodes.erase(std::remove_if(nodes.begin(), nodes.end(),
                                       [&](int n) { return n == node || n == partner; }),
                        nodes.end());
        }
    }
    return plan;
}

std::optional<int> loneCommon(const BotView& view, const std::set<std::string>& kept) {
    std::optional<int> choice;
    int choiceLevel = 0;
    for (size_t i = 0; i < view.nodes.size(); ++i) {
        const std::string& hero = view.nodes[i];
        const int node = static_cast<int>(i);
        if (HeroName::tier(hero) != 0 || view.count(hero) != 1 || kept.count(hero) != 0 ||
            !view.canTap(node)) {
            continue;
        }
        // The one whose weapon class has the fewest levels loses least.
        const auto level =
            view.levels.find(kLevelNames[static_cast<size_t>(HeroName::index(hero))]);
        const int heroLevel = level != view.levels.end() ? level->second : 0;
        if (!choice || heroLevel < choiceLevel) {
            choice = node;
            choiceLevel = heroLevel;
        }
    }
    return choice;
}

}  // namespace

std::string mostFieldedClass(const BotView& view) {
    std::array<int, kLevelNames.size()> heroes{};
    for (const BotView::Hero& hero : view.heroes) {
        const int index = HeroName::index(hero.name);
        if (index >= 0) {
            ++heroes[static_cast<size_t>(index)];
        }
    }
    // Ties go to the class that comes first on the upgrade screen's list of classes.
    const auto most = std::max_element(heroes.begin(), heroes.end());
    if (*most == 0) {
        return {};
    }
    return kLevelNames[static_cast<size_t>(most - heroes.begin())];
}

std::vector<std::string> completeQuests(const BotView& view, const std::set<std::string>& claimed) {
    std::vector<std::string> complete;
    const auto tiers = tiersByKind(view);
    const bool allTiers = std::any_of(tiers.begin(), tiers.end(), [](const auto& kind) {
        return std::all_of(kind.begin(), kind.end(), [](int n) { return n > 0; });
    });
    const bool trio = std::any_of(tiers.begin(), tiers.end(),
                                  [](const auto& kind) { return kind[kLegendaryTier] >= 3; });
    const std::map<std::string, bool> met = {
        {kDiamondQuest, view.diamonds >= kQuestDiamonds},
        {kFirearmQuest, view.count(kQuestFirearm) >= 4},
        {kLegendaryQuest, legendaries(view) >= 4},
        {kAllTiersQuest, allTiers},
        {kTrioQuest, trio},
    };
    for (const char* quest : kClaimButtons) {
        if (met.at(quest) && !done(claimed, quest)) {
            complete.push_back(quest);
        }
    }
    return complete;
}

std::optional<int> bossToCall(const BotSkill& skill, const BotView& view, const BoardWatch& watch) {
    if (skill.bossesCalled <= 0 || view.lives <= kBossLives || watch.questBossOnPath()) {
        return std::nullopt;
    }
    // Not while a boss of the wave walks: the heroes would share themselves between the two.
    if (std::any_of(view.enemies.begin(), view.enemies.end(),
                    [](const BotView::Enemy& e) { return e.isBoss || e.damageTest; })) {
        return std::nullopt;
    }
    const int callable = std::min(skill.bossesCalled, static_cast<int>(kBossButtons.size()));
    for (int quest = 0; quest < callable; ++quest) {
        const BoardWatch::BossNotes& notes = watch.boss(quest);
        if (notes.calledAt &&
            view.gameTime < *notes.calledAt + kBossCooldowns[static_cast<size_t>(quest)]) {
            continue;
        }
        double health = notes.health;
        double speed = notes.speed;
        if (!notes.seen) {
            const std::optional<double> slowest = watch.slowestBoss();
            if (!slowest) {
                continue;
            }
            speed = *slowest;
            if (quest == 0) {
                health = kFirstBossGuess * watch.strongestKilled();
            } else {
                const BoardWatch::BossNotes& easier = watch.boss(quest - 1);
                health = easier.kills > 0 ? kNextBossGuess * easier.health : 0.0;
            }
        }
        if (health <= 0.0) {
            continue;
        }
        const std::optional<double> capacity = watch.capacityAt(speed);
        double margin = skill.bossMargin;
        for (int escape = 0; escape < notes.escapes; ++escape) {
            margin *= kMarginAfterEscape;
        }
        if (capacity && *capacity >= margin * health) {
            return quest;
        }
    }
    return std::nullopt;
}

bool opensQuestScreen(const BotSkill& skill, const BotView& view,
                      const std::set<std::string>& claimed, const BoardWatch& watch) {
    if (view.boxOpen || !view.pressable("WaveSpawner.questButton")) {
        return false;
    }
    if (skill.opensQuestsWhenLit) {
        return true;
    }
    return (skill.claimsQuests && !completeQuests(view, claimed).empty()) ||
           bossToCall(skill, view, watch).has_value();
}

int superHeroChoice(const BotSkill& skill, const BotView& view) {
    if (skill.levels == BotSkill::Levels::FieldedMost) {
        const std::string level = mostFieldedClass(view);
        const auto found = std::find(kLevelNames.begin(), kLevelNames.end(), level);
        return found != kLevelNames.end() ? static_cast<int>(found - kLevelNames.begin()) : 0;
    }
    const BotSkill::Levels habit = skill.levels == BotSkill::Levels::StrongestHeroes
                                       ? BotSkill::Levels::StrongestHeroes
                                       : BotSkill::Levels::MostHeroes;
    const std::map<std::string, double> weight = levelWeights(habit, view);
    int choice = 0;
    double most = -1.0;
    for (size_t index = 0; index < kLevelNames.size(); ++index) {
        const auto found = weight.find(kLevelNames[index]);
        const double w = found != weight.end() ? found->second : 0.0;
        if (w > most) {
            choice = static_cast<int>(index);
            most = w;
        }
    }
    return choice;
}

std::vector<Merge> merges(const BotSkill& skill, const BotView& view,
                          const std::set<std::string>& claimed) {
    const bool full = view.emptyNodes() == 0;
    if (!skill.mergesEagerly) {
        // Only to make room, one pair at a time.
        std::vector<Merge> plan = full ? pairsOnBoard(skill, view, {}) : std::vector<Merge>{};
        plan.resize(std::min<size_t>(plan.size(), 1));
        return plan;
    }
    const std::set<std::string> kept = keptForQuests(skill, view, claimed);
    std::vector<Merge> plan = pairsOnBoard(skill, view, kept);
    // A full board with a diamond to summon and nothing else to give up: the kept heroes go.
    if (plan.empty() && !kept.empty() && full && view.diamonds >= 1 &&
        !(skill.retiresLoneCommons && loneCommon(view, kept))) {
        plan = pairsOnBoard(skill, view, {});
    }
    return plan;
}

std::optional<int> heroToRetire(const BotSkill& skill, const BotView& view,
                                const std::set<std::string>& claimed) {
    if (!skill.retiresLoneCommons || view.diamonds < 1 || view.emptyNodes() > 0 ||
        !merges(skill, view, claimed).empty()) {
        return std::nullopt;
    }
    return loneCommon(view, keptForQuests(skill, view, claimed));
}

int diamondsToKeep(const BotSkill& skill, const BotView& view, const std::set<std::string>& claimed,
                   int startLives) {
    if (!skill.claimsQuests || !skill.savesForDiamondQuest || done(claimed, kDiamondQuest)) {
        return 0;
    }
    // Six diamonds held: they wait for the quest screen (it opens only while a wave runs).
    if (view.diamonds >= kQuestDiamonds) {
        return kQuestDiamonds;
    }
    const bool holdsItsOwn =
        view.lives >= startLives && static_cast<int>(view.heroes.size()) >= kHeroesToSave;
    return skill.collectsForQuests && holdsItsOwn ? view.diamonds : 0;
}

bool exchangesDiamond(const BotSkill& skill, const BotView& view, bool roomToSummon) {
    if (skill.exchange == BotSkill::Exchange::Never || view.diamonds < 1) {
        return false;
    }
    if (!roomToSummon) {
        return true;
    }
    if (skill.exchange != BotSkill::Exchange::WhenWorthIt) {
        return false;
    }
    double meanLevel = 0.0;
    for (const char* level : kLevelNames) {
        const auto found = view.levels.find(level);
        meanLevel += found != view.levels.end() ? found->second : 0;
    }
    meanLevel /= static_cast<double>(kLevelNames.size());
    const double summonWorth =
        (HeroName::baseDamage(kLegendaryHero) + HeroName::levelDamage(kLegendaryHero) * meanLevel) /
        kSummonsPerLegendary;
    const double goldWorth =
        damageFromGold(view, view.money + kExchangeGold) - damageFromGold(view, view.money);
    return goldWorth > summonWorth;
}

std::optional<std::string> nextLevel(const BotSkill& skill, const BotView& view) {
    if (skill.levels == BotSkill::Levels::FieldedMost) {
        const std::string level = mostFieldedClass(view);
        if (level.empty() || view.money < costOf(view, level)) {
            return std::nullopt;
        }
        return level;
    }
    const BotSkill::Levels weighing =
        skill.levels == BotSkill::Levels::Cheapest ? BotSkill::Levels::MostHeroes : skill.levels;
    const std::map<std::string, double> weight = levelWeights(weighing, view);
    std::optional<std::string> choice;
    double choiceWorth = 0.0;
    int choiceCost = 0;
    for (const auto& [level, w] : weight) {
        const int cost = costOf(view, level);
        const double worth = w / cost;
        const bool better =
            !choice ||
            (skill.levels == BotSkill::Levels::Cheapest ? cost < choiceCost : worth > choiceWorth);
        if (better) {
            choice = level;
            choiceWorth = worth;
            choiceCost = cost;
        }
    }
    if (!choice || view.money < choiceCost) {
        return std::nullopt;
    }
    return choice;
}

std::optional<int> emptyNode(const BotView& view) {
    for (size_t i = 0; i < view.nodes.size(); ++i) {
        if (view.nodes[i].empty() && view.canTap(static_cast<int>(i))) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

}  // namespace app::bot::habits
