/*
 * Sets, reads and consumes an animator's parameters by hand, with no controller and no frames run,
 * so a trigger goes away only when a test consumes or resets it. Flags keep their value until
 * written again, and a visitor receives the state, triggers and flags as named fields.
 */
#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    // Declaration order matters: the scene is built from time and the animator from the scene.
    Time time;
    Scene scene{0, "anim", time};
    Animator& animator = scene.createObject("Hero").addComponent<Animator>();
};

TEST_F(AnimatorTest, ATriggerIsConsumedOnce) {
    animator.setTrigger("Attack");
    animator.setTrigger("Attack");  // setting twice before it plays still plays once
    EXPECT_TRUE(animator.isTriggerSet("Attack"));
    EXPECT_TRUE(animator.consumeTrigger("Attack"));
    EXPECT_FALSE(animator.consumeTrigger("Attack"));
    EXPECT_FALSE(animator.isTriggerSet("Attack"));
}

TEST_F(AnimatorTest, TriggersAreSeparateAndCanBeReset) {
    animator.setTrigger("Attack");
    animator.setTrigger("Die");
    animator.resetTrigger("Attack");
    // Resetting a name that was never set is allowed and leaves "Die" waiting.
    animator.resetTrigger("NeverSet");
    EXPECT_FALSE(animator.consumeTrigger("Attack"));
    EXPECT_TRUE(animator.consumeTrigger("Die"));
}

TEST_F(AnimatorTest, FlagsKeepTheirValueAndDefaultToFalse) {
    EXPECT_FALSE(animator.getBool("Walking"));
    animator.setBool("Walking", true);
    EXPECT_TRUE(animator.getBool("Walking"));
    EXPECT_TRUE(animator.getBool("Walking"));
    animator.setBool("Walking", false);
    EXPECT_FALSE(animator.getBool("Walking"));
}

class Recorder final : public FieldVisitor {
public:
    void value(const char* name, bool& v) override { fields[name] = v ? "true" : "false"; }
    void value(const char* name, std::string& v) override { fields[name] = v; }
    std::map<std::string, std::string> fields;
};

TEST_F(AnimatorTest, DescribesStateTriggersAndFlags) {
    animator.setState("Idle");
    // Set in this order but listed as "Attack, Die", so the description does not follow the order
    // of setting.
    animator.setTrigger("Die");
    animator.setTrigger("Attack");
    animator.setBool("Walking", true);
    Recorder recorder;
    animator.describe(recorder);
    // A field that was never visited reads as an empty string here, so the comparison fails
    // instead of throwing.
    EXPECT_EQ(recorder.fields["state"], "Idle");
    EXPECT_EQ(recorder.fields["triggers"], "Attack, Die");
    EXPECT_EQ(recorder.fields["Walking"], "true");
}

}  // namespace
}  // namespace engine
