/*
 * Reads the XML text of a text resource into the language tables and refuses much that pugixml
 * alone would accept. A load passes through fixed stages: character check, parse, document check,
 * then reading the languages one by one. A fault in the first three loads nothing, while one in
 * the last keeps the languages already completed. Faults travel as byte offsets into the original
 * text and become a line and column only when the problem line is written.
 */
#include "game/title/LocalizationTable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <pugixml.hpp>

#include "engine/core/Utf8.h"

namespace game {

namespace {

// A fault in the resource text: where it is (byte offset, or -1 when unknown) and what it is.
struct Fault {
    std::ptrdiff_t offset;
    std::string what;
};

std::string describePosition(std::string_view text, std::ptrdiff_t offset) {
    if (offset < 0) {
        return "unknown position";
    }
    // An offset past the end is reported as the end of the text.
    std::size_t end = std::min(static_cast<std::size_t>(offset), text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    // Stepping by whole UTF-8 characters makes a Korean syllable one column instead of three. The
    // text before the offset is well-formed here, because the character check runs first and
    // reports the first bad byte.
    for (std::size_t i = 0; i < end; i += engine::readUtf8(text, i).length) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Digits come out lowest first, so each is put in front. 0x1F gives "F", then "1F", and padding to
// four digits makes it "U+001F". The do-while yields one digit even for zero.
std::string hexCodePoint(std::uint32_t codePoint) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    do {
        hex.insert(hex.begin(), kDigits[codePoint & 0xF]);
        codePoint >>= 4;
    } while (codePoint != 0);
    while (hex.size() < 4) {
        hex.insert(hex.begin(), '0');
    }
    return "U+" + hex;
}

// The characters XML 1.0 allows: of the control characters below 0x20 only tab, line feed and
// carriage return, and neither surrogates nor U+FFFE and U+FFFF. It judges both raw characters and
// numeric references, so "&#0;" is refused as well.
bool isXmlChar(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The whole text must be UTF-8 made of characters that XML allows.
std::optional<Fault> findCharacterFault(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const engine::Utf8Character character = engine::readUtf8(text, i);
        if (!character.wellFormed) {
            return Fault{static_cast<std::ptrdiff_t>(i), "bytes that are not UTF-8 text"};
        }
        if (!isXmlChar(character.codePoint)) {
            return Fault{
                static_cast<std::ptrdiff_t>(i),
                "character " + hexCodePoint(character.codePoint) + " is not allowed in XML"};
        }
        // Moves on by the whole character, so `i` stands at the start of a character each time and
        // is the exact offset of a fault.
        i += character.length;
    }
    return std::nullopt;
}

// Replaces the entity and character references of a raw value (the document is parsed without
// reference expansion, so that every reference can be checked). Returns the fault, if any.
std::optional<std::string> decodeReferences(std::string_view raw, bool attributeValue,
                                            std::string& out) {
    // The buffer is emptied first, so callers can reuse one. After a fault it holds only the part
    // decoded so far.
    out.clear();
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        // pugixml takes a raw '<' inside quotes, but XML forbids it. In text content the parser
        // has already treated '<' as the start of markup, so only attributes need the test.
        if (c == '<' && attributeValue) {
            return "'<' inside an attribute value (write &lt;)";
        }
        if (c != '&') {
            out += c;
            continue;
        }
        // The name is what stands between '&' and the next ';'. With no semicolon it stays empty
        // and counts as a bare '&', as does "&;". In "a & b;" the name would be " b", and the
        // blank in it gives the same result.
        std::size_t semicolon = raw.find(';', i + 1);
        std::string_view name = semicolon == std::string_view::npos
                                    ? std::string_view{}
                                    : raw.substr(i + 1, semicolon - i - 1);
        if (name.empty() || name.find_first_of(" \t\r\n&<\"'") != std::string_view::npos) {
            return "a bare '&' (write &amp;)";
        }
        if (name == "lt") {
            out += '<';
        } else if (name == "gt") {
            out += '>';
        } else if (name == "amp") {
            out += '&';
        } else if (name == "apos") {
            out += '\'';
        } else if (name == "quot") {
            out += '"';
        } else if (name[0] == '#') {
            // Only a lowercase x marks hexadecimal. In "&#X41;" the X is read as a decimal digit,
            // fails, and the reference is refused.
            bool hex = name.size() > 1 && name[1] == 'x';
            std::string_view digits = name.substr(hex ? 2 : 1);
            std::uint32_t value = 0;
            bool valid = !digits.empty();
            for (char d : digits) {
                int digit = -1;
                if (d >= '0' && d <= '9') {
                    digit = d - '0';
                } else if (hex && d >= 'a' && d <= 'f') {
                    digit = d - 'a' + 10;
                } else if (hex && d >= 'A' && d <= 'F') {
                    digit = d - 'A' + 10;
                }
                // Testing the bound before multiplying keeps the value from overflowing: at most
                // 0x10FFFF goes in, and 0x10FFFF * 16 + 15 fits in 32 bits. A value that passes
                // the limit on its last digit, as in "&#x110000;", leaves the loop as valid and is
                // caught by isXmlChar.
                if (digit < 0 || value > 0x10FFFF) {
                    valid = false;
                    break;
                }
                value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
            }
            if (!valid || !isXmlChar(value)) {
                return "character reference &" + std::string(name) + "; is not a valid character";
            }
            engine::appendUtf8(out, value);
        } else {
            return "unknown entity &" + std::string(name) + ";";
        }
        // The loop's own increment then steps past the semicolon. Decoded characters are not
        // scanned again, so "&amp;lt;" becomes the text "&lt;" and not '<'.
        i = semicolon;
    }
    return std::nullopt;
}

// Where a node starts in the text: the '<' that opens it, or the first visible character of
// text content. The reader gives the offset of a node's name or value, after its opening mark.
std::ptrdiff_t nodeOffset(const pugi::xml_node& node, std::string_view text) {
    std::ptrdiff_t offset = node.offset_debug();
    if (offset < 0 || static_cast<std::size_t>(offset) > text.size()) {
        return -1;
    }
    auto at = static_cast<std::size_t>(offset);
    // Text content may begin with blanks, so the search goes forward to the first visible
    // character. For the other kinds it goes back from the name or value: in "  <a/>" the name is
    // at 3 and the result is 2.
    std::size_t start = node.type() == pugi::node_pcdata ? text.find_first_not_of(" \t\r\n", at)
                                                         : text.rfind('<', at);
    return start == std::string_view::npos ? offset : static_cast<std::ptrdiff_t>(start);
}

const char* describeNodeKind(pugi::xml_node_type type) {
    switch (type) {
        case pugi::node_comment:
            return "a comment";
        case pugi::node_pi:
            return "a processing instruction";
        case pugi::node_pcdata:
            return "text content";
        case pugi::node_cdata:
            return "a CDATA section";
        case pugi::node_declaration:
            return "an XML declaration";
        case pugi::node_doctype:
            return "a document type declaration";
        default:
            return "a node that is not an element";
    }
}

// Checks what the lenient reader lets through but XML forbids: exactly one root element, nothing
// but comments, processing instructions and the prolog outside it, unique attribute names and
// valid references everywhere.
class WellFormednessCheck : public pugi::xml_tree_walker {
public:
    explicit WellFormednessCheck(std::string_view text) : text_(text) {}

