#include "app/bot/BotPlayer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/HeadlessDriver.h"
#include "app/StateDump.h"

namespace app::bot {

namespace {

constexpr int kFramesPerSecond = 60;
// The place button comes back 0.1 s after a hero stands on its node.
constexpr int kFramesAfterSummon = 6;
// Frames between two looks while the sponsored clip plays (it counts in real time).
constexpr int kClipLookFrames = 30;
// An offer whose clip has not loaded after this many presses is closed.
constexpr int kOfferTries = 3;
// What stands on a node the bot has just summoned or merged on, until it looks again.
const std::string kUnknownHero = "?";

// The claim operations of the quests' claim buttons.
std::string claimOperation(const std::string& button) {
    if (button == "Quest.Q1Button") {
        return "Quest.Q1QuestOnClick";
    }
    if (button == "Quest.Q3Button") {
        return "Quest.Q3OnClick";
    }
    // Quest.Q5Button -> Quest.Q5ButtonOnClick, and Q7, Q8 alike.
    return button + "OnClick";
}

}  // namespace

BotPlayer::BotPlayer(HeadlessDriver& driver, BotSkill skill, uint32_t seed)
    : driver_(driver), skill_(std::move(skill)), random_(seed) {}

void BotPlayer::run(const std::string& line) {
    if (const auto error = driver_.runLine(line)) {
        throw std::runtime_error("the bot's \"" + line + "\" was refused: " + *error);
    }
}

bool BotPlayer::tryRun(const std::string& line) {
    return !driver_.runLine(line);
}

void BotPlayer::press(const std::string& operation) {
    run("call " + operation);
}

void BotPlayer::look() {
    view_ = BotView::read(dumpState(driver_.session()));
    view_.reachable = reachable_;
    // Every look counts: a strong board may kill a boss it called before the next turn.
    watch_.observe(view_);
}

void BotPlayer::wait(double gameSeconds) {
    const double scale = std::max(view_.timeScale, 0.5);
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
    startLives_ = view_.lives;

    for (;;) {
        look();
        outcome_.wave = view_.stage;
        outcome_.gameSeconds = view_.gameTime;
        outcome_.crowd.look(outcome_.wave, static_cast<int>(view_.enemies.size()),
                            outcome_.gameSeconds);
        if (view_.over) {
            outcome_.over = true;
            outcome_.won = view_.won;
            break;
        }
        if ((stopAtWave > 0 && outcome_.wave >= stopAtWave) ||
            outcome_.gameSeconds >= maxGameSeconds) {
            break;
        }
        turn();
        wait(skill_.reactionSeconds);
    }

    outcome_.lives = view_.lives;
    outcome_.diamondsLeft = view_.diamonds;
    outcome_.bossDamage = view_.bossDamage;
    outcome_.heroes = static_cast<int>(view_.heroes.size());
    outcome_.damageByHero = view_.damageByHero;
    outcome_.walkedAtDeath = watch_.walkedAtDeath();
    for (int quest = 0; quest < 3; ++quest) {
        outcome_.bossKills += watch_.boss(quest).kills;
    }
    return outcome_;
}

void BotPlayer::openTheBoard() {
    // The pause screen's switches a player sets once: double speed, no slot-machine show. The
    // show's switch keeps its place from an earlier battle, so the bot looks before it flips it.
    if (skill_.setsPauseSwitches) {
        press("GameManager.Speed2");
        look();
        if (!view_.skipsSlotMachine) {
            press("GameManager.skipSlot");
        }
    }
    run("seconds 2.5");  // the black cover over the board lifts
    findReachableNodes();
    // The other view may show more of the board; keep whichever reaches more nodes.
    const std::vector<bool> first = reachable_;
    press("CameraControl.SettingsCameraButton");
    run("frames 30");
    findReachableNodes();
    if (std::count(first.begin(), first.end(), true) >
        std::count(reachable_.begin(), reachable_.end(), true)) {
        press("CameraControl.SettingsCameraButton");
        run("frames 30");
        reachable_ = first;
    }
    look();
}

void BotPlayer::findReachableNodes() {
    reachable_.clear();
    look();
    const size_t count = view_.nodes.size();
    reachable_.assign(count, false);
    for (size_t i = 0; i < count; ++i) {
        const std::string tap = "tap " + std::to_string(i);
        if (!tryRun(tap)) {
            continue;
        }
        look();
        if (view_.selectedNode == static_cast<int>(i)) {
            reachable_[i] = true;
            run(tap);
        }
    }
}

void BotPlayer::turn() {
    if (clearTheScreen()) {
        return;
    }
    if (view_.pickerOpen || (view_.pickerButtonShown && skill_.claimsQuests)) {
        chooseSuperHero();
    }
    if (habits::opensQuestScreen(skill_, view_, claimed_, watch_)) {
        visitQuests();
    }
    playTheBoard();
}

bool BotPlayer::clearTheScreen() {
    if (view_.clipShowing) {
        // The reward came (the offer window closed with it): close the clip and go on.
        if (!view_.offerOpen) {
            press("SponsoredClip.Close");
            look();
        }
        return view_.clipShowing;
    }
    if (view_.offerOpen) {
        answerOffer();
        return true;
    }
    offerTries_ = 0;
    bool closed = false;
    // A window left open by a press that went astray: close it as its own button would.
    if (view_.sellWindowOpen) {
        press("Node.CancelSell");
        closed = true;
    }
    if (view_.upgradeScreenOpen) {
        press("Upgrade.upgradeButton");
        closed = true;
    }
    if (view_.questScreenOpen) {
        press("Quest.questButton");
        closed = true;
    }
    if (view_.selectedNode) {
        tryRun("tap " + std::to_string(*view_.selectedNode));
        closed = true;
    }
    if (closed) {
        look();
    }
    return false;
}

void BotPlayer::answerOffer() {
    if (!skill_.acceptsOffers || offerTries_ >= kOfferTries) {
        press("Admob_Controller.closeWindow");
        return;
    }
    ++offerTries_;
    const int diamonds = view_.diamonds;
    press("Admob_Controller.ShowRewardBasedAd");
    // The clip plays in real time while the battle stands still; the reward comes at its end.
    run("frames 1");
    look();
    while (view_.clipShowing && view_.offerOpen) {
        run("frames " + std::to_string(kClipLookFrames));
        look();
    }
    if (view_.clipShowing) {
        press("SponsoredClip.Close");
        look();
    }
    if (view_.diamonds > diamonds) {
        ++outcome_.offersWatched;
    }
}

void BotPlayer::visitQuests() {
    press("Quest.questButton");
    look();
    if (!view_.questScreenOpen) {
        return;
    }
    // The quest screen checks the quests as it opens: every lit claim button pays.
    for (const char* button : habits::kClaimButtons) {
        if (std::string(button) == "Quest.Q3Button" || !view_.pressable(button) ||
            !skill_.claimsQuests) {
            continue;
        }
        press(claimOperation(button));
        claimed_.insert(button);
        ++outcome_.questsClaimed;
    }
    if (const std::optional<int> boss = habits::bossToCall(skill_, view_, watch_);
        boss && view_.pressable(habits::kBossButtons[static_cast<size_t>(*boss)])) {
        press(habits::kBossCalls[static_cast<size_t>(*boss)]);
        watch_.called(*boss, view_.gameTime);
        ++outcome_.bossCalls;
    }
    // What the bot took for complete but the screen does not offer was claimed before.
    for (const std::string& quest : habits::completeQuests(view_, claimed_)) {
        if (quest != "Quest.Q3Button" && !view_.pressable(quest)) {
            claimed_.insert(quest);
        }
    }
    // The super-hero claim closes the screen itself and opens the picker.
    if (skill_.claimsQuests && view_.pressable("Quest.Q3Button")) {
        press(claimOperation("Quest.Q3Button"));
        claimed_.insert("Quest.Q3Button");
        ++outcome_.questsClaimed;
        look();
        chooseSuperHero();
        return;
    }
    press("Quest.questButton");
    look();
}

void BotPlayer::chooseSuperHero() {
    if (!view_.pickerOpen) {
        press("Quest.Q3QuestOpenWindow");  // the ★ SUPER button reopens the picker
        look();
        if (!view_.pickerOpen) {
            return;
        }
    }
    press("Quest.Q3QuestSpecialUnitButton " +
          std::to_string(habits::superHeroChoice(skill_, view_)));
    look();
}

void BotPlayer::playTheBoard() {
    bool acted = false;
    for (const habits::Merge& planned : habits::merges(skill_, view_, claimed_)) {
        if (merge(planned)) {
            view_.nodes[static_cast<size_t>(planned.node)] = kUnknownHero;
            view_.nodes[static_cast<size_t>(planned.partner)].clear();
            acted = true;
        }
    }
    if (!acted) {
        if (const std::optional<int> node = habits::heroToRetire(skill_, view_, claimed_)) {
            acted = retire(*node);
        }
    }

    const int keep = habits::diamondsToKeep(skill_, view_, claimed_, startLives_);
    int exchanges = 0;
    while (view_.diamonds > keep) {
        const std::optional<int> node = habits::emptyNode(view_);
        // The chosen super hero waits for the next summon: it is never traded away.
        const bool room = node.has_value() || acted;
        if (!view_.specialHeroPending && habits::exchangesDiamond(skill_, view_, room)) {
            --view_.diamonds;
            ++exchanges;
            continue;
        }
        if (!node) {
            break;
        }
        if (summon(*node)) {
            view_.nodes[static_cast<size_t>(*node)] = kUnknownHero;
            view_.specialHeroPending = false;
            --view_.diamonds;
        } else {
            view_.reachable[static_cast<size_t>(*node)] = false;  // covered for now
        }
    }
    for (int i = 0; i < exchanges; ++i) {
        nextClock();
        press("Upgrade.diamondToGold");
        ++outcome_.exchanges;
    }
    if (exchanges > 0) {
        look();  // the gold each diamond brought
    }
    buyLevels();
}

void BotPlayer::buyLevels() {
    std::optional<std::string> level = habits::nextLevel(skill_, view_);
    if (!level || view_.boxOpen) {
        return;
    }
    press("Upgrade.upgradeButton");
    while (level) {
        press("Upgrade." + *level + "LevelButton");
        view_.money -= view_.costs[*level];
        ++view_.costs[*level];
        ++view_.levels[*level];
        ++outcome_.levelsBought;
        level = habits::nextLevel(skill_, view_);
    }
    press("Upgrade.upgradeButton");  // node taps are ignored while the screen is open
}

bool BotPlayer::select(int node) {
    if (view_.selectedNode == node) {
        return true;
    }
    if (view_.boxOpen || view_.slotMachineOpen || !tryRun("tap " + std::to_string(node))) {
        return false;  // the interface covers it (an alert banner, a window)
    }
    view_.selectedNode = node;
    return true;
}

void BotPlayer::deselect(int node) {
    if (view_.selectedNode == node && tryRun("tap " + std::to_string(node))) {
        view_.selectedNode.reset();
    }
}

bool BotPlayer::merge(const habits::Merge& planned) {
    if (!select(planned.node)) {
        return false;
    }
    press("Node.Upgrade");
    ++outcome_.merges;
    deselect(planned.node);
    return true;
}

bool BotPlayer::summon(int node) {
    if (!select(node)) {
        return false;
    }
    nextClock();
    press("Node.BuildUnit");
    if (view_.skipsSlotMachine) {
        run("frames " + std::to_string(kFramesAfterSummon));
    } else {
        // The node keeps its selection until the hero stands on it and the buttons are back.
        for (int waited = 0; waited < 10 * kFramesPerSecond; waited += kFramesAfterSummon) {
            run("frames " + std::to_string(kFramesAfterSummon));
            look();
            if (!view_.slotMachineOpen) {
                break;
            }
        }
    }
    ++outcome_.summons;
    deselect(node);
    return true;
}

bool BotPlayer::retire(int node) {
    if (!select(node)) {
        return false;
    }
    // The place button on a taken node asks whether to retire its hero; the bot makes sure the
    // question is about the hero it means before it says yes.
    press("Node.BuildUnit");
    look();
    if (!view_.sellWindowOpen || view_.selectedNode != node) {
        if (view_.sellWindowOpen) {
            press("Node.CancelSell");
        }
        look();
        return false;
    }
    press("Node.SellUnit");
    ++outcome_.retires;
    look();
    deselect(node);
    return true;
}

void BotPlayer::nextClock() {
    std::uniform_int_distribution<int> millisecond(0, 999);
    run("clock " + std::to_string(millisecond(random_)));
}

}  // namespace app::bot
