#pragma once

#include <climits>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"

namespace game {

/// The settings store of the running game (difficulty, records, volumes, language, ...).
inline engine::SettingsStore& settings() {
    return engine::Engine::current().store();
}

// Every read of the store goes through these readers. Each names the type and the values its key
// may hold. A missing key reads as `fallback` and is not written. A value of another type or
// outside the range (NaN and infinity are outside every float range) is replaced in the store by
// `fallback`, one warning naming the key goes to stderr, and `fallback` is used; the other keys
// are left as they are. If even that repair cannot be written, the warning says so and the
// fallback is used all the same.

/// An integer from `low` to `high`.
int storedInt(std::string_view key, int fallback, int low = INT_MIN, int high = INT_MAX);

/// A count that only grows: an integer from 0 up, 0 when missing (rounds played, best wave).
inline int storedCount(std::string_view key) {
    return storedInt(key, 0, 0, INT_MAX);
}

/// A float from `low` to `high`.
float storedFloat(std::string_view key, float fallback, float low, float high);

/// A float that is exactly one of `allowed`.
float storedFloatOf(std::string_view key, float fallback, std::initializer_list<float> allowed);

/// A record of damage dealt: a finite float from 0 up. The integer 0 it is created as reads as
/// 0; anything else is replaced by that integer 0.
float storedDamageRecord(std::string_view key);

/// A volume factor from 0 to 2 in steps of 0.25, 1 when missing. Unlike the other readers it
/// mends a number instead of dropping it: a value past an end is clamped to that end and one
/// between steps goes to the nearest step (with the warning). NaN, infinity and other types read
/// as 1.
float storedVolume(std::string_view key);

/// Any string, "" when missing.
std::string storedString(std::string_view key, std::string_view fallback = "");

/// `text` without control characters (C0, DEL and C1): a name is one line of printable text.
std::string withoutControlCharacters(std::string_view text);

/// The player's name as the game shows it: "PlayerName" without control characters.
inline std::string storedPlayerName() {
    return withoutControlCharacters(storedString("PlayerName"));
}

/// The stored game speed: 1 or 2, 1 when missing or anything else.
inline float storedSpeed() {
    return storedFloatOf("Speed", 1.0f, {1.0f, 2.0f});
}

/// The stored difficulty: "Easy", "Hard", "Hell", "Inf", or whatever other string was stored.
inline std::string storedDifficulty() {
    return storedString("Difficulty");
}

/// The stored language key: "enEN" means English, anything else Korean.
inline std::string storedLanguage() {
    return storedString("Language");
}

/// The language the game shows for the stored key: "enEN", or "krKR" for any other value.
inline std::string shownLanguage() {
    return storedLanguage() == "enEN" ? "enEN" : "krKR";
}

/// `value` + `step` without passing the ends of the int range: counters saturate.
inline int addSaturating(int value, int step) {
    if (step > 0 && value > INT_MAX - step) {
        return INT_MAX;
    }
    if (step < 0 && value < INT_MIN - step) {
        return INT_MIN;
    }
    return value + step;
}

}  // namespace game