    // Still empty after the traversal when the tree passed the check.
    std::optional<Fault> fault;

    // Returning false ends the traversal, so the fault kept is the first one met in document
    // order.
    bool for_each(pugi::xml_node& node) override {
        if (node.type() == pugi::node_element) {
            for (pugi::xml_attribute attribute : node.attributes()) {
                // Comparing each attribute only with those after it covers every pair once.
                for (pugi::xml_attribute other = attribute.next_attribute(); other;
                     other = other.next_attribute()) {
                    if (std::string_view(attribute.name()) == other.name()) {
                        return fail(node, "attribute '" + std::string(other.name()) +
                                              "' appears twice in <" + node.name() + ">");
                    }
                }
                // Only the verdict counts here; the decoded text goes to the scratch buffer and is
                // dropped. Because every attribute passes this point, attributeText can later
                // ignore the result of decoding.
                if (auto problem = decodeReferences(attribute.value(), true, scratch_)) {
                    return fail(node, "in attribute '" + std::string(attribute.name()) + "' of <" +
                                          node.name() + ">: " + *problem);
                }
            }
        } else if (node.type() == pugi::node_pcdata) {
            if (auto problem = decodeReferences(node.value(), false, scratch_)) {
                return fail(node, "in text content: " + *problem);
            }
        }
        return true;
    }

private:
    bool fail(const pugi::xml_node& node, std::string what) {
        fault = Fault{nodeOffset(node, text_), std::move(what)};
        return false;
    }

