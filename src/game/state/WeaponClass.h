#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace engine {
class FieldVisitor;
}

namespace game {

/// The six weapon classes, in hero index order: the hero at index i of every tier fights with
/// class i (quests and texts count on index 3 being Firearm).
enum class WeaponClass { Fire, Ice, Electric, Firearm, Laser, Sword };

inline constexpr int kWeaponClassCount = 6;
inline constexpr std::array<WeaponClass, kWeaponClassCount> kWeaponClasses = {
    WeaponClass::Fire,    WeaponClass::Ice,   WeaponClass::Electric,
    WeaponClass::Firearm, WeaponClass::Laser, WeaponClass::Sword};

/// The name heroes' data, the dump and the texts use: "FIRE", "ICE", "ELECTRIC", "FIREARM",
/// "LASER", "SWORD".
std::string_view weaponClassName(WeaponClass weaponClass);
/// The class called `name` (upper case, as in the data), or none.
std::optional<WeaponClass> parseWeaponClass(std::string_view name);
/// "FIRE, ICE, ELECTRIC, FIREARM, LASER, SWORD", for error messages.
std::string_view weaponClassNames();

/// Describes a weapon-class field by its name ("FIRE" ...), as the dump shows it.
void describeWeaponClass(engine::FieldVisitor& v, const char* field, WeaponClass weaponClass);

/// One value per weapon class, indexed by the class.
template <class T>
struct PerWeaponClass {
    std::array<T, kWeaponClassCount> values{};

    T& operator[](WeaponClass weaponClass) { return values[static_cast<size_t>(weaponClass)]; }
    const T& operator[](WeaponClass weaponClass) const {
        return values[static_cast<size_t>(weaponClass)];
    }
};

}  // namespace game
