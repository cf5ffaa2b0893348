#include "engine/core/ValidUtf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kBad[] = "\xEF\xBF\xBD";  // U+FFFD

TEST(ValidUtf8Test, EachIllFormedPartBecomesOneReplacementCharacter) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"", ""},
        {"Easy 용사 \xF0\x9F\x8E\xB2", "Easy 용사 \xF0\x9F\x8E\xB2"},  // 1- to 4-byte forms
        {std::string("a\0b", 3), std::string("a\0b", 3)},              // NUL is a character
        {"\xFF", kBad},
        {"a\x80"
         "b",
         std::string("a") + kBad + "b"},                               // stray continuation
        {"\xC0\xAF", std::string(kBad) + kBad},                        // overlong '/'
        {"\xE0\x80\xAF", std::string(kBad) + kBad + kBad},             // overlong, 3 bytes
        {"\xED\xA0\x80", std::string(kBad) + kBad + kBad},             // a surrogate
        {"\xF4\x90\x80\x80", std::string(kBad) + kBad + kBad + kBad},  // past U+10FFFF
        {"\xE2\x82", kBad},                                            // cut off at the end
        {"\xE2\x82"
         "A",
         std::string(kBad) + "A"},  // cut off before a letter
        {"\xF0\x9F\x8E", kBad},
        {"\xF5\x80", std::string(kBad) + kBad},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::withValidUtf8(c.in), c.out) << c.in;
        EXPECT_EQ(engine::isValidUtf8(c.in), c.in == c.out) << c.in;
        EXPECT_TRUE(engine::isValidUtf8(engine::withValidUtf8(c.in))) << c.in;
    }
}

}  // namespace