    std::string_view text_;
    std::string scratch_;
};

// Top-level structure is checked first and the inside of the tree afterwards, so a second root is
// reported even if a bad reference stands earlier in the text.
std::optional<Fault> findDocumentFault(pugi::xml_document& document, std::string_view text) {
    bool seenRoot = false;
    bool first = true;
    for (pugi::xml_node node : document.children()) {
        switch (node.type()) {
            case pugi::node_element:
                if (seenRoot) {
                    return Fault{nodeOffset(node, text),
                                 "a second root element <" + std::string(node.name()) + ">"};
                }
                seenRoot = true;
                break;
            case pugi::node_declaration: {
                // "<?xml" must open the document; only a byte order mark may come before it.
                std::ptrdiff_t start = nodeOffset(node, text);
                // Blanks before the declaration create no node, so `first` alone would let
                // "\n<?xml ...?>" through. The offset shows it: 1 instead of 0, or 3 after a byte
                // order mark.
                bool atStart = start == 0 || (start == 3 && text.starts_with("\xEF\xBB\xBF"));
                if (!first || !atStart) {
                    return Fault{start, "an XML declaration that is not at the very start"};
                }
                break;
            }
            case pugi::node_doctype:
                if (seenRoot) {
                    return Fault{nodeOffset(node, text),
                                 "a document type declaration after the root element"};
                }
                break;
            case pugi::node_pcdata:
            case pugi::node_cdata:
                return Fault{nodeOffset(node, text), std::string(describeNodeKind(node.type())) +
                                                         " outside the root element"};
            default:
                break;
        }
        first = false;
    }
    // There is nothing to point at, so the offset is -1 and the problem line leaves the position
    // out.
    if (!seenRoot) {
        return Fault{-1, "no root element"};
    }
    WellFormednessCheck check(text);
    document.traverse(check);
    return check.fault;
}

// A language element or a text element must be an element with at least two attributes.
std::optional<Fault> checkEntry(const pugi::xml_node& node, const pugi::xml_node& parent,
                                bool isLanguage, std::string_view text) {
    // The word is used in the messages only; both kinds of entry follow the same rule.
    const char* entry = isLanguage ? "language" : "text";
    // This refuses comments too: they are legal XML, but a language list or text list may hold
    // nothing except elements.
    if (node.type() != pugi::node_element) {
        return Fault{nodeOffset(node, text), std::string(describeNodeKind(node.type())) +
                                                 " inside <" + parent.name() + ">, where only " +
                                                 entry + " elements may stand"};
    }
    std::size_t count = 0;
    // Counting stops at two, which is all an entry needs. Attributes are taken by position, so
    // their names don't matter and a third one is ignored.
    for (auto it = node.attributes_begin(); it != node.attributes_end() && count < 2; ++it) {
        ++count;
    }
    if (count < 2) {
        const char* needs =
            isLanguage ? "the language key and its label" : "the text key and the text";
        return Fault{nodeOffset(node, text), std::string(entry) + " element <" + node.name() +
                                                 "> has " + std::to_string(count) +
                                                 (count == 1 ? " attribute" : " attributes") +
                                                 "; it needs two: " + needs};
    }
    return std::nullopt;
}

// Attribute values were checked as a whole before; decoding them again cannot fail.
std::string attributeText(const pugi::xml_attribute& attribute) {
    std::string out;
    decodeReferences(attribute.value(), true, out);
    return out;
}

}  // namespace

LoadReport LocalizationTable::load(std::string_view resourceName, std::string_view xmlText) {
    // Emptied before any check, so a refused resource leaves no languages of the previous one
    // behind.
    clearTables();
    const std::string name(resourceName);
    auto notWellFormed = [&](const Fault& fault) {
        std::string where =
            fault.offset < 0 ? std::string() : " at " + describePosition(xmlText, fault.offset);
        return LoadReport{
            {name + ": not well-formed XML" + where + ": " + fault.what + "; nothing loaded"}};
    };

    // The parser runs in fragment mode and accepts blank input, which would then be reported as
    // having no root element. This gives the plainer message.
    if (xmlText.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return notWellFormed(Fault{-1, "the document is empty"});
    }
    // Must come before the parse: pugixml does not verify UTF-8, and the positions worked out
    // later rely on well-formed characters.
    if (auto fault = findCharacterFault(xmlText)) {
        return notWellFormed(*fault);
    }
    // Entity expansion is left out so that references reach decodeReferences untouched. Comments,
    // declarations and the like are kept as nodes because the checks have to see them, and
    // fragment mode leaves root faults to findDocumentFault. A raw line break in an attribute
    // turns into a space, but "&#10;" is decoded later and stays a line break.
    constexpr unsigned kParseOptions =
        pugi::parse_minimal | pugi::parse_fragment | pugi::parse_eol | pugi::parse_wconv_attribute |
        pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration | pugi::parse_doctype |
        pugi::parse_cdata;
    pugi::xml_document document;
    pugi::xml_parse_result parsed =
        document.load_buffer(xmlText.data(), xmlText.size(), kParseOptions, pugi::encoding_utf8);
    if (!parsed) {
        std::string what = parsed.description();
        // The description is placed in the middle of the problem line, so its capital letter is
        // lowered.
        if (!what.empty()) {
            what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
        }
        return notWellFormed(Fault{parsed.offset, std::move(what)});
    }
    if (auto fault = findDocumentFault(document, xmlText)) {
        return notWellFormed(*fault);
    }

    // For faults after the document check. Languages finished earlier remain usable, and the line
    // names them in document order, as in "languages kept: enEN, krKR".
    auto stopped = [&](const Fault& fault) {
        std::string kept;
        for (const std::string& key : languageOrder_) {
            kept += (kept.empty() ? "" : ", ") + key;
        }
        return LoadReport{{name + ": " + describePosition(xmlText, fault.offset) + ": " +
                           fault.what + "; load stopped, " +
                           (kept.empty() ? "no language loaded" : "languages kept: " + kept)}};
    };

    pugi::xml_node root = document.document_element();
    bool firstLanguage = true;
    for (pugi::xml_node element : root.children()) {
        if (auto fault = checkEntry(element, root, true, xmlText)) {
            return stopped(*fault);
        }
        std::string languageKey = attributeText(element.first_attribute());
        std::string label = attributeText(element.first_attribute().next_attribute());

        // Texts collect in a local map and reach the table only when the whole language was read.
        // A fault in its last entry therefore drops the entire language, not just that entry.
        Language::Strings texts;
        for (pugi::xml_node entry : element.children()) {
            if (auto fault = checkEntry(entry, element, false, xmlText)) {
                return stopped(*fault);
            }
            std::string key = attributeText(entry.first_attribute());
            std::string text = attributeText(entry.first_attribute().next_attribute());
            // Without this test, emplace would silently keep the first text and ignore the second.
            if (texts.contains(key)) {
                return stopped(Fault{
                    nodeOffset(entry, xmlText),
                    "text key \"" + key + "\" appears twice in language \"" + languageKey + "\""});
            }
            texts.emplace(std::move(key), std::move(text));
        }

        // Tested after the texts were read, so a fault inside the repeated language is reported
        // before the repetition itself.
        if (languages_.contains(languageKey)) {
            return stopped(Fault{nodeOffset(element, xmlText),
                                 "language key \"" + languageKey + "\" appears twice"});
        }
        auto language = std::make_shared<const Language>(languageKey, std::move(texts));
        languages_.emplace(languageKey, language);
        languageList_.emplace(languageKey, std::move(label));
        // The key is moved only here, after the three uses that copy it.
        languageOrder_.push_back(std::move(languageKey));
        // Current as soon as it is complete, so a fault in a later language still leaves the first
        // one selected. Until this point lookups go to the language of the previous load.
        if (firstLanguage) {
            current_ = std::move(language);
            firstLanguage = false;
        }
    }
    // Reached by a well-formed document with an empty root, which counts as a problem although no
    // fault stopped the load.
    if (languageOrder_.empty()) {
        return LoadReport{
            {name + ": the root element <" + root.name() + "> holds no language element"}};
    }
    return {};
}

// This function and the next are also defined in TextResourceConverted.cpp, so a program can link
// only one of the two files. That choice decides which form of resource it reads.
std::string_view textResourceSuffix() {
    return ".xml";
}

LoadReport loadTextResource(LocalizationTable& table, std::string_view resourceName,
                            std::string_view text) {
    return table.load(resourceName, text);
}

}  // namespace game
