// Templates and their copies.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Probe.h"
#include "TestScene.h"
#include "engine/core/Describe.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Checks what a copy of a template takes over, what it gets for itself, and that the template
// stays out of play. The fixture builds one template tree whose Turret holds plain values and Refs
// to objects inside and outside that tree. Tests instantiate it and compare the copy with the
// original through the pointers saved while building. Turret notes its position and counts its
// steps as they happen, so the tests can also tell when a copy was placed, created and played.
// Vectors are compared per component to within 1e-4, since scaling and turning leave rounding
// errors.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A component with one field of every kind a component can describe.
class Turret : public ComponentOf<Turret> {
public:
    static constexpr const char* kClassName = "Turret";

    // Refs passed to the visitor are pointed at the copy's own objects when their target lies
    // inside the copied tree. A Ref left out keeps its value and goes on pointing into the source
    // tree, so a new Ref field belongs in this list.
    void describe(FieldVisitor& v) override {
        v.value("ammo", ammo);
        v.value("range", range);
        v.value("label", label);
        v.value("armed", armed);
        v.value("muzzle", muzzle);
        v.value("target", target);
        v.value("points", points);
        v.value("sight", sight);
    }
    void onCreate() override {
        ++created;
        // Noted here because a check made after instantiate returns could not tell whether the
        // copy was placed before or after its creation step.
        positionAtCreate = object().position();
        // An unset muzzle gives -1 in each component, which differs from the field's initial
        // zeros, so "no muzzle" and "never created" can be told apart.
        muzzleAtCreate = muzzle ? muzzle->position() : Vec3(-1.0f);
    }
    void onFrame(float) override { ++frames; }

    int ammo = 0;
    float range = 0.0f;
    std::string label;
    bool armed = false;
    Ref<Object> muzzle;               // inside the tree
    Ref<Object> target;               // outside the tree
    std::vector<Ref<Object>> points;  // inside the tree
    Ref<Probe> sight;                 // a component inside the tree
    Ref<Object> undescribed;          // not described, so never remapped

    int created = 0;
    int frames = 0;
    Vec3 positionAtCreate{0.0f};
    Vec3 muzzleAtCreate{0.0f};
};

// A scene with a turret template: root "turret" with children "muzzle" and "base", and "gear"
// under "base"; plus a live "enemy" outside the template.
class TemplateScene : public ::testing::Test {
protected:
    TemplateScene()
        : test([this](Scene& scene) {
              // Made without a parent, so it is a live object and stands outside the template
              // tree.
              enemy = &scene.createObject("enemy");
              original = &scene.createTemplate("turret");
              original->setTag("Hero");
              original->setLayer(2);
              original->setLocalPosition({1.0f, 0.0f, 0.0f});
              original->setLocalScale(Vec3(2.0f));
              // Passing the template as the parent makes the new object part of the template, as
              // it does for "base" and, through it, "gear".
              Object& muzzle = scene.createObject("muzzle", original);
              muzzle.setLocalPosition({0.0f, 1.0f, 2.0f});
              Object& base = scene.createObject("base", original);
              Object& gear = scene.createObject("gear", &base);
              // Gives the tree one inactive part, two levels down, to show that copies keep this
              // state and that such a part gets no frame steps.
              gear.setActive(false);
              Probe& sight = gear.addComponent<Probe>();

              turret = &original->addComponent<Turret>();
              // The values differ from the field defaults, so a field that was not carried over
              // shows up in the comparison.
              turret->ammo = 7;
              turret->range = 3.5f;
              turret->label = "Gunner";
              turret->armed = true;
              turret->muzzle = muzzle;
              turret->target = *enemy;
              turret->points = {Ref<Object>(muzzle), Ref<Object>(base)};
              turret->sight = sight;
              turret->undescribed = muzzle;
          }) {}

    Scene& scene() { return test.scene(); }

    // Set while building, so declared before `test`.
    Object* enemy = nullptr;
    // Points at the template itself, which is not listed among the scene's objects; the pointer
    // stays usable through the tests because templates are not removed.
    Object* original = nullptr;
    Turret* turret = nullptr;
    TestScene test;
};

