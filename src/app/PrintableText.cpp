/*
 * Copies text byte by byte and writes control bytes as \x with two hex digits, so a tab becomes
 * \x09, while UTF-8 bytes from 0x80 up pass unchanged.
 */
#include "app/PrintableText.h"

namespace app {

std::string printableText(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            result += "\\x";
            result += kHex[byte >> 4];
            result += kHex[byte & 0xf];
        } else {
            result += c;
        }
    }
    return result;
}

}  // namespace app
