#pragma once

#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace app::bot {

/// The six weapon classes as the upgrade screen names their level buttons ("sword" is bought
/// with swordLevelButton), in the order of the hero index: index 0 fights with fire, ... 5 sword.
inline constexpr std::array<const char*, 6> kLevelNames = {"fire",    "ice",   "electric",
                                                           "firearm", "laser", "sword"};

/// A hero's name read as the game writes it, "unit" + index + tier letter ("unit3c").
struct HeroName {
    /// The tier from 0 (common) to 3 (legendary), or -1 for a name of another form.
    static int tier(const std::string& name);
    /// The hero index 0 to 5, or -1.
    static int index(const std::string& name);
    /// What one weapon level adds to this hero's damage, as the hero data says (0 for a name of
    /// another form).
    static int levelDamage(const std::string& name);
    /// The hero's damage before any weapon level, as the hero data says.
    static double baseDamage(const std::string& name);
};

/// What one look at the screen shows the bot: the parts of a dump it plays by.
struct BotView {
    struct Hero {
        std::string name;
        int node = -1;
        std::string levelName;  // the weapon class as its level button names it
        double damage = 0.0;
    };
    struct Enemy {
        std::string name;
        double health = 0.0;
        double startHealth = 0.0;
        double speed = 0.0;
        double x = 0.0, z = 0.0;
        double pathWalked = 0.0;  // the share of the path behind it, 0 to 1
        bool isBoss = false;
        bool damageTest = false;
    };

    double gameTime = 0.0;
    double timeScale = 1.0;
    int stage = 0;
    int lives = 0;
    int diamonds = 0;
    int money = 0;
    bool over = false;
    bool won = false;
    double bossDamage = 0.0;
    bool skipsSlotMachine = false;
    bool slotMachineOpen = false;
    bool boxOpen = false;
    std::optional<int> selectedNode;
    bool specialHeroPending = false;

    /// Each board node's hero name, empty for an empty node.
    std::vector<std::string> nodes;
    std::vector<Hero> heroes;
    std::vector<Enemy> enemies;
    /// The weapon levels and the price of the next one, by level name.
    std::map<std::string, int> levels;
    std::map<std::string, int> costs;

    bool questScreenOpen = false;
    bool pickerOpen = false;         // the super-hero picker the firearm quest unlocks
    bool pickerButtonShown = false;  // the button that reopens it until a hero is chosen
    bool bossAlarm = false;
    bool offerOpen = false;
    bool clipShowing = false;
    bool sellWindowOpen = false;
    bool upgradeScreenOpen = false;
    /// The damage the heroes have dealt in this battle, by hero name.
    std::map<std::string, double> damageByHero;
    /// Buttons that take a press now, keyed as the dump keys them ("Quest.Q1Button").
    std::map<std::string, bool> buttons;
    /// The nodes the bot can tap from where the camera looks (not in the dump: the bot learns
    /// them by trying); empty while it has not tried, then every node counts.
    std::vector<bool> reachable;

    /// Reads the parts of a dump the bot plays by.
    static BotView read(const nlohmann::ordered_json& dump);

    bool pressable(const std::string& button) const;
    /// Heroes on the board with this name.
    int count(const std::string& hero) const;
    /// Empty nodes the bot can tap.
    int emptyNodes() const;
    bool canTap(int node) const;
};

}  // namespace app::bot
