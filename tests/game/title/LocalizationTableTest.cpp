/*
 * Feeds localization documents to a LocalizationTable and checks what it reports, what it keeps
 * and what later lookups return. A typical test loads a document, reads the returned LoadReport,
 * then queries the table by key. Two pieces of state matter: the set of loaded languages, which a
 * new load replaces even when it fails, and the current language, which survives a load that
 * completes no language. Lookups read the current language, so they can still answer after the set
 * has become empty. The later tests cover the converted JSON form of the same data and the free
 * functions that choose a text or a resource name.
 */
#include "game/title/LocalizationTable.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace game {
namespace {

using Keys = std::vector<std::string>;

// Korean stands first although enEN sorts before krKR, so a table that sorted its keys would fail
// the order checks. The text begins directly after the opening parenthesis because an XML
// declaration is accepted only at the very start of a document.
constexpr std::string_view kTwoLanguages = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- comments outside the root are fine -->
<root>
  <lang k="krKR" l="한국어">
    <t k="hello" v="안녕"/>
    <t k="bye" v="잘 가"/>
  </lang>
  <lang k="enEN" l="English">
    <t k="hello" v="Hello"/>
    <t k="bye" v="Bye"/>
    <t k="onlyEnglish" v="English only"/>
  </lang>
</root>
<!-- and after it -->
)";

// The tables of an earlier scene, so that tests can see what a failed load keeps.
constexpr std::string_view kEarlierScene =
    R"(<r><l a="enEN" b="English"><t a="hello" b="old"/></l></r>)";

class LocalizationTableTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the table starts with no languages
    // and no current language. LookupsBeforeAnyLoadThrow depends on that.
    LocalizationTable table;
};

TEST_F(LocalizationTableTest, LoadsLanguagesInDocumentOrderAndFirstBecomesCurrent) {
    LoadReport report = table.load("res", kTwoLanguages);

    // The streamed front() is evaluated only when the check fails, so an empty problem list is
    // never read here.
    EXPECT_TRUE(report.ok()) << report.problems.front();
    EXPECT_EQ(table.languageKeys(), (Keys{"krKR", "enEN"}));
    // ASSERT rather than EXPECT, because the next line dereferences the pointer and has to be
    // skipped when it is null.
    ASSERT_NE(table.current(), nullptr);
    EXPECT_EQ(table.current()->LocalizationKey(), "krKR");
    EXPECT_EQ(table.translation("hello"), "안녕");
    ASSERT_NE(table.languageLabel("krKR"), nullptr);
    EXPECT_EQ(*table.languageLabel("krKR"), "한국어");
    EXPECT_EQ(*table.languageLabel("enEN"), "English");
    // An unknown key gives a null label here, while selectLanguage throws for one.
    EXPECT_EQ(table.languageLabel("jaJP"), nullptr);
}

// Switches away from the default language and back again, so a lookup that held on to the strings
// of an earlier selection would show up in one of the two directions.
TEST_F(LocalizationTableTest, SelectLanguageSwitchesEveryLookup) {
    table.load("res", kTwoLanguages);

    table.selectLanguage("enEN");
    EXPECT_EQ(table.translation("hello"), "Hello");
    EXPECT_EQ(table.translation("bye"), "Bye");
    table.selectLanguage("krKR");
    EXPECT_EQ(table.translation("bye"), "잘 가");
}

TEST_F(LocalizationTableTest, SelectingAnUnknownLanguageThrowsAndKeepsTheCurrentOne) {
    table.load("res", kTwoLanguages);
    table.selectLanguage("enEN");

    // Near misses of a real key: wrong case, empty, and a trailing space. Language keys have to
    // match exactly, with no trimming or case folding.
    for (std::string_view key : {"jaJP", "enen", "", "enEN "}) {
        SCOPED_TRACE(std::string(key));
        // A try block instead of EXPECT_THROW, because the fields of the caught error are checked
        // too.
        try {
            table.selectLanguage(key);
            // ADD_FAILURE records the failure and carries on, so the remaining keys are still
            // tried; FAIL would leave the test here.
            ADD_FAILURE() << "no error";
        } catch (const TranslationError& error) {
            EXPECT_EQ(error.kind(), TranslationError::Kind::MissingLanguage);
            EXPECT_EQ(error.key(), key);
            // language() holds the language that was current when the call failed, while key()
            // holds the one that was asked for.
            EXPECT_EQ(error.language(), "enEN");
        }
        // The selection may change only after the key has been found; a rejected key must leave
        // the current language as it was.
        EXPECT_EQ(table.current()->LocalizationKey(), "enEN");
    }
}

