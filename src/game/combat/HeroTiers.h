#pragma once

// The hero classes of the four tiers; a hero's name letter (c, r, s, l) says which one its object
// carries: Unit (and the tutorial's UnitTutorial), UnitRare (UnitRareTutorial), UnitSuper and
// UnitLegendary. All of them are a HeroBase.
#include "game/combat/Unit.h"
#include "game/combat/UnitLegendary.h"
#include "game/combat/UnitRare.h"
#include "game/combat/UnitSuper.h"
