// Animators playing their clips on the animated object in the frame loop.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Animator.h"

namespace engine {
namespace {

// A hero with a model child that its animator moves, run in frames of 0.05 s.
class AnimatorPlayback : public ::testing::Test {
protected:
    // At this step ten frames make up the half-second swing and twenty the one-second bob, so the
    // tests pick a point in a clip by counting frames.
    static constexpr double kFrame = 0.05;

    Engine engine;
    Ref<Animator> animator;
    Ref<Object> model;
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();

    // The scene function fills in animator and model, so the scene has to be loaded here before a
    // test may touch either. The controller is filled first because the scene function hands it to
    // the animator.
    AnimatorPlayback() {
        controller->triggers["Attack"] = {AnimationClip::Shape::Swing, 0.5f, 30.0f};
        controller->flags["Movement"] = {AnimationClip::Shape::Bob, 1.0f, 0.2f};
        controller->idle = AnimationClip{AnimationClip::Shape::Pulse, 1.0f, 0.5f};
        engine.registerScene(0, "anim", [this](Scene& scene) {
            Object& hero = scene.createObject("Hero");
            Object& body = scene.createObject("Model", &hero);
            // A rest height other than zero shows that clips add to the rest pose: the top of the
            // bob is 1 + 0.2 = 1.2, not 0.2.
            body.setLocalPosition({0.0f, 1.0f, 0.0f});
            auto& made = hero.addComponent<Animator>();
            made.rig = body;
            made.setController(controller);
            animator = made;
            model = body;
        });
        engine.loadSceneNow(0);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.runFrame(kFrame);
        }
    }
    float pitch() const { return model->localRotation() == identityRotation() ? 0.0f : tilt(); }
    float tilt() const { return toEulerDegrees(model->localRotation()).x; }
};

TEST_F(AnimatorPlayback, ATriggerPlaysItsClipOnceFromTheRestPoseAndBack) {
    frames(1);
    EXPECT_EQ(animator->playing(), "idle");
    animator->setTrigger("Attack");
    frames(5);  // half of the half-second swing: at its deepest
    EXPECT_EQ(animator->playing(), "Attack");
    // Starting the clip uses the trigger up, which is why the swing does not begin again when it
    // ends.
    EXPECT_FALSE(animator->isTriggerSet("Attack"));
    EXPECT_NEAR(tilt(), 30.0f, 0.5f);
    EXPECT_EQ(model->localPosition(), Vec3(0.0f, 1.0f, 0.0f));  // a swing does not move it
    // Eleven frames in all make 0.55 s, past the clip's 0.5 s, so rounding in the summed time
    // cannot leave the swing still playing.
    frames(6);
    EXPECT_EQ(animator->playing(), "idle");
    EXPECT_NEAR(pitch(), 0.0f, 1e-3f);
    EXPECT_EQ(animator->timesFired("Attack"), 1);
}

TEST_F(AnimatorPlayback, AFlagRepeatsItsClipWhileOnAndTheIdleClipPlaysOtherwise) {
    animator->setBool("Movement", true);
    frames(5);  // a quarter of the bob: at its top
    EXPECT_EQ(animator->playing(), "Movement");
    EXPECT_NEAR(model->localPosition().y, 1.2f, 1e-3f);
    frames(20);  // a whole bob later: the same height
    EXPECT_NEAR(model->localPosition().y, 1.2f, 1e-3f);
    animator->setBool("Movement", false);
    frames(1);
    EXPECT_EQ(animator->playing(), "idle");
    EXPECT_GT(model->localScale().x, 1.0f);  // the idle pulse
}

TEST_F(AnimatorPlayback, ADisabledAnimatorHoldsItsPoseAndATriggerWaitsForIt) {
    frames(1);
    animator->setEnabled(false);
    animator->setTrigger("Attack");
    frames(5);
    // The trigger is used up by the animator's own update, which does not run while it is
    // disabled.
    EXPECT_TRUE(animator->isTriggerSet("Attack"));
    animator->setEnabled(true);
    frames(1);
    EXPECT_EQ(animator->playing(), "Attack");
}

TEST_F(AnimatorPlayback, ParametersWithoutAClipChangeNothing) {
    frames(1);
    animator->setTrigger("Jump");
    // The controller knows "Attack" as a trigger only, so a flag of that name finds no clip and
    // the idle clip goes on.
    animator->setBool("Attack", true);
    frames(3);
    EXPECT_TRUE(animator->isTriggerSet("Jump"));  // stays set: nothing plays it
    EXPECT_EQ(animator->playing(), "idle");
}

TEST(AnimationClip, EveryShapeStartsAndEndsAtTheRestPose) {
    using Shape = AnimationClip::Shape;
    for (Shape shape :
         {Shape::Swing, Shape::Recoil, Shape::Spin, Shape::Pulse, Shape::Flap, Shape::Bob}) {
        SCOPED_TRACE(static_cast<int>(shape));
        const AnimationClip clip{shape, 0.4f, 1.0f};
        // The clip lasts 0.4 s, yet 1 stands for its end: a place in a clip is given as a
        // fraction, not in seconds.
        for (float t : {0.0f, 1.0f}) {
            const AnimationClip::Pose pose = clip.at(t);
            EXPECT_LT(glm::length(pose.position), 1e-4f);
            EXPECT_LT(angleBetween(pose.rotation, identityRotation()), 0.05f);
            EXPECT_NEAR(pose.scale, 1.0f, 1e-4f);
        }
        // Without this check a shape that never moves would pass. Halfway is avoided because a
        // shape that swings both ways could be back at rest there.
        const AnimationClip::Pose middle = clip.at(0.3f);
        const bool moved = glm::length(middle.position) > 1e-3f ||
                           angleBetween(middle.rotation, identityRotation()) > 0.1f ||
                           std::abs(middle.scale - 1.0f) > 1e-3f;
        EXPECT_TRUE(moved);
    }
}

}  // namespace
}  // namespace engine
