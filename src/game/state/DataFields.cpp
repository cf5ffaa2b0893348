/*
 * Picks single values out of parsed JSON and turns each fault into an exception that tells a
 * designer where to look. The read functions fetch a member, check its type and limits and only
 * then convert it, so a wrong type gets this wording rather than the JSON library's; the check
 * functions start from a value already in hand. DataPlace carries the file and position down
 * through nested reads, and its fail methods end them. Functions returning a reference hand out
 * part of the caller's document, which must outlive the result.
 */
#include "game/state/DataFields.h"

#include <cstdio>
#include <stdexcept>

#include "game/state/JsonFile.h"

namespace game {

namespace {

using nlohmann::json;

// A bound as a designer writes it: 0.125, 3600, and the float's limit as 3.4e38.
std::string bound(double value) {
    // Printed in full, the limit would read 3.40282346638529e+38, so both ends get the short form.
    if (value >= NumberRange::kFloatLimit) {
        return "3.4e38";
    }
    if (value <= -NumberRange::kFloatLimit) {
        return "-3.4e38";
    }
    char text[32];
    // Fifteen digits give a short decimal back as it was typed: 0.1 stays 0.1, where seventeen
    // would show 0.10000000000000001.
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// ", not 2.5" for a wrong value that is short to show; nothing for a list or an object.
std::string found(const json& value) {
    if (value.is_structured()) {
        return "";
    }
    // dump() keeps the quotes of a text, so "5" and 5 look different in the message. The cut at 40
    // bytes keeps a long text from swamping it.
    std::string shown = value.dump();
    constexpr std::size_t kLongest = 40;
    if (shown.size() > kLongest) {
        shown = shown.substr(0, kLongest) + "...";
    }
    return ", not " + shown;
}

// The member `key` of `object`; when it is missing the message says what it must be.
const json& typedMember(const json& object, std::string_view key, const DataPlace& place,
                        std::string_view expected) {
    requireObject(object, place);
    const auto member = object.find(key);
    if (member == object.end()) {
        // fail() throws and never returns, so the dereference below cannot reach end().
        place.fail(key, "is missing; it must be " + std::string(expected));
    }
    return *member;
}

}  // namespace

DataPlace::DataPlace(const std::filesystem::path& file, std::string where)
    : file_(file.string()), where_(std::move(where)) {}

DataPlace DataPlace::member(std::string_view key) const {
    // At the top of the file the key stands alone, with no leading dot: "camera", then
    // "camera.fittedPitch".
    return labelled(where_.empty() ? std::string(key) : where_ + "." + std::string(key));
}

DataPlace DataPlace::item(std::string_view key, std::size_t index) const {
    return labelled(member(key).where_ + "[" + std::to_string(index) + "]");
}

// Works on a copy, so one place can serve as the base for many members and entries.
DataPlace DataPlace::labelled(std::string where) const {
    DataPlace place = *this;
    place.where_ = std::move(where);
    return place;
}

void DataPlace::fail(std::string_view fault) const {
    throw std::runtime_error(file_ + ": " + (where_.empty() ? "the file" : where_) + " " +
                             std::string(fault));
}

void DataPlace::fail(std::string_view key, std::string_view fault) const {
    throw std::runtime_error(file_ + ": " + (where_.empty() ? "" : where_ + ": ") + "\"" +
                             std::string(key) + "\" " + std::string(fault));
}

// The unit is kept as a view: the text behind `what` must live as long as the returned range is
// used.
NumberRange NumberRange::of(std::string_view what) const {
    NumberRange range = *this;
    range.unit = what;
    return range;
}

bool NumberRange::holds(float value) const {
    // The bounds as floats, as the value is: 0.01 written in a file is the float 0.01 and holds.
    const float least = static_cast<float>(low);
    // Compared as doubles, the float 0.01 (about 0.0099999998) would fall below a low bound of
    // 0.01 and be refused. Not a number fails each comparison and so never holds.
    const float most = static_cast<float>(high);
    return (lowIncluded ? value >= least : value > least) && value <= most;
}

std::string NumberRange::describe() const {
    std::string text = "a number";
    if (!unit.empty()) {
        text += " of " + std::string(unit);
    }
    if (lowIncluded) {
        return text + " from " + bound(low) + " to " + bound(high);
    }
    return text + " above " + bound(low) + ", at most " + bound(high);
}

void requireObject(const json& value, const DataPlace& place) {
    if (!value.is_object()) {
        place.fail("must be an object");
    }
}

// Checks presence only: a member that is null passes, and its type is left to the caller.
const json& requireMember(const json& object, std::string_view key, const DataPlace& place) {
    requireObject(object, place);
    const auto member = object.find(key);
    if (member == object.end()) {
        place.fail(key, "is missing");
    }
    return *member;
}

std::string readText(const json& object, std::string_view key, const DataPlace& place,
                     EmptyText empty) {
    const std::string_view expected = empty == EmptyText::Refused ? "a non-empty text" : "a text";
    const json& value = typedMember(object, key, place, expected);
    // The type test must come first, since get_ref throws the library's own error on anything but
    // a string.
    if (!value.is_string() ||
        (empty == EmptyText::Refused && value.get_ref<const std::string&>().empty())) {
        place.fail(key, "must be " + std::string(expected) + found(value));
    }
    return value.get<std::string>();
}

float checkNumber(const json& value, std::string_view what, const DataPlace& place,
                  NumberRange range) {
    const std::optional<float> number = asFiniteFloat(value);
    // An empty optional covers both a wrong type and a number too large for a float; it is tested
    // before the range reads it.
    if (!number || !range.holds(*number)) {
        const std::string fault = "must be " + range.describe() + found(value);
        // With no name given, the place itself is the faulty value, as for an entry of a list.
        what.empty() ? place.fail(fault) : place.fail(what, fault);
    }
    return *number;
}

float readNumber(const json& object, std::string_view key, const DataPlace& place,
                 NumberRange range) {
    return checkNumber(typedMember(object, key, place, range.describe()), key, place, range);
}

int readWholeNumber(const json& object, std::string_view key, const DataPlace& place, int low,
                    int high) {
    const std::string expected =
        "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    const json& value = typedMember(object, key, place, expected);
    const auto inRange = [&] {
        if (!value.is_number_integer()) {
            return false;
        }
        // Counts from 0 up are unsigned in the document, and may lie past every signed one.
        if (value.is_number_unsigned()) {
            const unsigned long long count = value.get<unsigned long long>();
            // The signs are tested before the casts, because a negative bound cast to unsigned
            // becomes huge: a high of -1 would let every count through. From -5 to 10, a 7 passes
            // as 7 <= 10 and the low bound needs no test.
            return high >= 0 && count <= static_cast<unsigned long long>(high) &&
                   (low <= 0 || count >= static_cast<unsigned long long>(low));
        }
        const long long number = value.get<long long>();
        return number >= low && number <= high;
    };
    if (!inRange()) {
        place.fail(key, "must be " + expected + found(value));
    }
    // Nothing is lost here, as the value lies between two ints.
    return value.get<int>();
}

bool readFlag(const json& object, std::string_view key, const DataPlace& place, bool absent) {
    requireObject(object, place);
    const auto member = object.find(key);
    if (member == object.end()) {
        // The default stands in only for a missing key; a key holding null is a fault like any
        // other non-flag.
        return absent;
    }
    if (!member->is_boolean()) {
        place.fail(key, "must be true or false" + found(*member));
    }
    return member->get<bool>();
}

engine::Color checkColour(const json& value, std::string_view what, const DataPlace& place) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        place.fail(what, "must be [red, green, blue] or [red, green, blue, alpha], 0 to 255");
    }
    // Alpha starts at 255, so a list of three leaves the colour opaque.
    int channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < value.size(); ++i) {
        const json& channel = value[i];
        // The integer test comes first, so 127.5 is refused instead of being cut to 127 by the
        // conversion.
        if (!channel.is_number_integer() || channel.get<long long>() < 0 ||
            channel.get<long long>() > 255) {
            place.fail(what, "channels must be whole numbers from 0 to 255" + found(channel));
        }
        channels[i] = channel.get<int>();
    }
    return engine::Color::fromBytes(channels[0], channels[1], channels[2], channels[3]);
}

const json& readList(const json& object, std::string_view key, const DataPlace& place,
                     std::string_view what, std::size_t least, std::size_t most) {
    const std::string expected = "a list of " + std::string(what);
    const json& value = typedMember(object, key, place, expected);
    // The size counts only once the value is known to be a list. With the default limits an empty
    // list passes, so a caller that needs an entry must ask for it through `least`.
    if (!value.is_array() || value.size() < least || value.size() > most) {
        place.fail(key, "must be " + expected);
    }
    return value;
}

const json& readObject(const json& object, std::string_view key, const DataPlace& place,
                       std::string_view what) {
    const json& value = typedMember(object, key, place, what);
    if (!value.is_object()) {
        place.fail(key, "must be " + std::string(what));
    }
    return value;
}

}  // namespace game