TEST_F(LocalizationTableTest, MissingTextThrowsWithoutFallingBackToAnotherLanguage) {
    table.load("res", kTwoLanguages);

    // "onlyEnglish" exists, but not in the current (Korean) language.
    try {
        // No language was selected after the load, so the lookup goes to krKR, the first in the
        // document.
        table.translation("onlyEnglish");
        FAIL() << "no error";
    } catch (const TranslationError& error) {
        EXPECT_EQ(error.kind(), TranslationError::Kind::MissingText);
        EXPECT_EQ(error.key(), "onlyEnglish");
        EXPECT_EQ(error.language(), "krKR");
        // The message has to quote both the key and the language, so that a log line alone shows
        // which entry is absent from which language.
        EXPECT_NE(std::string(error.what()).find("\"onlyEnglish\""), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("\"krKR\""), std::string::npos);
    }
    // Keys compare exactly.
    EXPECT_THROW(table.translation("Hello"), TranslationError);
    EXPECT_THROW(table.translation("hello "), TranslationError);
    EXPECT_THROW(table.translation(""), TranslationError);
}

TEST_F(LocalizationTableTest, LookupsBeforeAnyLoadThrow) {
    // With no load yet there is no current language, so callers of current() must expect a null
    // pointer.
    EXPECT_EQ(table.current(), nullptr);
    try {
        table.translation("hello");
        FAIL() << "no error";
    } catch (const TranslationError& error) {
        // A lookup without a current language has its own kind, NoLanguage, which tells "nothing
        // loaded yet" apart from MissingText, where a language exists but lacks the key.
        EXPECT_EQ(error.kind(), TranslationError::Kind::NoLanguage);
        EXPECT_EQ(error.key(), "hello");
        EXPECT_EQ(error.language(), "");
    }
    try {
        table.selectLanguage("krKR");
        FAIL() << "no error";
    } catch (const TranslationError& error) {
        // Selecting from an empty table is still MissingLanguage, not NoLanguage: the requested
        // key was not found, and the empty language() shows that nothing was current.
        EXPECT_EQ(error.kind(), TranslationError::Kind::MissingLanguage);
        EXPECT_EQ(error.language(), "");
    }
}

TEST_F(LocalizationTableTest, ReadsAttributesByPositionAndIgnoresNamesAndExtras) {
    // Attribute and element names vary and do not matter; the first attribute is always the key.
    LoadReport report = table.load("res", R"(<anything>
      <x label="English" key="enEN" extra="ignored">
        <y value="greeting" key="Hi there" third="ignored"/>
        <z a="farewell" b="See you"/>
      </x>
    </anything>)");

    EXPECT_TRUE(report.ok());
    // The first attribute is called "label" and the second "key", yet "English" becomes the
    // language key and "enEN" its label. Reordering attributes in a document therefore changes its
    // meaning.
    EXPECT_EQ(table.languageKeys(), (Keys{"English"}));
    EXPECT_EQ(*table.languageLabel("English"), "enEN");
    EXPECT_EQ(table.translation("greeting"), "Hi there");
    EXPECT_EQ(table.translation("farewell"), "See you");
    // Two text elements give two strings; the third attribute of the first element adds no entry.
    EXPECT_EQ(table.language("English")->strings().size(), 2u);
}

