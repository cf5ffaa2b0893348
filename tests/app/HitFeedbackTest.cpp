// What a hit and a kill show: the enemy flashes, the damage rises from it as a number that fades,
// hits close together add up, and a kill leaves a burst that clears itself.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BattleSession.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasSpace.h"
#include "game/effects/HitFeedback.h"
#include "game/effects/MomentSettings.h"
#include "game/state/HeroTier.h"
#include "game/waves/Enemy.h"

namespace battle_test {
namespace {

// Each test begins in a running Easy battle, but SetUp does not promise an enemy on the path, so a
// test waits for one before it takes references. TakeDamage is called directly and the result read
// from the enemy's material and from the number labels that HitFeedback holds, often with no frame
// run in between.
class HitFeedbackTest : public BattleSession {
protected:
    void SetUp() override {
        startBattle("Easy");
        run("seconds 2.5");
        frames(1);
    }
    game::HitFeedback& feedback() { return *game::HitFeedback::instance; }
    // The loop returns on its first pass, so this is whichever enemy the scene lists first. With
    // no enemy it throws, which ends the test instead of handing out a bad reference.
    game::Enemy& anEnemy() {
        for (game::Enemy* enemy : scene().findComponents<game::Enemy>()) {
            return *enemy;
        }
        throw std::runtime_error("no enemy on the path");
    }
    // The texts come in the order the labels are held, not in the order of the hits. A label that
    // is not active is skipped, whatever text it still carries.
    std::vector<std::string> shownNumbers() {
        std::vector<std::string> shown;
        for (const engine::Ref<engine::Text>& text : feedback().numbers) {
            if (text->object().activeInHierarchy()) {
                shown.push_back(text->text());
            }
        }
        return shown;
    }
    // A fatal assertion in a helper leaves just the helper, not the test. After a timeout the test
    // therefore goes on, and anEnemy() is what stops it.
    void waitForAnEnemy() {
        ASSERT_NE(framesUntil([&] { return !scene().findComponents<game::Enemy>().empty(); },
                              20 * kFramesPerSecond),
                  -1);
    }
};

TEST_F(HitFeedbackTest, AHitFlashesTheEnemyAndShowsTheDamageThatAddsUpAndFades) {
    waitForAnEnemy();
    game::Enemy& enemy = anEnemy();
    auto* body = enemy.object().getComponentInChildren<engine::MeshRenderer>();
    // Taken before the first hit, since afterwards the renderer holds the flash material. The
    // later checks compare material pointers, so the enemy must get back this very material and
    // not an equal copy.
    const auto ownLook = body->sharedMaterial();
    enemy.TakeDamage(12.0f);
    EXPECT_EQ(body->sharedMaterial(), feedback().flashMaterial) << "the enemy flashes";
    EXPECT_EQ(shownNumbers(), std::vector<std::string>{"12"});
    // Two frames are far shorter than the life of a number, so the 3 joins the 12 on the same
    // label: one entry, "15", not two.
    frames(2);
    enemy.TakeDamage(3.0f);
    EXPECT_EQ(shownNumbers(), std::vector<std::string>{"15"}) << "hits close together add up";

    // The cast drops any fraction of a frame; the two extra frames make up for it and for the
    // frame in which the flash ends. The waits for numbers and bursts below are built the same
    // way.
    frames(static_cast<int>(game::HitFeedback::kFlashSeconds * kFramesPerSecond) + 2);
    EXPECT_EQ(body->sharedMaterial(), ownLook) << "and then looks as before";
    frames(static_cast<int>(game::HitFeedback::kNumberSeconds * kFramesPerSecond) + 2);
    EXPECT_TRUE(shownNumbers().empty()) << "the number is gone";

    // 0.25 is exact in binary and lies halfway between two tenths, so "0.3" pins rounding halves
    // up. Rounding halves to even would give "0.2".
    enemy.TakeDamage(0.25f);
    EXPECT_EQ(shownNumbers(), std::vector<std::string>{"0.3"}) << "a small hit shows tenths";

    // The last number has to be gone first, or the big hit would be added to the 0.3 still
    // showing.
    frames(static_cast<int>(game::HitFeedback::kNumberSeconds * kFramesPerSecond) + 2);
    enemy.TakeDamage(240000.0f);
    EXPECT_EQ(shownNumbers(), std::vector<std::string>{"240,000"})
        << "a big hit is grouped by thousands, as every number of the game";
}

TEST_F(HitFeedbackTest, AKillBurstsAndTheBurstClearsItself) {
    waitForAnEnemy();
    game::Enemy& enemy = anEnemy();
    // One more than the health left kills in a single hit, whatever health the wave gives its
    // enemies.
    enemy.TakeDamage(enemy.health + 1.0f);
    frames(1);
    ASSERT_NE(scene().find("KillBurst"), nullptr);
    frames(static_cast<int>(game::HitFeedback::kBurstSeconds * kFramesPerSecond) + 2);
    EXPECT_EQ(scene().find("KillBurst"), nullptr);
}

TEST_F(HitFeedbackTest, ManyHitsAtOnceReuseTheNumbers) {
    waitForAnEnemy();
    frames(60);
    const auto enemies = scene().findComponents<game::Enemy>();
    // The hits go round the list, one each frame: with four enemies, the first is hit before
    // frames 0, 4, 8 and so on. Numbers of several enemies are thus alive at the same time while
    // new hits keep arriving.
    for (int i = 0; i < 100; ++i) {
        enemies[static_cast<size_t>(i) % enemies.size()]->TakeDamage(1.0f);
        frames(1);
    }
    EXPECT_LE(shownNumbers().size(), feedback().numbers.size());
    EXPECT_FALSE(shownNumbers().empty());
}

TEST_F(HitFeedbackTest, EachOfACrowdFlashesForItsOwnHitsAndThenLooksAsBefore) {
    // The hit table below uses the indices 0 to 5, so six enemies must be on the path at once.
    ASSERT_NE(framesUntil([&] { return scene().findComponents<game::Enemy>().size() >= 6; },
                          60 * kFramesPerSecond),
              -1);
    const auto enemies = scene().findComponents<game::Enemy>();
    std::vector<engine::MeshRenderer*> bodies;
    std::vector<std::shared_ptr<engine::Material>> ownLooks;
    for (size_t i = 0; i < 6; ++i) {
        bodies.push_back(enemies[i]->object().getComponentInChildren<engine::MeshRenderer>());
        ownLooks.push_back(bodies.back()->sharedMaterial());
    }
    // The enemies hit before each frame: hits on a flashing enemy keep it flashing, flashes end
    // in another order than they began in, and enemies hit again after others' flashes ended.
    const std::vector<std::vector<size_t>> hitsBeforeFrame = {
        {0, 1, 2}, {}, {1, 3}, {4}, {}, {3}, {4, 0, 5}, {}, {2}, {3}, {}, {}, {}, {}, {}, {}};
    // A flash lasts kFlashSeconds: four frames of 1/60 s after its hit, gone after the fifth.
    constexpr int kFlashFrames = 5;
    // An enemy not hit yet must count as not flashing. With -100, the sum after frame 0 is 0 + 1 +
    // 100 = 101, well past the five frames of a flash.
    std::vector<int> lastHit(bodies.size(), -100);
    for (int frame = 0; frame < static_cast<int>(hitsBeforeFrame.size()); ++frame) {
        for (const size_t enemy : hitsBeforeFrame[static_cast<size_t>(frame)]) {
            enemies[enemy]->TakeDamage(1.0f);
            lastHit[enemy] = frame;
        }
        frames(1);
        for (size_t i = 0; i < bodies.size(); ++i) {
            // frame + 1 - lastHit is the number of frames run since the last hit. Enemy 1 is hit
            // before frames 0 and 2: after frame 5 that gives 4, still flashing, and after frame 6
            // it gives 5, its own look again. Enemy 0 is plain after frames 4 and 5, then flashes
            // anew from its hit before frame 6.
            const bool flashing = frame + 1 - lastHit[i] < kFlashFrames;
            EXPECT_EQ(bodies[i]->sharedMaterial(),
                      flashing ? feedback().flashMaterial : ownLooks[i])
                << "enemy " << i << " after frame " << frame;
        }
    }
}

// Where a number that has just appeared over `enemy` stands on the canvas, seen by `camera`: over
// the enemy's health bar.
engine::Vec2 freshNumberAt(const engine::Camera& camera, const engine::Object& enemy) {
    const engine::Object* bar = enemy.findChild("HealthBar");
    // The lift of 0.25 above the bar repeats the game's own placement. The tests compare positions
    // exactly, so a change of that lift in HitFeedback has to be made here too.
    const engine::Vec3 anchor = bar->position() + engine::Vec3(0.0f, 0.25f, 0.0f);
    const engine::Vec3 pixel = camera.worldToScreenPoint(anchor);
    return engine::pixelToCanvas({pixel.x, pixel.y});
}

// No frame runs from the first hit to the end, so the enemies stand still and any shift of a
// number comes from the camera. It also means that the hit itself has to place the numbers again.
TEST_F(HitFeedbackTest, NumbersFollowTheCameraWhenItMovesBetweenHitsOfOneFrame) {
    ASSERT_NE(framesUntil([&] { return scene().findComponents<game::Enemy>().size() >= 2; },
                          30 * kFramesPerSecond),
              -1);
    const auto enemies = scene().findComponents<game::Enemy>();
    game::Enemy& first = *enemies[0];
    game::Enemy& second = *enemies[1];
    engine::Camera& camera = *engine::Camera::main(scene());
    // Labels are found by their text, so the two enemies need amounts that differ at every step:
    // 11 and 22, later 12 and 22.
    auto numberOf = [&](const std::string& shown) -> engine::Text& {
        for (const engine::Ref<engine::Text>& text : feedback().numbers) {
            if (text->object().activeInHierarchy() && text->text() == shown) {
                return *text;
            }
        }
        throw std::runtime_error("no number shows " + shown);
    };

    first.TakeDamage(11.0f);
    engine::Text& firstNumber = numberOf("11");
    EXPECT_EQ(firstNumber.anchoredPosition(), freshNumberAt(camera, first.object()));

    // The camera moves (as a pan between two heroes' steps would) and another enemy is hit.
    const engine::Vec2 before = firstNumber.anchoredPosition();
    camera.object().setPosition(camera.object().position() + engine::Vec3(1.5f, 0.0f, -0.5f));
    second.TakeDamage(22.0f);
    EXPECT_EQ(numberOf("22").anchoredPosition(), freshNumberAt(camera, second.object()));
    // Guards the next check: if the camera's move left the number's place unchanged, a number that
    // was not placed again would pass as well.
    EXPECT_NE(firstNumber.anchoredPosition(), before);
    EXPECT_EQ(firstNumber.anchoredPosition(), freshNumberAt(camera, first.object()))
        << "the earlier number is placed again for the moved camera";

    // A field of view change moves them too.
    camera.setFieldOfView(camera.fieldOfView() + 10.0f);
    // This hit makes the first number 11 + 1 = 12, hence the new text to look for. The 22 belongs
    // to an enemy that was not hit now, and must move all the same.
    first.TakeDamage(1.0f);
    EXPECT_EQ(numberOf("12").anchoredPosition(), freshNumberAt(camera, first.object()));
    EXPECT_EQ(numberOf("22").anchoredPosition(), freshNumberAt(camera, second.object()));
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

// The colour a number of hits from heroes of `tier` shows in: the tier's own, lifted.
engine::Vec3 liftedTierColour(game::HeroTier tier) {
    const engine::Color own = game::tierColor(tier);
    // Mixes 70% of the tier's colour with 30% white: a channel of 0 becomes 0.3, 0.5 becomes 0.65
    // and 1 stays 1.
    return engine::Vec3(own.r, own.g, own.b) * 0.7f + engine::Vec3(0.3f);
}

// Gives the first active label, so it tells the right one just when a single number shows. Tests
// that use it hit one enemy.
engine::Text& shownNumber(game::HitFeedback& feedback) {
    for (const engine::Ref<engine::Text>& text : feedback.numbers) {
        if (text->object().activeInHierarchy()) {
            return *text;
        }
    }
    throw std::runtime_error("no number shows");
}

TEST_F(HitFeedbackTest, ANumberWearsTheHittingTiersColourAndOnlyABigLegendaryHitShakesIt) {
    waitForAnEnemy();
    game::Enemy& enemy = anEnemy();
    const float big = game::MomentSettings::standard().bigHitDamage;
    const float shake = game::MomentSettings::standard().shakePixels;
    struct Case {
        game::HeroTier tier;
        float damage;
        bool shakes;
    };
    // The last three cases close in on the rule for shaking: twice the big damage from a lower
    // tier does not shake, half of it from a Legendary does not either, and a Legendary hit of
    // exactly the big damage does.
    const Case cases[] = {
        {game::HeroTier::Common, 800.0f, false},    {game::HeroTier::Rare, 2400.0f, false},
        {game::HeroTier::Super, big * 2.0f, false}, {game::HeroTier::Legendary, big * 0.5f, false},
        {game::HeroTier::Legendary, big, true},
    };
    // What was logged before the cases is taken out here, so that it has no part in the comparison
    // at the end.
    dump();
    json log = json::array();
    for (const Case& c : cases) {
        SCOPED_TRACE(game::tierInfo(c.tier).slotWord + std::string(" ") + std::to_string(c.damage));
        frames(60);                     // the last number is gone
        run("call GameManager.Pause");  // the number holds still where the hit puts it
        // Health far beyond the hits keeps the enemy alive through all the cases. A float of this
        // size does not even change when a few thousand are taken off.
        enemy.health = enemy.startHealth = 1e30f;
        enemy.TakeDamage(c.damage, c.tier);
        const engine::Text& number = shownNumber(feedback());
        EXPECT_EQ(engine::Vec3(number.color()), liftedTierColour(c.tier));
        const engine::Vec2 unshaken = freshNumberAt(*engine::Camera::main(scene()), enemy.object());
        // With the battle paused, a shaking number stands at the start of its shake, the full
        // shakePixels to the left. One that does not shake stands exactly over the bar.
        EXPECT_FLOAT_EQ(number.anchoredPosition().x, unshaken.x - (c.shakes ? shake : 0.0f));
        const json state = dump();
        for (const json& line : state["log"]) {
            log.push_back(line);
        }
        // The same call lifts the pause again; the next case needs running time for this number to
        // fade.
        run("call GameManager.Pause");
    }
    EXPECT_EQ(log, json::array({"moment: big hit " + std::to_string(static_cast<long>(big))}))
        << "the dump's log tells of the big hit";
}

TEST_F(HitFeedbackTest, AnEnemyHitAgainAndAgainHasOneNumberThatAddsUp) {
    waitForAnEnemy();
    game::Enemy& enemy = anEnemy();
    enemy.health = enemy.startHealth = 1e30f;
    // A hit every 0.3 s, longer apart than hits that used to add up, for two seconds.
    for (int i = 0; i < 7; ++i) {
        // Eighteen frames are 0.3 s, so the seven hits span 1.8 s and the number is read 0.3 s
        // after the last. A number that started afresh on the way would show less than 7 * 100.
        enemy.TakeDamage(100.0f, game::HeroTier::Rare);
        frames(18);
    }
    EXPECT_EQ(shownNumbers(), std::vector<std::string>{"700"});
}

TEST_F(HitFeedbackTest, NumbersKeepToTheBandBetweenTheBarsAndHideForEnemiesFarOutOfIt) {
    waitForAnEnemy();
    game::Enemy& enemy = anEnemy();
    enemy.health = enemy.startHealth = 1e30f;
    run("call GameManager.Pause");
    const engine::Camera& camera = *engine::Camera::main(scene());
    const float top = feedback().clearTopPixel;
    // Where the enemy stands on the screen, by the depth it has now.
    const auto standAtPixelRow = [&](float row) {
        const engine::Vec3 now = camera.worldToScreenPoint(enemy.object().position());
        enemy.object().setPosition(camera.screenPointToWorld({now.x, row}, now.z));
        frames(1);
    };
    standAtPixelRow(top + 5.0f);  // its number would stand over the counters
    enemy.TakeDamage(5.0f);
    const engine::Text& number = shownNumber(feedback());
    // Label positions are in canvas units while clearTopPixel is in pixels, so the position is
    // converted first. Pixel rows grow downwards: a larger row is lower on the screen.
    const float numberRow = engine::canvasToPixel(number.anchoredPosition()).y;
    EXPECT_GE(numberRow, top + 20.0f) << "it waits below the bars";
    EXPECT_GT(number.color().a, 0.5f);

    frames(60);
    standAtPixelRow(top - 400.0f);  // far above the screen's top
    enemy.TakeDamage(5.0f);
    // shownNumber finds active labels, so the number still exists here and is hidden by its alpha
    // alone.
    EXPECT_EQ(shownNumber(feedback()).color().a, 0.0f);
}

}  // namespace
}  // namespace battle_test
