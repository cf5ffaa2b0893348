/*
 * Turns one JSON dump of the game's state into a BotView and answers the small questions the bot
 * asks of it. `read` goes through the dump section by section; the helpers above it give a default
 * where a section, flag or number is absent or has another type, so a partial dump still makes a
 * view. Hero names are parsed by `tier` and `index`, which also pick a hero's entry in the hero
 * catalogue. `read` leaves `reachable` empty, so a new view counts all its nodes as tappable until
 * the caller fills that in.
 */
#include "app/bot/BotView.h"

#include <algorithm>
#include <cctype>

#include "game/combat/HeroData.h"
#include "game/state/GameData.h"

namespace app::bot {

namespace {

using json = nlohmann::ordered_json;

// A letter's position is its tier, so 's' is tier 2; `tier` walks exactly these four.
constexpr char kTierLetters[] = {'c', 'r', 's', 'l'};

// The heroes' figures a player can read in the game's hero data, read once.
const game::HeroEntry* heroEntry(const std::string& name) {
    // Loaded on the first call and kept until the program ends, so the entry pointers handed out
    // stay valid.
    static const game::HeroCatalogue catalogue =
        game::HeroCatalogue::load(game::dataPath("heroes.json"));
    const int t = HeroName::tier(name);
    const int i = HeroName::index(name);
    if (t < 0 || i < 0) {
        return nullptr;
    }
    // "unit3c" reads tiers[0][3]; the catalogue must hold an entry for each tier 0 to 3 and index
    // 0 to 5.
    return &catalogue.tiers[static_cast<size_t>(t)][static_cast<size_t>(i)];
}

// Only a JSON true counts: a 1, a "true" or a missing key reads as false.
bool flag(const json& section, const char* key) {
    const auto found = section.find(key);
    return found != section.end() && found->is_boolean() && found->get<bool>();
}

// Whole and fractional numbers both pass and are converted to T, so 3.7 read as an int gives 3.
template <class T>
T number(const json& section, const char* key, T fallback = T{}) {
    const auto found = section.find(key);
    return found != section.end() && found->is_number() ? found->get<T>() : fallback;
}

const json& member(const json& dump, const char* key) {
    // Static, because the caller keeps a reference to it after the return; looping over it does
    // nothing.
    static const json kEmpty = json::object();
    const auto found = dump.find(key);
    return found != dump.end() ? *found : kEmpty;
}

std::string lowerCase(std::string text) {
    // `tolower` is undefined for negative values, hence the unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// Leaves the fifth character unchecked: "unit9l" has tier 3 here but index -1.
int HeroName::tier(const std::string& name) {
    if (name.size() != 6 || name.compare(0, 4, "unit") != 0) {
        return -1;
    }
    for (int tier = 0; tier < 4; ++tier) {
        if (name[5] == kTierLetters[tier]) {
            return tier;
        }
    }
    return -1;
}

// The tier check comes first because it proves the name has six characters, which makes name[4]
// valid.
int HeroName::index(const std::string& name) {
    if (tier(name) < 0 || name[4] < '0' || name[4] > '5') {
        return -1;
    }
    return name[4] - '0';
}

int HeroName::levelDamage(const std::string& name) {
    const game::HeroEntry* hero = heroEntry(name);
    return hero != nullptr ? hero->multiplier : 0;
}

double HeroName::baseDamage(const std::string& name) {
    const game::HeroEntry* hero = heroEntry(name);
    return hero != nullptr ? hero->normalDamage : 0.0;
}

BotView BotView::read(const json& dump) {
    BotView view;
    view.gameTime = number<double>(dump, "gameTime");
    view.timeScale = number<double>(dump, "timeScale", 1.0);

    const json& stats = member(dump, "PlayerStats");
    view.stage = number<int>(stats, "Stage");
    view.lives = number<int>(stats, "Lives");
    view.diamonds = number<int>(stats, "Diamond");
    view.money = number<int>(stats, "Money");

    const json& manager = member(dump, "GameManager");
    view.over = flag(manager, "GameIsOver");
    view.won = flag(manager, "dpsDead");
    view.bossDamage = number<double>(manager, "DPS");
    view.skipsSlotMachine = flag(manager, "skipSlotMachine");
    view.boxOpen = flag(manager, "boxIsOpen");

    const json& board = member(dump, "BuildManager");
    view.slotMachineOpen = flag(board, "slotMachineOpen");
    // Stays unset unless the dump holds an integer, which keeps "no selection" apart from node 0.
    if (const auto selected = board.find("selectedNode");
        selected != board.end() && selected->is_number_integer()) {
        view.selectedNode = selected->get<int>();
    }
    if (const auto special = board.find("SpecialUnit"); special != board.end()) {
        view.specialHeroPending = !special->is_null();
    }

    const json& upgrade = member(dump, "Upgrade");
    // "fire" looks up "fireLevel" and "fireCost"; a missing price reads as 1, so it never looks
    // free.
    for (const char* level : kLevelNames) {
        const std::string name = level;
        view.levels[name] = number<int>(upgrade, (name + "Level").c_str());
        view.costs[name] = number<int>(upgrade, (name + "Cost").c_str(), 1);
    }

    // Empty nodes get an entry too, because the position in the vector is the node's number.
    for (const json& node : member(dump, "nodes")) {
        const auto unit = node.find("unit");
        view.nodes.push_back(unit != node.end() && unit->is_string() ? unit->get<std::string>()
                                                                     : std::string());
    }
    for (const json& hero : member(dump, "heroes")) {
        const auto node = hero.find("node");
        if (node == hero.end() || !node->is_number_integer()) {
            continue;  // only the heroes standing on the board
        }
        Hero seen;
        // Unlike the helpers above, `value` throws when the key is there but does not hold a
        // string.
        seen.name = hero.value("name", "");
        seen.node = node->get<int>();
        // In lower case the class matches the keys of `levels` and `costs`.
        seen.levelName = lowerCase(hero.value("classType", ""));
        seen.damage = number<double>(hero, "finalDamage");
        view.heroes.push_back(std::move(seen));
    }
    for (const json& enemy : member(dump, "enemies")) {
        Enemy seen;
        seen.name = enemy.value("name", "");
        seen.health = number<double>(enemy, "health");
        seen.startHealth = number<double>(enemy, "startHealth");
        seen.speed = number<double>(enemy, "speed");
        seen.x = number<double>(enemy, "x");
        seen.z = number<double>(enemy, "z");
        seen.pathWalked = number<double>(enemy, "pathWalked");
        seen.isBoss = flag(enemy, "isBoss");
        seen.damageTest = flag(enemy, "DPSUnit");
        view.enemies.push_back(std::move(seen));
    }

    const json& active = member(dump, "active");
    // The dot belongs to the key itself; these are flat names, not nested objects.
    view.questScreenOpen = flag(active, "Quest.questScreen");
    view.pickerOpen = flag(active, "Quest.Q3ButtonWindow");
    view.pickerButtonShown = flag(active, "Quest.Q3SpecialUnitButton");
    view.bossAlarm = flag(active, "Quest.bossQuestAlarm");
    view.offerOpen = flag(active, "Admob_Controller.adWindow");
    view.clipShowing = flag(active, "SponsoredClip.screen");
    view.sellWindowOpen = flag(active, "BuildManager.ReallySellUnitWindow");
    view.upgradeScreenOpen = flag(active, "Upgrade.upgradeScreen");
    for (const auto& [hero, taken] : member(dump, "DamageTally").items()) {
        view.damageByHero[hero] = taken.is_number() ? taken.get<double>() : 0.0;
    }
    for (const auto& [key, value] : member(dump, "buttons").items()) {
        view.buttons[key] = value.is_boolean() && value.get<bool>();
    }
    return view;
}

bool BotView::pressable(const std::string& button) const {
    const auto found = buttons.find(button);
    return found != buttons.end() && found->second;
}

// Compares whole names, so an empty name counts the empty nodes, whether or not they can be
// tapped.
int BotView::count(const std::string& hero) const {
    return static_cast<int>(std::count(nodes.begin(), nodes.end(), hero));
}

// Once `reachable` has entries, a node past its end is not tappable: with 10 entries, node 12
// gives false even on a board of 18.
bool BotView::canTap(int node) const {
    if (node < 0 || node >= static_cast<int>(nodes.size())) {
        return false;
    }
    return reachable.empty() ||
           (static_cast<size_t>(node) < reachable.size() && reachable[static_cast<size_t>(node)]);
}

int BotView::emptyNodes() const {
    int empty = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        empty += nodes[i].empty() && canTap(static_cast<int>(i)) ? 1 : 0;
    }
    return empty;
}

}  // namespace app::bot
