// The blinking highlight: 0.3 s hidden, 0.3 s shown, in real time.
#include "game/effects/BlinkingEffect.h"

#include <gtest/gtest.h>

#include <vector>

#include "EffectScene.h"
#include "engine/ui/CanvasGroup.h"

namespace game {
namespace {

class BlinkingEffectTest : public test::EffectScene {
protected:
    engine::CanvasGroup* group = nullptr;

    void build() {
        load([&](engine::Scene& s) {
            engine::Object& object = s.createObject("Highlight");
            group = &object.addComponent<engine::CanvasGroup>();
            object.addComponent<blinkingEffect>();
        });
    }

    // The alpha after each of `count` frames.
    std::vector<float> alphas(int count) {
        std::vector<float> seen;
        for (int i = 0; i < count; ++i) {
            frames(1);
            seen.push_back(group->alpha());
        }
        return seen;
    }
};

// Alpha over real time since the blinking began: 0 for 0.3 s, then 1 for 0.3 s, and so on.
float expectedAlpha(int frame) {
    const int phase = frame / 18;  // 18 frames of 1/60 s make 0.3 s
    return phase % 2 == 0 ? 0.0f : 1.0f;
}

TEST_F(BlinkingEffectTest, BlinksInRealTimeWhateverTheGameSpeed) {
    for (const float scale : {1.0f, 2.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        engine.setTimeScale(scale);
        build();
        EXPECT_EQ(group->alpha(), 0.0f) << "hidden as soon as it is enabled";
        const std::vector<float> seen = alphas(90);
        for (int frame = 1; frame <= 90; ++frame) {
            ASSERT_EQ(seen[static_cast<size_t>(frame - 1)], expectedAlpha(frame))
                << "frame " << frame;
        }
    }
}

TEST_F(BlinkingEffectTest, StopsWhileInactiveAndStartsHiddenWhenShownAgain) {
    build();
    frames(20);
    ASSERT_EQ(group->alpha(), 1.0f);
    group->object().setActive(false);
    frames(40);
    EXPECT_EQ(group->alpha(), 1.0f) << "no blinking while inactive";
    group->object().setActive(true);
    EXPECT_EQ(group->alpha(), 0.0f);
    frames(17);
    EXPECT_EQ(group->alpha(), 0.0f);
    frames(1);
    EXPECT_EQ(group->alpha(), 1.0f);
}

}  // namespace
}  // namespace game