TEST_F(TemplateScene, CopyClonesTheTreeAndEveryFieldValue) {
    Object& copy = scene().instantiate(*original);
    EXPECT_FALSE(copy.isTemplate());
    EXPECT_NE(&copy, original);
    EXPECT_EQ(copy.name(), "turret");
    EXPECT_EQ(copy.tag(), "Hero");
    EXPECT_EQ(copy.layer(), 2);
    expectNear(copy.localPosition(), {1.0f, 0.0f, 0.0f});
    expectNear(copy.localScale(), Vec3(2.0f));
    ASSERT_EQ(copy.childCount(), 2u);
    EXPECT_EQ(copy.child(0).name(), "muzzle");
    EXPECT_EQ(copy.child(1).name(), "base");
    ASSERT_NE(copy.findChild("base")->findChild("gear"), nullptr);
    EXPECT_FALSE(copy.findChild("base")->findChild("gear")->activeSelf());
    // Being a template must not be carried over, neither at the root nor further down, or the copy
    // would get no steps.
    for (Object* part : {&copy, copy.findChild("muzzle"), copy.findChild("base")}) {
        EXPECT_FALSE(part->isTemplate()) << part->name();
    }

    Turret* cloned = copy.getComponent<Turret>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_NE(cloned, turret);
    EXPECT_EQ(cloned->ammo, 7);
    EXPECT_EQ(cloned->range, 3.5f);
    EXPECT_EQ(cloned->label, "Gunner");
    EXPECT_TRUE(cloned->armed);

    // Writes to the copy and reads the template, to show that the two do not share their fields.
    cloned->ammo = 1;
    EXPECT_EQ(turret->ammo, 7);
}

TEST_F(TemplateScene, RefsInsideTheTreePointAtTheCopysOwnObjects) {
    Object& first = scene().instantiate(*original);
    Object& second = scene().instantiate(*original);
    // Both copies are checked after the second was made, so this also shows that making it left
    // the first one's Refs alone.
    for (Object* copy : {&first, &second}) {
        SCOPED_TRACE(copy == &first ? "first copy" : "second copy");
        const Turret& t = *copy->getComponent<Turret>();
        Object* muzzle = copy->findChild("muzzle");
        Object* base = copy->findChild("base");
        EXPECT_EQ(t.muzzle.get(), muzzle);
        ASSERT_EQ(t.points.size(), 2u);
        EXPECT_EQ(t.points[0].get(), muzzle);
        EXPECT_EQ(t.points[1].get(), base);
        // A Ref to a component is remapped as well, to the Probe on the copy's own "gear".
        EXPECT_EQ(t.sight.get(), base->findChild("gear")->getComponent<Probe>());
        // Outside the tree: kept.
        EXPECT_EQ(t.target.get(), enemy);
        // Not described: still the template's, which is why every Ref field is described.
        EXPECT_EQ(t.undescribed.get(), original->findChild("muzzle"));
    }
    EXPECT_NE(first.getComponent<Turret>()->muzzle.get(),
              second.getComponent<Turret>()->muzzle.get());
    // Copying must not write to its source: the template's Ref still leads to the template's own
    // muzzle.
    EXPECT_EQ(turret->muzzle.get(), original->findChild("muzzle"));
}

TEST_F(TemplateScene, CopyOfACopyPointsAtItsOwnObjects) {
    Object& copy = scene().instantiate(*original);
    // The source here is a live copy, not a template; Refs are remapped relative to whichever tree
    // is being copied.
    Object& copyOfCopy = scene().instantiate(copy);
    EXPECT_EQ(copyOfCopy.getComponent<Turret>()->muzzle.get(), copyOfCopy.findChild("muzzle"));
    EXPECT_EQ(copy.getComponent<Turret>()->muzzle.get(), copy.findChild("muzzle"));
}

TEST_F(TemplateScene, TheTemplateNeverGetsSteps) {
    // Made first to serve as the control: it goes through the same three frames and gets 1
    // creation step and 3 frame steps, while the template gets none.
    Object& copy = scene().instantiate(*original);
    original->setActive(false);
    original->setActive(true);
    // On a live object this would start frame steps. It also changes the template itself, so
    // copies made after it have an active "gear".
    original->findChild("base")->findChild("gear")->setActive(true);
    scene().remove(*original);  // no effect on templates
    test.runFrames(3);

    EXPECT_EQ(turret->created, 0);
    EXPECT_EQ(turret->frames, 0);
    Probe& templateSight = *original->findChild("base")->findChild("gear")->getComponent<Probe>();
    EXPECT_EQ(templateSight.frames, 0);
    EXPECT_EQ(templateSight.physicsSteps, 0);
    EXPECT_EQ(copy.getComponent<Turret>()->created, 1);
    EXPECT_EQ(copy.getComponent<Turret>()->frames, 3);

    // The template still serves after all that.
    Object& later = scene().instantiate(*original);
    EXPECT_EQ(later.getComponent<Turret>()->muzzle.get(), later.findChild("muzzle"));
}

