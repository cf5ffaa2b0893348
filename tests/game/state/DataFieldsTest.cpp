// The checked fields every data reader uses: each fault names the file, the place in it, the key
// and what is wrong, in one shape.
#include "game/state/DataFields.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace game {
namespace {

using nlohmann::json;

// The whole message is compared, not a part of it, so a change to any wording, bound or quoting in
// the readers has to be made here too.
TEST(DataFields, EachFaultIsOneLineNamingFilePlaceKeyAndWhatIsWrong) {
    // Both places are captured by reference in the case lambdas, so they must be declared before
    // the table and outlive it. Stepping into an item adds to the place: a fault under tier reads
    // "data/f.json: tiers[0]: " and then the key.
    const DataPlace top("data/f.json");
    const DataPlace tier = top.item("tiers", 0);
    struct Case {
        const char* what;
        json data;
        // A std::function rather than a plain function pointer, because the lambdas capture top
        // and tier.
        std::function<void(const json&)> read;
        std::string message;  // "" when the value is good
    };
    // A braced pair such as {{"name", 3}} becomes a JSON object with one member, while a list with
    // no entries is spelled json::array() so that its type is not left to the braces. Good values
    // sit beside the faults to pin the edges: 0 passes for a count from 0, but fails for a number
    // above 0.
    const Case cases[] = {
        {"a list where an object belongs", json::array(),
         [&](const json& d) { requireMember(d, "tiers", top); },
         "data/f.json: the file must be an object"},
        {"a missing member deeper in", json::object(),
         [&](const json& d) { requireMember(d, "heroes", tier); },
         "data/f.json: tiers[0]: \"heroes\" is missing"},
        {"a number for a text",
         {{"name", 3}},
         [&](const json& d) { readText(d, "name", top); },
         "data/f.json: \"name\" must be a non-empty text, not 3"},
        {"an empty text",
         {{"name", ""}},
         [&](const json& d) { readText(d, "name", top); },
         "data/f.json: \"name\" must be a non-empty text, not \"\""},
        {"an empty text where one may be",
         {{"name", ""}},
         [&](const json& d) { readText(d, "name", top, EmptyText::Allowed); },
         ""},
        {"a text for a number",
         {{"speed", "fast"}},
         [&](const json& d) { readNumber(d, "speed", top, NumberRange::above(0)); },
         "data/f.json: \"speed\" must be a number above 0, at most 3.4e38, not \"fast\""},
        {"a number no float holds",
         {{"size", 1e39}},
         [&](const json& d) { readNumber(d, "size", top, NumberRange::from(0)); },
         "data/f.json: \"size\" must be a number from 0 to 3.4e38, not 1e+39"},
        {"zero where only more is good",
         {{"speed", 0}},
         [&](const json& d) { readNumber(d, "speed", top, NumberRange::above(0)); },
         "data/f.json: \"speed\" must be a number above 0, at most 3.4e38, not 0"},
        // 0.01 is no float; what the file says holds as the float it becomes.
        {"the least value written in the file",
         {{"duration", 0.01}},
         [&](const json& d) { readNumber(d, "duration", top, NumberRange::from(0.01)); },
         ""},
        {"a number past the upper bound, with its unit",
         {{"wait", 3600.5}},
         [&](const json& d) {
             // The lower end is excluded and the upper one included, so 3600 would pass and 3600.5
             // is just past it. The unit goes into the message after "a number of".
             readNumber(d, "wait", top, NumberRange::above(0, 3600).of("seconds"));
         },
         "data/f.json: \"wait\" must be a number of seconds above 0, at most 3600, not 3600.5"},
        {"a list entry",
         {{"sizes", {1, 2, -1}}},
         [&](const json& d) {
             // The value is already in hand here, so the place names it and not a key: the message
             // reads "sizes[2] must be", without quotes or a colon. Indexing a const json inserts
             // nothing, so the case data must really hold the list and its third entry.
             checkNumber(d["sizes"][2], "", top.item("sizes", 2), NumberRange::from(0));
         },
         "data/f.json: sizes[2] must be a number from 0 to 3.4e38, not -1"},
        {"a whole number written with a point",
         {{"count", 2.0}},
         [&](const json& d) { readWholeNumber(d, "count", top, 1, 1000); },
         "data/f.json: \"count\" must be a whole number from 1 to 1000, not 2.0"},
        {"a count past every signed number", json::parse(R"({"count": 18446744073709551615})"),
         [&](const json& d) { readWholeNumber(d, "count", top, 0, 1000); },
         "data/f.json: \"count\" must be a whole number from 0 to 1000, not 18446744073709551615"},
        {"a negative count",
         {{"count", -1}},
         [&](const json& d) { readWholeNumber(d, "count", top, 0, 1000); },
         "data/f.json: \"count\" must be a whole number from 0 to 1000, not -1"},
        {"the least whole number",
         {{"count", 0}},
         [&](const json& d) { readWholeNumber(d, "count", top, 0, 1000); },
         ""},
        {"a text for a flag",
         {{"loop", "yes"}},
         [&](const json& d) { readFlag(d, "loop", top, false); },
         "data/f.json: \"loop\" must be true or false, not \"yes\""},
        {"a colour channel past 255",
         {{"color", {300, 0, 0}}},
         [&](const json& d) { checkColour(d["color"], "color", top.member("look")); },
         "data/f.json: look: \"color\" channels must be whole numbers from 0 to 255, not 300"},
        {"a colour of two channels",
         {{"color", {1, 2}}},
         [&](const json& d) { checkColour(d["color"], "color", top); },
         "data/f.json: \"color\" must be [red, green, blue] or [red, green, blue, alpha], 0 to "
         "255"},
        {"an empty list that needs an entry",
         {{"pages", json::array()}},
         [&](const json& d) { readList(d, "pages", top, "at least one page", 1); },
         "data/f.json: \"pages\" must be a list of at least one page"},
        {"a list too long",
         {{"tiers", {1, 2, 3, 4, 5}}},
         [&](const json& d) { readList(d, "tiers", top, "4 tiers", 4, 4); },
         "data/f.json: \"tiers\" must be a list of 4 tiers"},
        {"a list for an object",
         {{"clips", json::array()}},
         [&](const json& d) { readObject(d, "clips", top, "an object of named clips"); },
         "data/f.json: \"clips\" must be an object of named clips"},
        {"a long wrong text, cut short",
         {{"speed", std::string(60, 'x')}},
         [&](const json& d) { readNumber(d, "speed", top, NumberRange::any()); },
         "data/f.json: \"speed\" must be a number from -3.4e38 to 3.4e38, not \"" +
             std::string(39, 'x') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stays empty when the read returns normally, which is what a good value expects. A fault
        // that goes unnoticed therefore shows up as an empty text against the expected message.
        std::string message;
        try {
            // The returned value is dropped; the test after this one checks values. The library's
            // own json exceptions do not derive from std::runtime_error, so one that escapes a
            // reader is not caught here and fails the test.
            c.read(c.data);
        } catch (const std::runtime_error& error) {
            // Copied into a string because the text behind what() goes away with the exception.
            message = error.what();
        }
        EXPECT_EQ(message, c.message);
    }
}

// The counterpart of the fault table: the same readers on well-formed data, checked by what they
// return.
TEST(DataFields, GoodValuesComeBackAsWritten) {
    const DataPlace top("f.json");
    const json data = json::parse(R"({"name": "Ogre", "speed": 2.5, "count": 7, "loop": true,
        "color": [255, 0, 0], "list": [1, 2]})");
    EXPECT_EQ(readText(data, "name", top), "Ogre");
    // 2.5 has an exact binary form, so comparing floats for equality is sound here.
    EXPECT_EQ(readNumber(data, "speed", top, NumberRange::above(0)), 2.5f);
    EXPECT_EQ(readWholeNumber(data, "count", top, 1, 1000), 7);
    // The fallback passed is the opposite of the stored flag, so true can have come from the data
    // alone.
    EXPECT_TRUE(readFlag(data, "loop", top, false));
    // A flag that is not there gives its fallback and no fault, unlike a member asked for with
    // requireMember.
    EXPECT_TRUE(readFlag(data, "absent", top, true));
    // Channels are written from 0 to 255 and come back scaled to 1, so 255 gives 1.0.
    const engine::Color red = checkColour(data["color"], "color", top);
    EXPECT_EQ(red.r, 1.0f);
    EXPECT_EQ(red.a, 1.0f);  // alpha left out is opaque
    // The least and the greatest length are both included: with 2 and 2, a list of exactly two
    // entries passes.
    EXPECT_EQ(readList(data, "list", top, "two", 2, 2).size(), 2u);
}

}  // namespace
}  // namespace game
