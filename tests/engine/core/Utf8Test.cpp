// Reading and writing UTF-8: what is a character, and what a broken byte becomes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

// Each row is read at offset 0. A well-formed row yields its full byte length and decoded code
// point, while an ill-formed one yields length 1 with the raw lead byte as its code point. EA B9
// with the third byte gone therefore reads as 0xEA, length 1, and a loop that advances by length
// still moves on.
TEST(Utf8Test, ReadsEachWellFormedCharacterWholeAndEveryOtherByteAlone) {
    struct Case {
        const char* what;
        std::string text;
        size_t length;
        char32_t codePoint;
        bool wellFormed;
    };
    const Case cases[] = {
        {"ascii", "A", 1, U'A', true},
        {"two bytes", "\xC3\xA9", 2, U'\u00E9', true},
        {"Korean syllable", "\xEA\xB9\x80", 3, U'\uAE40', true},
        {"four bytes", "\xF0\x9F\x8E\xB2", 4, U'\U0001F3B2', true},
        {"highest code point", "\xF4\x8F\xBF\xBF", 4, U'\U0010FFFF', true},
        {"stray continuation", "\x80", 1, 0x80, false},
        {"overlong two bytes", "\xC0\x80", 1, 0xC0, false},
        {"overlong three bytes", "\xE0\x80\x80", 1, 0xE0, false},
        {"surrogate", "\xED\xA0\x80", 1, 0xED, false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 1, 0xF4, false},
        {"no such lead", "\xF8\x88\x80\x80\x80", 1, 0xF8, false},
        {"cut short", "\xEA\xB9", 1, 0xEA, false},
        {"continuation missing",
         "\xEA"
         "A\x80",
         1, 0xEA, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Utf8Character read = readUtf8(c.text, 0);
        EXPECT_EQ(read.length, c.length);
        EXPECT_EQ(read.codePoint, c.codePoint);
        EXPECT_EQ(read.wellFormed, c.wellFormed);
        // An ill-formed read cannot round-trip: a stray 80 reports code point 0x80, and encoding
        // U+0080 gives the two bytes C2 80.
        if (c.wellFormed) {
            std::string written;
            appendUtf8(written, read.codePoint);
            EXPECT_EQ(written, c.text) << "writes back the same bytes";
        }
    }
}

TEST(Utf8Test, WritesTheShortestFormAtEveryLengthBoundary) {
    // The points sit on both sides of each change of length, so the sizes written should be 1, 2,
    // 2, 3, 3, 4 and 4.
    for (const char32_t point :
         {U'\u007F', U'\u0080', U'\u07FF', U'\u0800', U'\uFFFD', U'\U00010000', U'\U0010FFFF'}) {
        std::string written;
        appendUtf8(written, point);
        const Utf8Character read = readUtf8(written, 0);
        // The reader rejects overlong forms, so a well-formed result here is what shows that the
        // writer chose the shortest one.
        EXPECT_TRUE(read.wellFormed) << static_cast<unsigned>(point);
        EXPECT_EQ(read.codePoint, point);
        EXPECT_EQ(read.length, written.size());
    }
}

TEST(Utf8Test, SplitsCutsAndTrimsOnCharacterBoundaries) {
    // The literals are split because a hex escape swallows the hex digits after it: \x80b would be
    // one escape. The ten bytes make five pieces of 1, 3, 1, 1 and 4 bytes.
    const std::string text =
        "a\xEA\xB9\x80\x80"
        "b\xF0\x9F\x8E\xB2";  // a 김 (stray) b 🎲
    EXPECT_EQ(splitUtf8(text), (std::vector<std::string_view>{"a", "\xEA\xB9\x80", "\x80", "b",
                                                              "\xF0\x9F\x8E\xB2"}));
    EXPECT_TRUE(splitUtf8("").empty());
    EXPECT_EQ(firstUtf8Characters(text, 0), "");
    // The count is in characters: 2 keeps four bytes. A count past the end, such as 99, keeps the
    // whole text.
    EXPECT_EQ(firstUtf8Characters(text, 2), "a\xEA\xB9\x80");
    EXPECT_EQ(firstUtf8Characters(text, 99), text);
    EXPECT_EQ(withoutLastUtf8Character(text),
              "a\xEA\xB9\x80\x80"
              "b");
    EXPECT_EQ(withoutLastUtf8Character("a\xEA\xB9"), "a\xEA") << "a cut sequence, a byte at a time";
    EXPECT_EQ(withoutLastUtf8Character(""), "");
}

constexpr char kBad[] = "\xEF\xBF\xBD";  // U+FFFD

// A sequence that starts correctly but breaks off becomes one mark, so E2 82 gives one. In E0 80
// AF the 80 may not follow E0, so each of the three bytes gets its own.
TEST(Utf8Test, ValidTextHasEachIllFormedPartReplacedByOneReplacementCharacter) {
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
        EXPECT_EQ(withValidUtf8(c.in), c.out) << c.in;
        // Repair leaves valid text unchanged, so comparing in with out gives the expected validity
        // without another column.
        EXPECT_EQ(isValidUtf8(c.in), c.in == c.out) << c.in;
        EXPECT_TRUE(isValidUtf8(withValidUtf8(c.in))) << c.in;
    }
}

}  // namespace
}  // namespace engine
