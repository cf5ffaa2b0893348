/*
 * Reads, writes and cuts UTF-8 text one character at a time. The splitting, trimming and checking
 * functions step through the text with readUtf8, so they agree on where each character begins. A
 * broken byte counts as one character of length 1, which keeps those loops moving on whatever the
 * input. Only the repair in withValidUtf8 takes larger steps over bad input, using illFormedPart
 * to cover a whole damaged sequence with one replacement.
 */
#include "engine/core/Utf8.h"

namespace engine {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The bytes from `at` that begin a well-formed character without finishing it (at least 1): the
// part that one U+FFFD stands for. The second byte's range depends on the lead byte, so an
// overlong form, a surrogate or a code point past U+10FFFF breaks off right after the lead.
size_t illFormedPart(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 could only begin overlong forms of values below 0x80, and leads from 0xF5 up
    // would pass U+10FFFF, so they end in the one-byte case with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 A0 80 is U+0800, the first value that needs three bytes; ED 9F BF is U+D7FF, the last
        // before the surrogates.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 1;
    }
    size_t part = 1;
    // Running out of text ends the part as a wrong byte does: E2 82 at the end of the text gives
    // 2.
    for (size_t k = 1; k < length && at + k < text.size(); ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        const bool fits = k == 1 ? next >= low && next <= high : isContinuation(next);
        if (!fits) {
            break;
        }
        part = k + 1;
    }
    return part;
}

}  // namespace

Utf8Character readUtf8(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const Utf8Character broken{1, lead, false};
    size_t length = 0;
    char32_t point = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        return {1, lead, true};
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, point = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, point = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, point = lead & 0x07, smallest = 0x10000;
    } else {
        return broken;
    }
    // Since `at` is below text.size(), the subtraction cannot wrap; past this check the loop can
    // index without testing bounds.
    if (text.size() - at < length) {
        return broken;
    }
    for (size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[at + k]);
        if (!isContinuation(byte)) {
            return broken;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        point = (point << 6) | (byte & 0x3F);
    }
    // The lead test lets C0 80 through, but it decodes to 0, below the 0x80 a two-byte form must
    // reach.
    const bool overlong = point < smallest;
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    if (overlong || surrogate || point > 0x10FFFF) {
        return broken;
    }
    return {length, point, true};
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+00E9 becomes C3 A9: the top bits 0x03 go into the lead, the low six bits 0x29 into the
        // continuation byte.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::vector<std::string_view> splitUtf8(std::string_view text) {
    std::vector<std::string_view> characters;
    for (size_t at = 0; at < text.size();) {
        const size_t length = readUtf8(text, at).length;
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

std::string_view firstUtf8Characters(std::string_view text, size_t count) {
    size_t at = 0;
    for (size_t read = 0; read < count && at < text.size(); ++read) {
        at += readUtf8(text, at).length;
    }
    return text.substr(0, at);
}

std::string_view withoutLastUtf8Character(std::string_view text) {
    size_t last = 0;
    // Scans from the front so that the cut falls on a boundary readUtf8 would give; a broken last
    // byte is dropped alone.
    for (size_t at = 0; at < text.size(); at += readUtf8(text, at).length) {
        last = at;
    }
    return text.substr(0, last);
}

bool isValidUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const Utf8Character character = readUtf8(text, at);
        if (!character.wellFormed) {
            return false;
        }
        at += character.length;
    }
    return true;
}

std::string withValidUtf8(std::string_view text) {
    if (isValidUtf8(text)) {
        return std::string(text);
    }
    std::string result;
    result.reserve(text.size() + 8);
    for (size_t at = 0; at < text.size();) {
        const Utf8Character character = readUtf8(text, at);
        if (character.wellFormed) {
            result.append(text.substr(at, character.length));
            at += character.length;
        } else {
            result += "\xEF\xBF\xBD";  // U+FFFD
            // Stepping by character.length, which is 1 here, would turn a cut-off E2 82 into two
            // replacements instead of one. The part stops before any byte that does not fit, so a
            // good character right after it is kept.
            at += illFormedPart(text, at);
        }
    }
    return result;
}

}  // namespace engine