TEST_F(TemplateScene, InactivePartsOfACopyWaitForActivation) {
    Object& copy = scene().instantiate(*original);
    Object& gear = *copy.findChild("base")->findChild("gear");
    test.runFrames(2);
    EXPECT_EQ(gear.getComponent<Probe>()->frames, 0);
    gear.setActive(true);
    test.runFrames(2);
    // Counts from the activation: 2 of the 4 frames run, with nothing made up for the first two.
    EXPECT_EQ(gear.getComponent<Probe>()->frames, 2);
}

TEST_F(TemplateScene, CopyIsPlacedBeforeItsCreationStep) {
    const Vec3 at{10.0f, 0.0f, 5.0f};
    // The given position replaces the template's own (1, 0, 0), while its scale of 2 stays in
    // force.
    Object& copy = scene().instantiate(*original, at, yawRotation(90.0f));
    const Turret& t = *copy.getComponent<Turret>();
    EXPECT_EQ(t.created, 1);
    expectNear(t.positionAtCreate, at);
    // Muzzle at local (0, 1, 2), scaled by 2 and turned a quarter to the right.
    expectNear(t.muzzleAtCreate, at + Vec3(4.0f, 2.0f, 0.0f));
    // Worked through: (0, 1, 2) times 2 is (0, 2, 4), the turn takes z to x and gives (4, 2, 0),
    // and adding `at` gives (14, 2, 5). It must match what onCreate saw.
    expectNear(copy.findChild("muzzle")->position(), at + Vec3(4.0f, 2.0f, 0.0f));
}

TEST_F(TemplateScene, CopyUnderAParentStandsWhereItIsPlacedInTheWorld) {
    Object& holder = scene().createObject("holder");
    holder.setPosition({0.0f, 5.0f, 0.0f});
    // The position is meant in world space even with a parent, so the local one is derived: (1, 5,
    // 1) less the holder's (0, 5, 0) is (1, 0, 1).
    Object& copy =
        scene().instantiate(*original, Vec3(1.0f, 5.0f, 1.0f), identityRotation(), &holder);
    EXPECT_EQ(copy.parent(), &holder);
    EXPECT_THAT(std::vector<Object*>(holder.children()), ElementsAre(&copy));
    expectNear(copy.position(), {1.0f, 5.0f, 1.0f});
    expectNear(copy.localPosition(), {1.0f, 0.0f, 1.0f});
    // Without a placement the copy keeps the template's local pose under its parent.
    Object& plain = scene().instantiate(*original, &holder);
    // The template's local (1, 0, 0) on top of the holder's (0, 5, 0).
    expectNear(plain.position(), {1.0f, 5.0f, 0.0f});
}

TEST_F(TemplateScene, CopiesMadeDuringPlayAreCreatedAtOnceAndThenPlay) {
    test.runFrames(1);
    Object& copy = scene().instantiate(*original);
    // No frame has run since the copy was made, so the creation step took place inside
    // instantiate.
    EXPECT_EQ(copy.getComponent<Turret>()->created, 1);
    test.runFrames(2);
    EXPECT_EQ(copy.getComponent<Turret>()->frames, 2);
    scene().remove(copy);
    // The frame lets the removal take effect before the objects are counted.
    test.runFrames(1);
    EXPECT_EQ(turret->ammo, 7);
    // Neither the template nor its parts count here, and the removed copy is gone with its
    // children.
    EXPECT_EQ(scene().objects().size(), 1u);  // the enemy
}

TEST(Template, ChildrenMadeUnderATemplateArePartOfIt) {
    TestScene test([](Scene& scene) {
        Object& original = scene.createTemplate("root");
        Object& child = scene.createObject("child", &original);
        EXPECT_TRUE(child.isTemplate());
        // Its parent is not the template root but a child of it, so membership has to pass down
        // level by level.
        scene.createObject("grandchild", &child);
    });
    // Three objects were made and none is listed, so the grandchild counts as part of the template
    // too.
    EXPECT_TRUE(test.scene().objects().empty());
}

}  // namespace
}  // namespace engine::testing
