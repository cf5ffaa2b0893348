#include "app/bot/BotPlayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "app/HeadlessDriver.h"

namespace app::bot {

namespace {

constexpr int kFramesPerSecond = 60;

/// The upgrade screen's name of a weapon class: "SWORD" is bought with "swordLevelButton".
std::string levelName(const std::string& classType) {
    std::string name = classType;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

bool isLegendary(const std::string& hero) {
    return !hero.empty() && hero.back() == 'l';
}
bool isCommon(const std::string& hero) {
    return !hero.empty() && hero.back() == 'c';
}

}  // namespace

BotPlayer::BotPlayer(HeadlessDriver& driver, std::ostringstream& dumps, BotSkill skill,
                     uint32_t seed)
    : driver_(driver), dumps_(dumps), skill_(std::move(skill)), random_(seed) {}

void BotPlayer::run(const std::string& line) {
    if (const auto error = driver_.runLine(line)) {
        throw std::runtime_error("the bot's \"" + line + "\" was refused: " + *error);
    }
}

bool BotPlayer::tryRun(const std::string& line) {
    return !driver_.runLine(line);
}

void BotPlayer::look() {
    dumps_.str("");
    run("dump");
    view_ = json::parse(dumps_.str());
}

void BotPlayer::wait(double gameSeconds) {
    const double scale = std::max(view_.value("timeScale", 1.0), 0.5);
    const long frames = std::max(1L, std::lround(gameSeconds / scale * kFramesPerSecond));
    run("frames " + std::to_string(frames));
}

BattleOutcome BotPlayer::play(const std::string& difficulty, int stopAtWave,
                              double maxGameSeconds) {
    outcome_ = BattleOutcome{};
    outcome_.difficulty = difficulty;
    run("set TutorialDone int 1");
    run("set Difficulty string \"" + difficulty + "\"");
    run("load 1");
    run("frames 1");  // the battle sets itself up in its first frame
    openTheBoard();

    for (;;) {
        look();
        const json& stats = view_["PlayerStats"];
        outcome_.wave = stats["Stage"];
        outcome_.gameSeconds = view_["gameTime"];
        outcome_.crowd.look(outcome_.wave, static_cast<int>(view_["enemies"].size()),
                            outcome_.gameSeconds);
        if (view_["GameManager"]["GameIsOver"] == true) {
            outcome_.over = true;
            outcome_.won = view_["GameManager"]["dpsDead"] == true;
            break;
        }
        if ((stopAtWave > 0 && outcome_.wave >= stopAtWave) ||
            outcome_.gameSeconds >= maxGameSeconds) {
            break;
        }
        turn();
        wait(skill_.reactionSeconds);
    }

    const json& stats = view_["PlayerStats"];
    outcome_.lives = stats["Lives"];
    outcome_.diamondsLeft = stats["Diamond"];
    outcome_.bossDamage = view_["GameManager"]["DPS"];
    outcome_.heroes = static_cast<int>(view_["heroes"].size());
    outcome_.damageByHero = view_["DamageTally"].get<std::map<std::string, double>>();
    return outcome_;
}

void BotPlayer::openTheBoard() {
    // The pause screen's switches a player sets once: double speed, no slot-machine show. The
    // show's switch keeps its place from an earlier battle, so the bot looks before it flips it.
    run("call GameManager.Speed2");
    look();
    if (view_["GameManager"]["skipSlotMachine"] == false) {
        run("call GameManager.skipSlot");
    }
    run("seconds 2.5");  // the black cover over the board lifts
    findReachableNodes();
    // The other view may show more of the board; keep whichever reaches more nodes.
    const std::vector<bool> first = reachable_;
    run("call CameraControl.SettingsCameraButton");
    run("frames 30");
    findReachableNodes();
    if (std::count(first.begin(), first.end(), true) >
        std::count(reachable_.begin(), reachable_.end(), true)) {
        run("call CameraControl.SettingsCameraButton");
        run("frames 30");
        reachable_ = first;
    }
}

void BotPlayer::findReachableNodes() {
    look();
    const size_t count = view_["nodes"].size();
    reachable_.assign(count, false);
    for (size_t i = 0; i < count; ++i) {
        const std::string tap = "tap " + std::to_string(i);
        if (!tryRun(tap)) {
            continue;
        }
        look();
        if (view_["BuildManager"]["selectedNode"] == i) {
            reachable_[i] = true;
            run(tap);
        }
    }
    look();
}

void BotPlayer::turn() {
    coveredThisTurn_.clear();
    closeOffers();
    for (;;) {
        const bool acted = mergeOnce(!skill_.mergesEagerly) || summonOnce();
        if (!acted) {
            break;
        }
    }
    if (skill_.retiresLoneCommons && boardFull() && !firstMergeable() &&
        view_["PlayerStats"]["Diamond"].get<int>() >= 1 && retireLoneCommon()) {
        summonOnce();
    }
    if (skill_.exchangesDiamonds && boardFull() && !firstMergeable()) {
        exchangeDiamonds();
    }
    buyLevels();
}

bool BotPlayer::mergeOnce(bool onlyWhenFull) {
    if (onlyWhenFull && !boardFull()) {
        return false;
    }
    const std::optional<int> node = firstMergeable();
    if (!node) {
        return false;
    }
    if (withSelected(*node, [this] { run("call Node.Upgrade"); })) {
        ++outcome_.merges;
    }
    return true;
}

bool BotPlayer::summonOnce() {
    if (view_["PlayerStats"]["Diamond"].get<int>() < 1) {
        return false;
    }
    const std::optional<int> free = firstEmptyNode();
    if (!free) {
        return false;
    }
    const bool done = withSelected(*free, [this] {
        nextClock();
        run("call Node.BuildUnit");
        // The node keeps its selection until the hero stands on it and the buttons are back.
        for (int waited = 0; waited < 10 * kFramesPerSecond; waited += 6) {
            run("frames 6");
            look();
            if (view_["BuildManager"]["slotMachineOpen"] == false) {
                break;
            }
        }
    });
    if (done) {
        ++outcome_.summons;
    }
    return true;
}

bool BotPlayer::retireLoneCommon() {
    const json& nodes = view_["nodes"];
    std::map<std::string, int> count;
    for (const json& node : nodes) {
        if (node["unit"].is_string()) {
            ++count[node["unit"].get<std::string>()];
        }
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!reachable_[i] || !nodes[i]["unit"].is_string()) {
            continue;
        }
        const std::string hero = nodes[i]["unit"];
        if (!isCommon(hero) || count[hero] != 1) {
            continue;
        }
        // The place button on a taken node asks whether to retire its hero.
        const bool done = withSelected(static_cast<int>(i), [this] {
            run("call Node.BuildUnit");
            run("call Node.SellUnit");
        });
        if (done) {
            ++outcome_.retires;
        }
        return done;
    }
    return false;
}

void BotPlayer::exchangeDiamonds() {
    const int diamonds = view_["PlayerStats"]["Diamond"];
    for (int i = 0; i < diamonds; ++i) {
        nextClock();
        run("call Upgrade.diamondToGold");
        ++outcome_.exchanges;
    }
    if (diamonds > 0) {
        look();
    }
}

void BotPlayer::buyLevels() {
    // Weapon classes by how many heroes on the board use them, higher tiers weighing more.
    std::map<std::string, int> weight;
    for (const json& hero : view_["heroes"]) {
        const std::string name = hero["name"];
        const int tierWeight = isCommon(name) ? 1 : isLegendary(name) ? 8 : 3;
        weight[levelName(hero["classType"])] += tierWeight;
    }
    if (weight.empty()) {
        return;
    }
    bool opened = false;
    for (;;) {
        std::optional<std::string> choice;
        int choiceCost = 0;
        for (const auto& [name, heroes] : weight) {
            const int cost = view_["Upgrade"][name + "Cost"];
            const bool better = !choice || (skill_.levelsWhatItFields
                                                ? heroes * choiceCost > weight.at(*choice) * cost
                                                : cost < choiceCost);
            if (better) {
                choice = name;
                choiceCost = cost;
            }
        }
        if (!choice || view_["PlayerStats"]["Money"].get<int>() < choiceCost) {
            break;
        }
        if (!opened) {
            if (!tryRun("call Upgrade.upgradeButton")) {
                return;
            }
            opened = true;
        }
        run("call Upgrade." + *choice + "LevelButton");
        ++outcome_.levelsBought;
        look();
    }
    if (opened) {
        run("call Upgrade.upgradeButton");  // node taps are ignored while the screen is open
        look();
    }
}

void BotPlayer::closeOffers() {
    if (view_["active"].value("Admob_Controller.adWindow", false)) {
        run("call Admob_Controller.closeWindow");
        look();
    }
}

bool BotPlayer::withSelected(int node, const std::function<void()>& action) {
    const std::string tap = "tap " + std::to_string(node);
    auto selected = [&] { return view_["BuildManager"]["selectedNode"] == node; };
    if (!selected()) {
        tryRun(tap);
        look();
    }
    // A tap that landed on the alert banner left the selection as it was.
    if (!selected()) {
        tryRun(tap);
        look();
    }
    if (!selected()) {
        coveredThisTurn_.insert(node);
        return false;
    }
    action();
    tryRun(tap);
    look();
    if (selected()) {
        tryRun(tap);
        look();
    }
    return true;
}

std::optional<int> BotPlayer::firstEmptyNode() const {
    const json& nodes = view_["nodes"];
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (reachable_[i] && coveredThisTurn_.count(static_cast<int>(i)) == 0 &&
            nodes[i]["unit"].is_null()) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::optional<int> BotPlayer::firstMergeable() const {
    const json& nodes = view_["nodes"];
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!reachable_[i] || coveredThisTurn_.count(static_cast<int>(i)) != 0 ||
            !nodes[i]["unit"].is_string()) {
            continue;
        }
        const std::string name = nodes[i]["unit"];
        if (isLegendary(name)) {
            continue;  // the top tier does not merge
        }
        for (size_t j = 0; j < nodes.size(); ++j) {
            if (j != i && nodes[j]["unit"] == name) {
                return static_cast<int>(i);
            }
        }
    }
    return std::nullopt;
}

void BotPlayer::nextClock() {
    std::uniform_int_distribution<int> millisecond(0, 999);
    run("clock " + std::to_string(millisecond(random_)));
}

}  // namespace app::bot