TEST_F(LocalizationTableTest, ContentBelowTextElementsIsNotRead) {
    // Words, a nested element and a comment are harmless below a text element. The same content
    // directly inside the root or a language element stops the load, as
    // BrokenEntryStopsTheLoadThere shows.
    LoadReport report = table.load("res", R"(<r><l a="enEN" b="English">
      <t a="key" b="text">ignored words<inner a="x" b="y"/><!-- ignored --></t>
    </l></r>)");

    EXPECT_TRUE(report.ok());
    EXPECT_EQ(table.translation("key"), "text");
    // The nested element has two attributes like a real entry, but its key must not reach the
    // table.
    EXPECT_THROW(table.translation("x"), TranslationError);
}

TEST_F(LocalizationTableTest, DecodesReferencesAndNormalisesLiteralWhitespace) {
    struct Case {
        const char* name;
        std::string_view value;  // raw attribute value
        std::string_view text;   // the text the game gets
    };
    // XML turns a literal tab or line break inside an attribute into a space, while a character
    // reference keeps the character it names. CR LF counts as one line break and so gives one
    // space, not two. The hangul row mixes both notations: hexadecimal D55C is 한 and decimal
    // 44544, which is hexadecimal AE00, is 글. The supplementary row must come out as one character
    // of four UTF-8 bytes.
    const Case cases[] = {
        {"character reference line break", "one&#10;two", "one\ntwo"},
        {"hex line break", "one&#xA;two", "one\ntwo"},
        {"literal line break becomes a space", "one\ntwo", "one two"},
        {"literal CR LF becomes one space", "one\r\ntwo", "one two"},
        {"literal tab becomes a space", "one\ttwo", "one two"},
        {"predefined entities", "&lt;&gt;&amp;&quot;&apos;", "<>&\"'"},
        {"hangul by reference", "&#xD55C;&#44544;", "한글"},
        {"supplementary plane by reference", "&#x1F3B2;", "\xF0\x9F\x8E\xB2"},
        {"trailing space kept", "COMPLETE ", "COMPLETE "},
        {"empty text", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The value goes in unescaped, so the parser sees exactly the characters of the case.
        std::string xml = "<r><l a=\"enEN\" b=\"English\"><t a=\"k\" b=\"" + std::string(c.value) +
                          "\"/></l></r>";
        LoadReport report = table.load("res", xml);
        // Has to stop the test on failure: a failed load keeps the earlier current language, so
        // the lookup below could answer with the text of the previous case.
        ASSERT_TRUE(report.ok()) << report.problems.front();
        EXPECT_EQ(table.translation("k"), c.text);
    }
}

TEST_F(LocalizationTableTest, KoreanTextRoundTripsByteForByte) {
    // Holds line breaks and a character outside the basic plane, so the comparison covers
    // three-byte and four-byte UTF-8 sequences as well as ASCII.
    const std::string korean =
        "안녕하세요 운영자에요!\n최고 데미지 측정을 하러\n온거니까 겁먹지 말아요! 🎲";
    std::string escaped;
    for (char c : korean) {
        // Line breaks are written as references because literal ones would be read back as spaces.
        // Going byte by byte is sound: the bytes of a multi-byte UTF-8 character are all 0x80 or
        // above, so none of them can equal '\n'.
        escaped += c == '\n' ? std::string("&#10;") : std::string(1, c);
    }
    // The document starts with the UTF-8 byte order mark, which the loader must accept before the
    // root element. The text key is Korean too, so keys get the same treatment as values.
    std::string xml =
        "\xEF\xBB\xBF<r><l a=\"krKR\" b=\"한국어\"><t a=\"키\" b=\"" + escaped + "\"/></l></r>";

    LoadReport report = table.load("res", xml);

    ASSERT_TRUE(report.ok()) << report.problems.front();
    EXPECT_EQ(table.translation("키"), korean);
    EXPECT_EQ(*table.languageLabel("krKR"), "한국어");
}

TEST_F(LocalizationTableTest, EachLoadReplacesTheTablesOfTheLastOne) {
    table.load("first", kTwoLanguages);
    // Makes enEN current before the second load, which also brings an enEN. The key alone would
    // not show a change, so the check on "old" below proves that lookups moved to the new strings.
    table.selectLanguage("enEN");

    LoadReport report = table.load("second", kEarlierScene);

    EXPECT_TRUE(report.ok());
    EXPECT_EQ(table.languageKeys(), (Keys{"enEN"}));
    EXPECT_EQ(table.translation("hello"), "old");
    // Both languages of the first load had "bye". Loads replace and do not merge, so it must be
    // gone.
    EXPECT_THROW(table.translation("bye"), TranslationError);
    EXPECT_EQ(table.languageLabel("krKR"), nullptr);
}

TEST_F(LocalizationTableTest, MissingResourceEmptiesTheTablesButKeepsTheCurrentLanguage) {
    table.load("earlier", kEarlierScene);

    // loadMissing is the path for a resource that could not be found: there is no text to parse,
    // only a reason, which ends up in parentheses in the single problem line.
    LoadReport report = table.loadMissing("localizationMainXML", "no file data/text/x.xml");

    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0],
              "localizationMainXML: text resource not found (no file data/text/x.xml)");
    EXPECT_TRUE(table.languageKeys().empty());
    EXPECT_EQ(table.language("enEN"), nullptr);
    // The table no longer lists enEN, yet its strings still answer. The current language therefore
    // has to stay alive independently of the set of loaded languages.
    EXPECT_EQ(table.translation("hello"), "old");
    // Selection searches only the loaded set, so even the key of the language in use is unknown
    // now. The failed call must not drop that language either, hence the second lookup.
    EXPECT_THROW(table.selectLanguage("enEN"), TranslationError);
    EXPECT_EQ(table.translation("hello"), "old");
}

