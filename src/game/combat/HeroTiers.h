#pragma once

#include "game/combat/CommonHero.h"

namespace game {

// One hero class per tier; a hero's name letter (c, r, s, l) says which one its object carries.
// The rare, super and legendary heroes fight with the common attacks until they get their own.

/// The common hero.
class Unit final : public engine::ComponentOf<Unit, CommonHero> {
public:
    static constexpr const char* kClassName = "Unit";
};

/// The rare hero.
class UnitRare final : public engine::ComponentOf<UnitRare, CommonHero> {
public:
    static constexpr const char* kClassName = "UnitRare";
};

/// The super hero.
class UnitSuper final : public engine::ComponentOf<UnitSuper, CommonHero> {
public:
    static constexpr const char* kClassName = "UnitSuper";
};

/// The legendary hero.
class UnitLegendary final : public engine::ComponentOf<UnitLegendary, CommonHero> {
public:
    static constexpr const char* kClassName = "UnitLegendary";
};

}  // namespace game
