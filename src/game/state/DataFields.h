#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/render/Color.h"

namespace game {

/// Where a value sits in a data file: the file and a place in it that a designer finds again,
/// either a path of keys and list positions ("tiers[0].heroes[2]") or a label ("enemy \"slime\"").
/// Every fault of the readers below is thrown as std::runtime_error in one shape:
///   `FILE: PLACE: "KEY" must be WHAT, not FOUND`
/// (no PLACE at the top of the file; no KEY when the place itself is at fault; FOUND for a
/// number, text or flag that is there but wrong). A missing member reads
///   `FILE: PLACE: "KEY" is missing; it must be WHAT`.
class DataPlace {
public:
    explicit DataPlace(const std::filesystem::path& file, std::string where = "");

    /// The object under `key` here ("camera", then "camera.fittedPitch").
    DataPlace member(std::string_view key) const;
    /// The entry at `index` of the list under `key` here ("tiers[0]", "tiers[0].heroes[2]").
    DataPlace item(std::string_view key, std::size_t index) const;
    /// Another place in the same file, named by a label ("Easy entry 2").
    DataPlace labelled(std::string where) const;

    const std::string& where() const { return where_; }

    /// Throws `FILE: PLACE FAULT` ("… tiers[1] must be an object").
    [[noreturn]] void fail(std::string_view fault) const;
    /// Throws `FILE: PLACE: "KEY" FAULT` ("… tiers[1]: \"heroes\" is missing").
    [[noreturn]] void fail(std::string_view key, std::string_view fault) const;

private:
    std::string file_;
    std::string where_;
};

/// The numbers a field accepts. A float holds no more than about 3.4e38, so that is the
/// farthest bound there is; the message names it as "3.4e38".
struct NumberRange {
    static constexpr double kFloatLimit = std::numeric_limits<float>::max();

    double low = -kFloatLimit;
    bool lowIncluded = true;
    double high = kFloatLimit;
    /// What the number counts, said in the message ("seconds" gives "a number of seconds").
    std::string_view unit = "";

    static NumberRange any() { return {}; }
    static NumberRange from(double low, double high = kFloatLimit) { return {low, true, high}; }
    static NumberRange above(double low, double high = kFloatLimit) { return {low, false, high}; }
    NumberRange of(std::string_view what) const;

    bool holds(float value) const;
    /// "a number from 0 to 3.4e38", "a number of seconds above 0, at most 3600".
    std::string describe() const;
};

/// The member `key` of `object`; throws when `object` is no object or has no such member.
const nlohmann::json& requireMember(const nlohmann::json& object, std::string_view key,
                                    const DataPlace& place);

enum class EmptyText { Refused, Allowed };

/// The text under `key`: a string, not empty unless `empty` allows it.
std::string readText(const nlohmann::json& object, std::string_view key, const DataPlace& place,
                     EmptyText empty = EmptyText::Refused);

/// The number under `key` as a float: finite and within `range`.
float readNumber(const nlohmann::json& object, std::string_view key, const DataPlace& place,
                 NumberRange range);
/// The same for a value already in hand; `what` names it in the message as the key does, or,
/// left empty, the place is the value itself (an entry of a list: "sizes[2] must be …").
float checkNumber(const nlohmann::json& value, std::string_view what, const DataPlace& place,
                  NumberRange range);

/// The whole number under `key` (a JSON integer, so 2.5 and 2.0 are refused), from `low` to
/// `high`.
int readWholeNumber(const nlohmann::json& object, std::string_view key, const DataPlace& place,
                    int low, int high);

/// The flag under `key`, or `absent` when there is none.
bool readFlag(const nlohmann::json& object, std::string_view key, const DataPlace& place,
              bool absent);

/// A colour written [red, green, blue] or [red, green, blue, alpha], each a whole number from
/// 0 to 255; alpha is 255 when left out. `what` names the value in the message.
engine::Color checkColour(const nlohmann::json& value, std::string_view what,
                          const DataPlace& place);

/// The list under `key`, with `least` to `most` entries; `what` says in the message what it
/// must hold ("\"pages\" must be a list of at least one page").
const nlohmann::json& readList(const nlohmann::json& object, std::string_view key,
                               const DataPlace& place, std::string_view what, std::size_t least = 0,
                               std::size_t most = std::numeric_limits<std::size_t>::max());

/// The object under `key`; `what` says what it must hold ("an object of named clips").
const nlohmann::json& readObject(const nlohmann::json& object, std::string_view key,
                                 const DataPlace& place, std::string_view what);

/// Throws unless `value` is an object ("tiers[0].heroes[0] must be an object").
void requireObject(const nlohmann::json& value, const DataPlace& place);

}  // namespace game
