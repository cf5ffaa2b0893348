/*
 * Converts weapon classes to their data names and back through one array indexed by the
 * enumerator's value, so parsing, printing and describing share one spelling. A reordered enum
 * needs the same reordering here, since nothing else ties a name to its class.
 */
#include "game/state/WeaponClass.h"

#include <string>

#include "engine/core/Describe.h"

namespace game {

namespace {
constexpr std::array<std::string_view, kWeaponClassCount> kNames = {"FIRE",    "ICE",   "ELECTRIC",
                                                                    "FIREARM", "LASER", "SWORD"};
}  // namespace

std::string_view weaponClassName(WeaponClass weaponClass) {
    return kNames[static_cast<size_t>(weaponClass)];
}

std::optional<WeaponClass> parseWeaponClass(std::string_view name) {
    for (WeaponClass weaponClass : kWeaponClasses) {
        if (name == weaponClassName(weaponClass)) {
            return weaponClass;
        }
    }
    return std::nullopt;
}

std::string_view weaponClassNames() {
    // Built on the first call and static, so the returned view stays valid after the function
    // ends.
    static const std::string joined = [] {
        std::string text;
        for (std::string_view name : kNames) {
            text += (text.empty() ? "" : ", ") + std::string(name);
        }
        return text;
    }();
    return joined;
}

void describeWeaponClass(engine::FieldVisitor& v, const char* field, WeaponClass weaponClass) {
    std::string name(weaponClassName(weaponClass));
    v.value(field, name);
}

}  // namespace game
