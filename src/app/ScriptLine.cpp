/*
 * Splits a script line in one pass over its characters, with two flags as state: quoted, while
 * between double quotes, and inWord, while a word is open. Quotes join the text around them, so
 * ab"c d"e is the single word abc de.
 */
#include "app/ScriptLine.h"

namespace app {

ScriptLine ScriptLine::parse(std::string_view line) {
    ScriptLine result;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < line.size()) {
                // Escapes within quotes: \" \\ \n \r; a backslash before anything else stays.
                const char next = line[i + 1];
                if (next == '"' || next == '\\') {
                    word += next;
                    ++i;
                } else if (next == 'n' || next == 'r') {
                    word += next == 'n' ? '\n' : '\r';
                    ++i;
                } else {
                    word += c;
                }
            } else {
                word += c;
            }
            continue;
        }
        if (c == '#') {
            // A comment needs no space before it: a#b gives the word a.
            break;
        }
        if (c == '"') {
            quoted = true;
            // Opening a quote already counts as a word, so "" yields an empty word instead of
            // nothing.
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) {
                result.words.push_back(std::move(word));
                word.clear();
                inWord = false;
            }
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) {
        result.error = "unclosed quote";
        return result;
    }
    if (inWord) {
        result.words.push_back(std::move(word));
    }
    return result;
}

}  // namespace app
