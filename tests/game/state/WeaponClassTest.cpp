// The weapon class as the data, the dump and the texts name it.
#include <gtest/gtest.h>

#include <string>

#include "game/state/WeaponClass.h"

namespace game {
namespace {

TEST(WeaponClassTest, EveryClassReadsBackFromItsNameInHeroIndexOrder) {
    // Written out by hand in index order, so reordering the enum or the class array fails here:
    // ICE has to be value 1 and also sit at position 1.
    const char* names[] = {"FIRE", "ICE", "ELECTRIC", "FIREARM", "LASER", "SWORD"};
    for (int i = 0; i < kWeaponClassCount; ++i) {
        const WeaponClass weaponClass = kWeaponClasses[static_cast<size_t>(i)];
        EXPECT_EQ(static_cast<int>(weaponClass), i);
        EXPECT_EQ(weaponClassName(weaponClass), names[i]);
        EXPECT_EQ(parseWeaponClass(names[i]), weaponClass);
        EXPECT_NE(std::string(weaponClassNames()).find(names[i]), std::string::npos);
    }
}

TEST(WeaponClassTest, OnlyTheSixUpperCaseNamesAreClasses) {
    // Near misses of real names: wrong case, a trailing space, an added letter and a shortened
    // form. Parsing has to match the whole name exactly.
    for (const char* name : {"", "sword", "Fire", "WATER", "FIRE ", "LASERS", "ELEC"}) {
        EXPECT_FALSE(parseWeaponClass(name)) << '"' << name << '"';
    }
}

}  // namespace
}  // namespace game
