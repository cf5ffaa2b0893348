// Reading data/heroes.json: every fault names the file and the entry.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "game/combat/AnimationLibrary.h"
#include "game/combat/HeroData.h"
#include "game/state/GameData.h"

namespace game {
namespace {

using nlohmann::json;

// Takes the shipped hero file as a valid starting point, damages a copy in one place, writes it to
// a temporary file and compares the loader's message with the expected one. The tests of one
// process share that file's path, which holds the process id so that parallel runs do not collide.
// The destructor removes the file after each test, and the test for a missing file relies on that.
class HeroDataTest : public ::testing::Test {
protected:
    HeroDataTest() {
        std::ifstream in(dataPath("heroes.json"));
        good = json::parse(in);
    }
    ~HeroDataTest() override { std::filesystem::remove(file); }

    // The error message of loading `data`, or "" when it loads.
    std::string loadError(const json& data) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loader opens the file. Opening it also cuts off the contents of the previous
        // case.
        std::ofstream(file) << data.dump();
        return loadError();
    }
    std::string loadError() {
        try {
            // Loads whatever is on disk at this moment, including nothing at all. Only
            // std::runtime_error is turned into a message; the JSON library's own exceptions are
            // not of that type, so one that slipped through the loader would fail the test.
            HeroCatalogue::load(file);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "";
    }

    json good;
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("heroes-test-" + std::to_string(::getpid()) + ".json");
};

TEST_F(HeroDataTest, TheShippedFileLoads) {
    const HeroCatalogue catalogue = HeroCatalogue::load(dataPath("heroes.json"));
    EXPECT_EQ(catalogue.tiers[0][3].classType, WeaponClass::Firearm);
    EXPECT_FALSE(catalogue.tiers[0][4].projectile);  // LASER holds a beam
    // The undamaged data must survive being written out and read again; otherwise the errors in
    // the broken cases could come from the round trip and not from the damage.
    EXPECT_EQ(loadError(good), "");
}

TEST_F(HeroDataTest, BrokenEntriesAreReportedByName) {
    struct Case {
        const char* what;
        void (*breakIt)(json&);
        const char* expected;
    };
    // Indices in the messages count from 0, so tiers[1] is the second tier. Each text is only a
    // fragment of the message: a limit such as the one after "from 0 to" is left open, so changing
    // it does not break the test. Swapping heroes 3 and 4 puts LASER where FIREARM belongs, which
    // shows that the order in the file is fixed.
    const Case cases[] = {
        {"no tiers", [](json& d) { d.erase("tiers"); }, "\"tiers\" is missing"},
        {"three tiers", [](json& d) { d["tiers"].erase(3); }, "list of 4 tiers"},
        {"five heroes", [](json& d) { d["tiers"][1]["heroes"].erase(5); },
         "tiers[1]: \"heroes\" must be a list of 6"},
        {"tier out of order", [](json& d) { std::swap(d["tiers"][0], d["tiers"][1]); },
         "tiers[0]: \"classRarity\" must be COMMON, not RARE"},
        {"classes out of order",
         [](json& d) { std::swap(d["tiers"][2]["heroes"][3], d["tiers"][2]["heroes"][4]); },
         "tiers[2].heroes[3]: \"classType\" must be FIREARM"},
        {"unknown class", [](json& d) { d["tiers"][1]["heroes"][2]["classType"] = "WATER"; },
         "tiers[1].heroes[2]: \"classType\" WATER is not a weapon class (FIRE, ICE, ELECTRIC, "
         "FIREARM, "
         "LASER, SWORD)"},
        {"class in lower case", [](json& d) { d["tiers"][0]["heroes"][5]["classType"] = "sword"; },
         "tiers[0].heroes[5]: \"classType\" sword is not a weapon class"},
        {"no name", [](json& d) { d["tiers"][0]["heroes"][1].erase("unitNameKR"); },
         "tiers[0].heroes[1]: \"unitNameKR\" is missing"},
        {"empty name", [](json& d) { d["tiers"][3]["heroes"][0]["unitName"] = ""; },
         "tiers[3].heroes[0]: \"unitName\" must be a non-empty text"},
        {"text for a number", [](json& d) { d["tiers"][0]["heroes"][2]["range"] = "far"; },
         "tiers[0].heroes[2]: \"range\" must be a number"},
        {"zero fire rate", [](json& d) { d["tiers"][0]["heroes"][0]["fireRate"] = 0; },
         "tiers[0].heroes[0]: \"fireRate\" must be a number above 0"},
        {"negative damage", [](json& d) { d["tiers"][1]["heroes"][5]["normalDamage"] = -1; },
         "tiers[1].heroes[5]: \"normalDamage\" must be a number from 0 to"},
        {"fractional multiplier", [](json& d) { d["tiers"][0]["heroes"][0]["multiplier"] = 2.5; },
         "tiers[0].heroes[0]: \"multiplier\" must be a whole number"},
        {"no projectile", [](json& d) { d["tiers"][0]["heroes"][3].erase("projectile"); },
         "tiers[0].heroes[3]: \"projectile\" is missing"},
        {"projectile without speed",
         [](json& d) { d["tiers"][0]["heroes"][5]["projectile"].erase("speed"); },
         "tiers[0].heroes[5].projectile: \"speed\" is missing"},
        {"hero not an object", [](json& d) { d["tiers"][0]["heroes"][0] = 7; },
         "tiers[0].heroes[0] must be an object"},
        {"pulse of a class without an area",
         [](json& d) { d["tiers"][2]["heroes"][1]["pulse"]["areaClass"] = "LASER"; },
         "tiers[2].heroes[1].pulse: \"areaClass\" must be ICE, FIRE or FIREARM, not LASER"},
        {"pulse without a period",
         [](json& d) { d["tiers"][3]["heroes"][4]["pulse"].erase("period"); },
         "tiers[3].heroes[4].pulse: \"period\" is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that the loader meets one fault at a time and not those
        // of earlier cases.
        json data = good;
        c.breakIt(data);
        const std::string error = loadError(data);
        // Two separate checks: the message names the file, and it names the entry and what is
        // wrong with it. When the data loads without complaint the message is empty and both fail.
        EXPECT_NE(error.find(file.string() + ": "), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(HeroDataTest, TheHeroesThatDealNothingThemselvesHaveAPulse) {
    const HeroCatalogue catalogue = HeroCatalogue::load(dataPath("heroes.json"));
    for (size_t tier = 0; tier < 4; ++tier) {
        for (size_t index = 0; index < 6; ++index) {
            const HeroEntry& hero = catalogue.tiers[tier][index];
            // Three of the 24 heroes: ICE in tier 2, ELECTRIC and LASER in tier 3.
            const bool dealsNothing = (tier == 2 && hero.classType == WeaponClass::Ice) ||
                                      (tier == 3 && (hero.classType == WeaponClass::Electric ||
                                                     hero.classType == WeaponClass::Laser));
            // Compared in both directions, so a missing pulse fails and so does a pulse on a hero
            // that deals damage itself.
            EXPECT_EQ(hero.pulse.has_value(), dealsNothing) << hero.unitName;
        }
    }
}

TEST_F(HeroDataTest, BrokenAnimationsAreReportedByName) {
    std::ifstream in(dataPath("animations.json"));
    // Parsed once and copied for each case, as with the heroes. The loading is written out here
    // because loadError reads the file as a hero catalogue.
    const json animations = json::parse(in);
    struct Case {
        const char* what;
        void (*breakIt)(json&);
        const char* expected;
    };
    const Case cases[] = {
        {"unknown shape", [](json& d) { d["clips"]["swing"]["shape"] = "twirl"; },
         "clips.swing: \"shape\" twirl is not a shape"},
        {"zero duration", [](json& d) { d["clips"]["bob"]["duration"] = 0; },
         "clips.bob: \"duration\" must be a number of seconds from 0.01 to"},
        {"unknown clip", [](json& d) { d["animators"]["body"]["triggers"]["Attack"] = "dance"; },
         "animators.body.triggers: \"Attack\" names dance, which is not in clips"},
        {"no animators", [](json& d) { d.erase("animators"); },
         "\"animators\" is missing; it must be an object of named animators"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json data = animations;
        c.breakIt(data);
        std::ofstream(file) << data.dump();
        std::string error;
        try {
            // If this does not throw, the message stays empty and both searches below fail, so
            // accepting broken data cannot pass unnoticed.
            AnimationLibrary::load(file);
        } catch (const std::runtime_error& fault) {
            error = fault.what();
        }
        EXPECT_NE(error.find(file.string() + ": "), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    const AnimationLibrary shipped = AnimationLibrary::load(dataPath("animations.json"));
    // An unknown animator name is an error and not an empty result, so a misspelt name shows up at
    // the lookup.
    EXPECT_THROW(shipped.get("nothing"), std::runtime_error);
    EXPECT_TRUE(shipped.get("wing")->idle.has_value());
}

TEST_F(HeroDataTest, AMissingOrUnreadableFileIsReported) {
    // Has to come before anything is written: the fixture only builds the path, so at this point
    // there is no file. The whole message is compared here.
    EXPECT_EQ(loadError(), file.string() + ": cannot be read");
    // Cut off inside the list, so the file can be read but not parsed. Only the start of the
    // message is checked, which leaves the parser's own details free to change.
    std::ofstream(file) << "{\"tiers\": [";
    EXPECT_NE(loadError().find(file.string() + ": not valid JSON"), std::string::npos);
}

}  // namespace
}  // namespace game
