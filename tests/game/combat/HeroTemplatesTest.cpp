// The 24 hero templates as data/heroes.json and the builder make them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CombatBench.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/HeroData.h"
#include "game/state/GameData.h"

namespace game::combat_test {
namespace {

// Checks the hero templates in heroes.tiers, indexed first by tier and then by weapon class, and
// copies placed from them. Expected names, classes, rarities and component types come from small
// tables read by the same two indexes, so reordering the templates breaks the checks. Placed
// copies are tested by following their references up the parent chain, while the tier comparisons
// read the template entries and a second load of heroes.json.
class HeroTemplatesTest : public CombatTest {
protected:
    template <class Hero>
    static bool carries(const engine::Object& object) {
        return object.getComponent<Hero>() != nullptr;
    }
    // Climbs from the part itself through its parents and compares addresses, so root counts as
    // inside itself, a null part gives false, and an equally named object in another tree does not
    // match.
    static bool isInside(const engine::Object* part, const engine::Object& root) {
        for (const engine::Object* at = part; at != nullptr; at = at->parent()) {
            if (at == &root) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(HeroTemplatesTest, SixPerTierNamedByIndexAndTierWithTheTiersHeroClass) {
    const char* classes[] = {"FIRE", "ICE", "ELECTRIC", "FIREARM", "LASER", "SWORD"};
    const char* rarities[] = {"COMMON", "RARE", "SUPER", "LEGENDARY"};
    const char* rarityKR[] = {"일반", "희귀", "슈퍼", "전설"};
    const char* classKR[] = {"화염", "얼음", "전기", "총기", "레이저", "검"};
    // The letter closes the template name: tier 2, index 3 must be called "unit3s".
    const char letters[] = {'c', 'r', 's', 'l'};
    for (size_t tier = 0; tier < 4; ++tier) {
        // Stops the test here on a wrong size, because the inner loop indexes six entries
        // unconditionally.
        ASSERT_EQ(heroes.tiers[tier].size(), 6u);
        for (size_t index = 0; index < 6; ++index) {
            const engine::Object& hero = *heroes.tiers[tier][index];
            SCOPED_TRACE(hero.name());
            EXPECT_TRUE(hero.isTemplate());
            EXPECT_EQ(hero.name(), "unit" + std::to_string(index) + letters[tier]);
            // Exactly one of these four lookups may succeed per template. HeroBase is found on all
            // tiers while Unit is found on the first alone, so these checks need the tier classes
            // to stay unrelated to each other by inheritance.
            EXPECT_EQ(carries<Unit>(hero), tier == 0);
            EXPECT_EQ(carries<UnitRare>(hero), tier == 1);
            EXPECT_EQ(carries<UnitSuper>(hero), tier == 2);
            EXPECT_EQ(carries<UnitLegendary>(hero), tier == 3);
            const auto& unit = *hero.getComponent<HeroBase>();
            EXPECT_EQ(weaponClassName(unit.entry.classType), classes[index]);
            EXPECT_EQ(unit.entry.classTypeKR, classKR[index]);
            EXPECT_EQ(unit.entry.classRarity, rarities[tier]);
            EXPECT_EQ(unit.entry.classRarityKR, rarityKR[tier]);
            EXPECT_FALSE(unit.entry.unitName.empty());
            EXPECT_FALSE(unit.entry.unitNameKR.empty());
            EXPECT_FALSE(unit.entry.description.empty());
            EXPECT_FALSE(unit.entry.descriptionKR.empty());
            EXPECT_NEAR(hero.eulerAngles().y, 90.0f, 1e-3f);
            EXPECT_FALSE(hero.getComponentsInChildren<engine::MeshRenderer>(true).empty());
        }
    }
}

// Both sets span all tiers, so a name reused in another tier fails as well: insert reports false
// in second for a duplicate, and the message prints the name.
TEST_F(HeroTemplatesTest, NamesAreDistinctInBothLanguages) {
    std::set<std::string> english;
    std::set<std::string> korean;
    for (const auto& tier : heroes.tiers) {
        for (const auto& hero : tier) {
            const auto& unit = *hero->getComponent<HeroBase>();
            EXPECT_TRUE(english.insert(unit.entry.unitName).second) << unit.entry.unitName;
            EXPECT_TRUE(korean.insert(unit.entry.unitNameKR).second) << unit.entry.unitNameKR;
        }
    }
}

TEST_F(HeroTemplatesTest, ACopyUsesItsOwnMuzzleBeamAndAnimator) {
    for (size_t tier = 1; tier < 4; ++tier) {  // the higher tiers start without a fault too
        for (size_t index = 0; index < 6; ++index) {
            // The copies stand on a grid, 3 units apart by class along x and by tier along z: tier
            // 2, index 4 lands at (12, 0, 6) from kHeroSpot.
            placeHero<HeroBase>(tier, index,
                                kHeroSpot + engine::Vec3(3.0f * index, 0.0f, 3.0f * tier));
        }
    }
    // Runs for the common tier alone, since the fields read below are reached through CommonHero.
    for (size_t tier = 0; tier < 1; ++tier) {
        for (size_t index = 0; index < 6; ++index) {
            CommonHero& hero =
                placeHero(tier, index, kHeroSpot + engine::Vec3(3.0f * index, 0.0f, 3.0f * tier));
            const engine::Object& copy = hero.object();
            SCOPED_TRACE(copy.name());
            EXPECT_FALSE(copy.isTemplate());
            ASSERT_TRUE(hero.firePoint);
            // A reference still pointing at the template's muzzle would fail here, because its
            // parent chain does not pass through the copy.
            EXPECT_TRUE(isInside(hero.firePoint.get(), copy));
            ASSERT_TRUE(hero.attackAnimator);
            EXPECT_EQ(&hero.attackAnimator->object(), &copy);
            // A laser hero has a beam in place of a projectile, and both the beam and its impact
            // effect must be off until it attacks.
            if (hero.entry.classType == WeaponClass::Laser) {
                EXPECT_FALSE(hero.bulletPrefab);
                ASSERT_TRUE(hero.laserFirePoint && hero.lineRenderer && hero.laserImpact);
                EXPECT_TRUE(isInside(hero.laserFirePoint.get(), copy));
                EXPECT_TRUE(isInside(&hero.lineRenderer->object(), copy));
                EXPECT_TRUE(isInside(&hero.laserImpact->object(), copy));
                EXPECT_FALSE(hero.lineRenderer->enabled());
                EXPECT_FALSE(hero.laserImpact->isPlaying());
            } else {
                ASSERT_TRUE(hero.bulletPrefab);
                // Unlike the muzzle, the projectile is expected to remain a template, so it is not
                // looked for inside the copy.
                EXPECT_TRUE(hero.bulletPrefab->isTemplate());
                const Bullet* bullet = hero.bulletPrefab->getComponent<Bullet>();
                ASSERT_NE(bullet, nullptr);
                EXPECT_GT(bullet->speed, 0.0f);
                // Comparing two booleans checks both directions: the firearm projectile must have
                // a blast radius and the other classes must have none.
                EXPECT_EQ(bullet->explosionRadius > 0.0f,
                          hero.entry.classType == WeaponClass::Firearm);
                EXPECT_EQ(static_cast<bool>(bullet->_bombImpact),
                          hero.entry.classType == WeaponClass::Firearm);
            }
        }
    }
    frames(1);  // every copy starts without a fault
    EXPECT_TRUE(engine::Journal::drain("log").empty());
}

// Each tier is measured against the one below, so the minimums compound: three steps of 2.5 put
// legendary damage at 15.625 times common or more, and three doublings put the multiplier at 8
// times or more.
TEST_F(HeroTemplatesTest, HigherTiersAreClearlyStronger) {
    const HeroCatalogue catalogue = HeroCatalogue::load(dataPath("heroes.json"));
    for (size_t index = 0; index < 6; ++index) {
        const auto& common = *heroes.tiers[0][index]->getComponent<HeroBase>();
        SCOPED_TRACE(weaponClassName(common.entry.classType));
        EXPECT_EQ(common.entry.normalDamage, catalogue.tiers[0][index].normalDamage);
        // Zero has to be ruled out, since 0 >= 2.5 * 0 would satisfy the ratio check below; the
        // same goes for the multiplier.
        EXPECT_GT(common.entry.normalDamage, 0.0f);
        EXPECT_EQ(common.entry.range, 5.0f);
        EXPECT_GT(common.entry.multiplier, 0);
        for (size_t tier = 1; tier < 4; ++tier) {
            const auto& lower = *heroes.tiers[tier - 1][index]->getComponent<HeroBase>();
            const auto& higher = *heroes.tiers[tier][index]->getComponent<HeroBase>();
            EXPECT_GE(higher.entry.normalDamage, 2.5f * lower.entry.normalDamage)
                << "tier " << tier;
            EXPECT_GE(higher.entry.multiplier, 2 * lower.entry.multiplier) << "tier " << tier;
            // Range must strictly grow from tier to tier, whereas fireRate may stay equal.
            EXPECT_GT(higher.entry.range, lower.entry.range) << "tier " << tier;
            EXPECT_GE(higher.entry.fireRate, lower.entry.fireRate) << "tier " << tier;
        }
    }
}

}  // namespace
}  // namespace game::combat_test
