/*
 * Reads typed values from the engine's settings store and mends entries that hold the wrong type
 * or a value outside the allowed ones. The readers share one path: ask the store for the key's
 * type, return the default and write nothing when there is no entry, return the stored value when
 * it passes, and otherwise pass the key to replaceBadValue. That helper warns on stderr and writes
 * the replacement, so a repaired entry passes quietly at the next read. A separate filter at the
 * end strips control characters from UTF-8 text.
 */
#include "game/state/Settings.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/core/Utf8.h"

namespace game {

namespace {

using engine::StoreType;

// How the value under `key` looks, for the warning: `the float 1e+30`, `the string "fast"`.
std::string describeStored(engine::SettingsStore& store, std::string_view key, StoreType type) {
    std::ostringstream text;
    text << "the " << engine::storeTypeName(type) << ' ';
    switch (type) {
        case StoreType::Int:
            text << store.getInt(key);
            break;
        case StoreType::Float:
            text << store.getFloat(key);
            break;
        case StoreType::String:
            // A stored string may hold bytes that are not valid UTF-8, so it is converted before
            // it goes into the message.
            text << '"' << engine::withValidUtf8(store.getString(key)) << '"';
            break;
    }
    return text.str();
}

// Tells the player on stderr that `key` held something it may not, and puts `fallback` in its
// place with `repair`.
template <typename Repair>
void replaceBadValue(std::string_view key, StoreType type, std::string_view expected,
                     std::string_view used, Repair repair) {
    engine::SettingsStore& store = settings();
    // The line is built before the repair runs, because describeStored reads the old value that
    // the repair overwrites.
    std::string line = "settings: \"" + engine::withValidUtf8(key) + "\" holds " +
                       describeStored(store, key, type) + ", not " + std::string(expected) +
                       "; using " + std::string(used) + " instead";
    // A runtime_error from the write is added to the warning, and the reader still returns its
    // replacement value. Other exception types leave this function before the warning is printed.
    try {
        repair(store);
    } catch (const std::runtime_error& error) {
        line += " (could not store it: " + std::string(error.what()) + ")";
    }
    std::cerr << line << '\n';
}

// Default stream formatting keeps six significant digits and drops trailing zeros: 0.25 gives
// "0.25", and 2147483647 gives "2.14748e+09".
std::string numberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string rangeText(std::string_view what, double low, double high) {
    return std::string(what) + " from " + numberText(low) + " to " + numberText(high);
}

}  // namespace

int storedInt(std::string_view key, int fallback, int low, int high) {
    engine::SettingsStore& store = settings();
    const std::optional<StoreType> type = store.typeOf(key);
    if (!type) {
        return fallback;
    }
    // No conversion between types takes place: a stored float 3.0 goes to the repair just as an
    // out-of-range int does.
    if (*type == StoreType::Int) {
        const int value = store.getInt(key);
        if (value >= low && value <= high) {
            return value;
        }
    }
    replaceBadValue(key, *type, rangeText("an int", low, high), numberText(fallback),
                    [&](engine::SettingsStore& s) { s.setInt(key, fallback); });
    return fallback;
}

float storedFloat(std::string_view key, float fallback, float low, float high) {
    engine::SettingsStore& store = settings();
    const std::optional<StoreType> type = store.typeOf(key);
    if (!type) {
        return fallback;
    }
    if (*type == StoreType::Float) {
        const float value = store.getFloat(key);
        // NaN would fail the comparisons anyway; the finite test also keeps infinity out when a
        // caller passes an infinite bound.
        if (std::isfinite(value) && value >= low && value <= high) {
            return value;
        }
    }
    replaceBadValue(key, *type, rangeText("a float", low, high), numberText(fallback),
                    [&](engine::SettingsStore& s) { s.setFloat(key, fallback); });
    return fallback;
}

float storedFloatOf(std::string_view key, float fallback, std::initializer_list<float> allowed) {
    engine::SettingsStore& store = settings();
    const std::optional<StoreType> type = store.typeOf(key);
    if (!type) {
        return fallback;
    }
    if (*type == StoreType::Float) {
        const float value = store.getFloat(key);
        // The match is exact, with no tolerance: with 1 and 2 allowed, 1.5 is replaced. NaN equals
        // nothing, so it is replaced too.
        if (std::find(allowed.begin(), allowed.end(), value) != allowed.end()) {
            return value;
        }
    }
    std::string expected = "a float of";
    for (const float value : allowed) {
        // The first value gets a space and later ones " or ", so 1 and 2 read "a float of 1 or 2".
        expected += (value == *allowed.begin() ? " " : " or ") + numberText(value);
    }
    replaceBadValue(key, *type, expected, numberText(fallback),
                    [&](engine::SettingsStore& s) { s.setFloat(key, fallback); });
    return fallback;
}

float storedDamageRecord(std::string_view key) {
    engine::SettingsStore& store = settings();
    const std::optional<StoreType> type = store.typeOf(key);
    if (!type) {
        return 0.0f;
    }
    if (*type == StoreType::Int && store.getInt(key) == 0) {
        return 0.0f;
    }
    if (*type == StoreType::Float) {
        const float value = store.getFloat(key);
        if (std::isfinite(value) && value >= 0.0f) {
            return value;
        }
    }
    // The repair writes an int, not a float; the integer 0 test above accepts it at the next read.
    replaceBadValue(key, *type, "a finite float from 0 up", "0",
                    [&](engine::SettingsStore& s) { s.setInt(key, 0); });
    return 0.0f;
}

float storedVolume(std::string_view key) {
    constexpr float kFallback = 1.0f;
    constexpr float kLowest = 0.0f;
    constexpr float kHighest = 2.0f;
    constexpr float kStepsPerUnit = 4.0f;  // steps of 0.25
    engine::SettingsStore& store = settings();
    const std::optional<StoreType> type = store.typeOf(key);
    if (!type) {
        return kFallback;
    }
    float used = kFallback;
    if (*type == StoreType::Float) {
        const float value = store.getFloat(key);
        // NaN has to be caught before the rounding: it would pass through clamp and round
        // unchanged and be stored again.
        if (std::isnan(value)) {
            used = kFallback;
        } else {
            // Scaling by 4 turns quarter steps into whole numbers: 0.3 becomes 1.2, rounds to 1
            // and gives 0.25, while 5 is first clamped to 2. A float holds quarters exactly, so a
            // mended value compares equal at the next read.
            used = std::round(std::clamp(value, kLowest, kHighest) * kStepsPerUnit) / kStepsPerUnit;
            if (used == value) {
                return value;
            }
        }
    }
    replaceBadValue(key, *type, "a float from 0 to 2 in steps of 0.25", numberText(used),
                    [&](engine::SettingsStore& s) { s.setFloat(key, used); });
    return used;
}

std::string storedString(std::string_view key, std::string_view fallback) {
    engine::SettingsStore& store = settings();
    const std::optional<StoreType> type = store.typeOf(key);
    if (!type) {
        return std::string(fallback);
    }
    // Any string passes, even an empty one; only an entry of another type is replaced.
    if (*type == StoreType::String) {
        return store.getString(key);
    }
    replaceBadValue(key, *type, "a string", "\"" + std::string(fallback) + "\"",
                    [&](engine::SettingsStore& s) { s.setString(key, fallback); });
    return std::string(fallback);
}

}  // namespace game

namespace game {

std::string withoutControlCharacters(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed. Without the cast, bytes from 0x80 up could turn negative, pass
        // the test below 0x20 and be dropped, which would destroy Korean text.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            continue;
        }
        // U+0080 to U+009F are the two bytes C2 80 to C2 9F.
        if (byte == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                // Skips the second byte along with the lead byte; left alone, it would be invalid
                // UTF-8. C2 85 vanishes as a pair, while C2 A9 is kept, one byte per pass.
                ++i;
                continue;
            }
        }
        kept.push_back(text[i]);
    }
    return kept;
}

}  // namespace game
