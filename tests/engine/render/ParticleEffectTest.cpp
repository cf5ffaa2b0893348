/*
 * Runs a particle effect inside a real engine and checks when it plays, stops, loops, pauses and
 * restarts. A test first sets the fixture's fields, then calls start(), which builds the scene
 * from them, and then advances time with frames() and reads the effect's state.
 */
#include "engine/render/ParticleEffect.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// An engine running a scene with one effect of one second, driven in frames of a quarter second
// (exact in binary, so the stop lands on a known frame).
class ParticleEffectTest : public ::testing::Test {
protected:
    Engine engine;
    Ref<ParticleEffect> effect;
    // These settings are read while start() runs, so a test must change them before calling it.
    bool playOnEnable = true;
    bool loop = false;
    float duration = 1.0f;

    void start() {
        // The builder captures the fixture and hands the effect back through it, so the reference
        // is usable only after start(). Turning play on enable off in here must be early enough to
        // keep the effect from starting.
        engine.registerScene(0, "fx", [this](Scene& scene) {
            auto& fx = scene.createObject("Explosion").addComponent<ParticleEffect>();
            fx.setDuration(duration);
            fx.setPlayOnEnable(playOnEnable);
            fx.setLoop(loop);
            effect = &fx;
        });
        engine.loadSceneNow(0);
    }
    void frames(int count, double seconds = 0.25) {
        for (int i = 0; i < count; ++i) {
            engine.runFrame(seconds);
        }
    }
};

TEST_F(ParticleEffectTest, PlaysOnEnableAndStopsAfterItsDuration) {
    start();
    EXPECT_TRUE(effect->isPlaying());
    frames(3);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_FLOAT_EQ(effect->elapsed(), 0.75f);
    // The fourth quarter brings the time to exactly 1.0, which already counts as finished.
    frames(1);
    EXPECT_FALSE(effect->isPlaying());
}

TEST_F(ParticleEffectTest, PlayRestartsAndStopEnds) {
    playOnEnable = false;
    start();
    EXPECT_FALSE(effect->isPlaying());
    effect->play();
    frames(2);
    effect->play();
    EXPECT_FLOAT_EQ(effect->elapsed(), 0.0f);
    // 0.75 s after the restart it is still playing; without the restart, five frames would have
    // made 1.25 s and ended it.
    frames(3);
    EXPECT_TRUE(effect->isPlaying());
    effect->stop();
    EXPECT_FALSE(effect->isPlaying());
    frames(1);
    EXPECT_FALSE(effect->isPlaying());
}

TEST_F(ParticleEffectTest, ALoopingEffectKeepsPlayingAndCarriesTimeIntoTheNextRound) {
    loop = true;
    duration = 0.5f;
    start();
    frames(2, 0.3125);  // the second frame ends 0.125 s into the second round
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_FLOAT_EQ(effect->elapsed(), 0.125f);
    // Nine frames make 2.8125 s, which is five full rounds of 0.5 s plus 0.3125 s.
    frames(7, 0.3125);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_FLOAT_EQ(effect->elapsed(), 0.3125f * 9.0f - 2.5f);
}

TEST_F(ParticleEffectTest, APausedGameHoldsIt) {
    start();
    frames(2);
    engine.setTimeScale(0.0f);
    // 2.5 s of real time, more than the whole duration, must add nothing while the time scale is
    // zero.
    frames(10);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_FLOAT_EQ(effect->elapsed(), 0.5f);
}

TEST_F(ParticleEffectTest, DeactivatingStopsItAndActivatingReplaysIt) {
    start();
    frames(2);
    effect->object().setActive(false);
    EXPECT_FALSE(effect->isPlaying());
    effect->object().setActive(true);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_FLOAT_EQ(effect->elapsed(), 0.0f);

    // The flag is consulted at each activation, so changing it now affects the next one.
    effect->setPlayOnEnable(false);
    effect->object().setActive(false);
    effect->object().setActive(true);
    EXPECT_FALSE(effect->isPlaying());
}

}  // namespace
}  // namespace engine