TEST_F(LocalizationTableTest, RootWithoutLanguagesIsReported) {
    table.load("earlier", kEarlierScene);

    // This document is well-formed, so the fault is its lack of content; it still counts as a
    // problem and has the same effect on the tables as a missing resource.
    LoadReport report = table.load("res", "<?xml version=\"1.0\"?>\n<texts></texts>\n");

    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0], "res: the root element <texts> holds no language element");
    EXPECT_TRUE(table.languageKeys().empty());
    EXPECT_EQ(table.translation("hello"), "old");
}

// Documents that are not well-formed XML load nothing at all, not even the languages before the
// fault; the current language stays that of the earlier load.
TEST_F(LocalizationTableTest, MalformedDocumentsLoadNothing) {
    struct Case {
        const char* name;
        // A std::string rather than a C string, because the UTF-16 case contains zero bytes that
        // would otherwise end the text early.
        std::string text;
        std::string_view expected;  // part of the problem line
    };
    // A complete, valid language placed before the fault in most cases. Its "hello" is "new" where
    // the earlier scene has "old", so the lookup in the loop shows whether any of it was taken
    // over.
    const std::string good = R"(<l a="enEN" b="English"><t a="hello" b="new"/></l>)";
    const Case cases[] = {
        {"empty document", "", "the document is empty"},
        {"only whitespace", "  \n\t\n", "the document is empty"},
        {"only a comment", "<!-- nothing -->", "no root element"},
        {"unclosed root", "<r>" + good, "at line 1"},
        {"mismatched end tag", "<r>" + good + "</wrong>", "mismatch"},
        {"unquoted attribute", "<r>" + good + "<l a=enEN b=\"x\"/></r>", "attribute"},
        {"two root elements", "<r>" + good + "</r>\n<r2/>", "a second root element <r2>"},
        {"text after the root", "<r>" + good + "</r>\nleftover", "text content outside the root"},
        {"text before the root", "stray\n<r>" + good + "</r>", "text content outside the root"},
        {"declaration not first", "\n<?xml version=\"1.0\"?><r>" + good + "</r>",
         "an XML declaration that is not at the very start"},
        {"bare ampersand", "<r>" + good + "<l a=\"krKR\" b=\"x\"><t a=\"q\" b=\"Q&A\"/></l></r>",
         "a bare '&'"},
        {"unknown entity",
         "<r>" + good + "<l a=\"krKR\" b=\"x\"><t a=\"q\" b=\"a&nbsp;b\"/></l></r>",
         "unknown entity &nbsp;"},
        {"less-than in a value",
         "<r>" + good + "<l a=\"krKR\" b=\"x\"><t a=\"q\" b=\"1<2\"/></l></r>",
         "'<' inside an attribute value"},
        {"reference to a forbidden character",
         "<r>" + good + "<l a=\"krKR\" b=\"x\"><t a=\"q\" b=\"&#0;\"/></l></r>",
         "&#0; is not a valid character"},
        {"reference out of range", "<r>" + good + "<l a=\"krKR\" b=\"&#x110000;\"/></r>",
         "is not a valid character"},
        {"duplicate attribute name", "<r>\n" + good + "\n<l a=\"krKR\" a=\"x\"/></r>",
         "line 3, column 1: attribute 'a' appears twice in <l>"},
        {"fault below a text element",
         "<r>" + good + "<l a=\"krKR\" b=\"x\"><t a=\"q\" b=\"w\">R&D</t></l></r>",
         "in text content: a bare '&'"},
        {"bytes that are not UTF-8", "<r>" + good + "<l a=\"krKR\" b=\"\xC3\x28\"/></r>",
         "bytes that are not UTF-8 text"},
        {"control character", "<r>" + good + "<l a=\"krKR\" b=\"\x01\"/></r>",
         "character U+0001 is not allowed"},
        {"UTF-16 file", std::string("<\0r\0/\0>\0", 8), "U+0000 is not allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading the earlier scene anew for each case fills the tables first, so that finding
        // them empty afterwards is the effect of the faulty document and not a leftover from the
        // previous case.
        ASSERT_TRUE(table.load("earlier", kEarlierScene).ok());

        LoadReport report = table.load("localizationIntroXML", c.text);

        ASSERT_EQ(report.problems.size(), 1u);
        const std::string& line = report.problems[0];
        // rfind with start position 0 can match only at the beginning, so a result of 0 means that
        // the line starts with this prefix.
        EXPECT_EQ(line.rfind("localizationIntroXML: not well-formed XML", 0), 0u) << line;
        EXPECT_NE(line.find(c.expected), std::string::npos) << line;
        EXPECT_NE(line.find("nothing loaded"), std::string::npos) << line;
        EXPECT_TRUE(table.languageKeys().empty());
        // "old" shows two things at once: the earlier language is still current, and the good
        // language in front of the fault was not used.
        EXPECT_EQ(table.translation("hello"), "old");
    }
}

// A well-formed document with a bad entry stops loading at that entry: the languages completed
// before it stay, the broken one and everything after it are missing.
TEST_F(LocalizationTableTest, BrokenEntryStopsTheLoadThere) {
    struct Case {
        const char* name;
        std::string broken;  // stands between the Korean language and a valid Japanese one
        // The exact result of languageKeys() after the load, in document order.
        Keys kept;
        // Part of the problem line; an empty value marks the case that must load without a
        // problem.
        std::string_view expected;
    };
    const std::string english = "<l a=\"enEN\" b=\"English\">\n<t a=\"hello\" b=\"Hello\"/>\n";
    // The faults cover stray content at both levels, missing attributes and repeated keys. The
    // last row is the control: with nothing broken, all three languages load, so the surrounding
    // document cannot be what stops the other cases.
    const Case cases[] = {
        {"comment between languages",
         "<!-- note -->\n",
         {"krKR"},
         "line 4, column 1: a comment inside <root>, where only language elements may stand"},
        {"processing instruction between languages",
         "<?tool run?>\n",
         {"krKR"},
         "line 4, column 1: a processing instruction inside <root>"},
        {"text between languages",
         "stray words\n",
         {"krKR"},
         "line 4, column 1: text content inside <root>"},
        {"comment between texts",
         english + "<!-- note -->\n</l>\n",
         {"krKR"},
         "line 6, column 1: a comment inside <l>, where only text elements may stand"},
        {"text inside a language",
         english + "words\n</l>\n",
         {"krKR"},
         "line 6, column 1: text content inside <l>"},
        {"CDATA inside a language",
         english + "<![CDATA[x]]>\n</l>\n",
         {"krKR"},
         "a CDATA section inside <l>"},
        {"language with one attribute",
         "<l a=\"enEN\">\n<t a=\"hello\" b=\"Hello\"/>\n</l>\n",
         {"krKR"},
         "line 4, column 1: language element <l> has 1 attribute; it needs two: the language key "
         "and its label"},
        {"language with no attribute",
         "<l>\n</l>\n",
         {"krKR"},
         "language element <l> has 0 attributes"},
        {"text with one attribute",
         english + "<t a=\"bye\"/>\n</l>\n",
         {"krKR"},
         "line 6, column 1: text element <t> has 1 attribute; it needs two: the text key and the "
         "text"},
        {"duplicate text key",
         english + "<t a=\"hello\" b=\"Hello again\"/>\n</l>\n",
         {"krKR"},
         "line 6, column 1: text key \"hello\" appears twice in language \"enEN\""},
        {"duplicate language key",
         "<l a=\"krKR\" b=\"again\">\n</l>\n",
         {"krKR"},
         "line 4, column 1: language key \"krKR\" appears twice"},
        {"no fault", english + "</l>\n", {"krKR", "enEN", "jaJP"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(table.load("earlier", kEarlierScene).ok());
        std::string xml =
            "<root>\n<l a=\"krKR\" b=\"한국어\"><t a=\"hello\" b=\"안녕\"/></l>\n"
            "\n" +
            c.broken +
            "<l a=\"jaJP\" b=\"日本語\"><t a=\"hello\" b=\"こんにちは\"/></l>\n</root>\n";

        LoadReport report = table.load("localizationMainXML", xml);

        EXPECT_EQ(table.languageKeys(), c.kept);
        // A load that stops halfway still moves the current language to the first one it
        // completed, here from enEN of the earlier scene to krKR.
        EXPECT_EQ(table.current()->LocalizationKey(), "krKR");
        EXPECT_EQ(table.translation("hello"), "안녕");
        if (c.expected.empty()) {
            EXPECT_TRUE(report.ok());
            // Skips the checks below, which read problems[0] and would find nothing there in the
            // control case.
            continue;
        }
        ASSERT_EQ(report.problems.size(), 1u);
        const std::string& line = report.problems[0];
        EXPECT_EQ(line.rfind("localizationMainXML: line ", 0), 0u) << line;
        EXPECT_NE(line.find(c.expected), std::string::npos) << line;
        EXPECT_NE(line.find("load stopped, languages kept: krKR"), std::string::npos) << line;
        // The Japanese language is valid, but it stands after the fault and so must not have been
        // read.
        EXPECT_THROW(table.selectLanguage("jaJP"), TranslationError);
    }
}

TEST_F(LocalizationTableTest, BrokenFirstLanguageKeepsTheEarlierCurrentLanguage) {
    ASSERT_TRUE(table.load("earlier", kEarlierScene).ok());

    // The repeated "hello" breaks the first language before it is complete. Nothing stands before
    // it to keep, and the valid English after it is not read.
    LoadReport report = table.load("res", R"(<r>
      <l a="krKR" b="한국어"><t a="hello" b="안녕"/><t a="hello" b="또 안녕"/></l>
      <l a="enEN" b="English"><t a="hello" b="Hello"/></l>
    </r>)");

    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].find("load stopped, no language loaded"), std::string::npos)
        << report.problems[0];
    EXPECT_TRUE(table.languageKeys().empty());
    ASSERT_NE(table.current(), nullptr);
    EXPECT_EQ(table.current()->LocalizationKey(), "enEN");
    // The rejected document also has an enEN, whose text is "Hello". Getting "old" proves that the
    // current language is the one from the earlier scene and not a namesake from this load.
    EXPECT_EQ(table.translation("hello"), "old");
    // The earlier scene's languages are gone from the tables, so they cannot be selected again.
    EXPECT_THROW(table.selectLanguage("enEN"), TranslationError);
}

TEST_F(LocalizationTableTest, MissingKeysListsWhatEachLanguageLacks) {
    table.load("res", kTwoLanguages);
    const std::string_view required[] = {"hello", "onlyEnglish", "absent"};

    // The check covers each loaded language and not just the current one. krKR lacks "onlyEnglish"
    // and "absent", enEN lacks only "absent", and "hello" is in both, which leaves three pairs.
    auto missing = table.missingKeys(required);

    using Pair = std::pair<std::string, std::string>;
    // The comparison fixes the order too: languages as in the document, and within each language
    // the keys in the order they were required.
    EXPECT_EQ(missing,
              (std::vector<Pair>{{"krKR", "onlyEnglish"}, {"krKR", "absent"}, {"enEN", "absent"}}));
}

TEST(PickLanguage, EnglishExactlyForTheStoredValueEnEN) {
    struct Case {
        std::string_view stored;
        bool english;
    };
    // Only the exact value counts as English. An empty setting, other case, surrounding spaces and
    // longer or shorter strings all lead to Korean.
    const Case cases[] = {
        {"enEN", true},   {"krKR", false},  {"", false},   {"ENEN", false},  {"enen", false},
        {"enEN ", false}, {" enEN", false}, {"en", false}, {"enENx", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored));
        EXPECT_EQ(isEnglish(c.stored), c.english);
        // The English text is the second argument and the Korean one the third; both are plain
        // strings, so the compiler would not notice a swap.
        EXPECT_EQ(pickLanguage(c.stored, "( QUEST READY! )", "( 퀘스트 준비완료! )"),
                  c.english ? "( QUEST READY! )" : "( 퀘스트 준비완료! )");
    }
}

TEST(TextResourceForScene, NamesTheResourceOfEachSceneIndex) {
    EXPECT_EQ(textResourceForScene(0), "localizationIntroXML");
    EXPECT_EQ(textResourceForScene(1), "localizationMainXML");
    EXPECT_EQ(textResourceForScene(2), "localizationTutorialXML");
    // The values just outside the range on either side, -1 and 3, give no name instead of falling
    // back to a scene.
    EXPECT_EQ(textResourceForScene(-1), std::nullopt);
    EXPECT_EQ(textResourceForScene(3), std::nullopt);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A converted resource that is damaged (cut short, edited by hand) loads nothing and says so,
// naming the resource, rather than half a language.
TEST(ConvertedTextResource, ABrokenConversionLoadsNothingAndSaysWhy) {
    struct Case {
        const char* text;
        const char* says;
    };
    // Input that is cut short or not JSON at all gets the same message as a document whose
    // "languages" is missing or not an array. The second row lacks its final bracket and brace. In
    // the last row the first language is valid and only the second repeats its key.
    const Case cases[] = {
        {"", "no list of languages"},
        {R"({"languages":[{"key":"enEN","label":"English","texts":{"a":"A"}})",
         "no list of languages"},
        {R"({"languages":{}})", "no list of languages"},
        {R"({"languages":[]})", "no language"},
        {R"({"languages":[{"key":"enEN","texts":{}}]})", "without its key, label and texts"},
        {R"({"languages":[{"key":"enEN","label":"English","texts":{"a":1}}]})",
         "\"a\" is not a string"},
        {R"({"languages":[{"key":"enEN","label":"E","texts":{}},{"key":"enEN","label":"E","texts":{}}]})",
         "\"enEN\" appears twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A table of its own for each case, so no languages from an earlier one can hide or cause
        // a result.
        LocalizationTable table;
        const LoadReport report = table.loadConverted("localizationMainXML", c.text);
        ASSERT_EQ(report.problems.size(), 1u);
        EXPECT_NE(report.problems.front().find("localizationMainXML: "), std::string::npos);
        EXPECT_NE(report.problems.front().find(c.says), std::string::npos)
            << report.problems.front();
        // Here the converted form is stricter than the XML loader: a repeated language key
        // discards the valid language before it as well, where XML would keep it.
        EXPECT_TRUE(table.languageKeys().empty());
    }
}

}  // namespace
}  // namespace game
