// World transforms and activity in the hierarchy: both are kept between changes, so every way of
// changing an object or one above it must show at once in everything below it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Probe.h"
#include "TestScene.h"

namespace engine::testing {
namespace {

// Allowed difference for each coordinate, to absorb float rounding between the scene's own result
// and the one walked here.
constexpr float kTolerance = 1e-5f;

// The world matrix worked out from scratch through the parents.
Mat4 walkedWorldMatrix(const Object& object) {
    // Builds translation * rotation * scale by hand. Multiplying the first three columns applies
    // the scale before the rotation, and the fourth column carries the position.
    Mat4 local = glm::mat4_cast(object.localRotation());
    local[0] *= object.localScale().x;
    local[1] *= object.localScale().y;
    local[2] *= object.localScale().z;
    local[3] = Vec4(object.localPosition(), 1.0f);
    // Goes up to the object without a parent and reads local values alone, so a kept world matrix
    // that is out of date cannot slip into the expected value.
    return object.parent() == nullptr ? local : walkedWorldMatrix(*object.parent()) * local;
}

// An object is active when its own flag and the flag of each object above it are set; a single one
// that is off decides the answer.
bool walkedActive(const Object& object) {
    for (const Object* o = &object; o != nullptr; o = o->parent()) {
        if (!o->activeSelf()) {
            return false;
        }
    }
    return true;
}

void expectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// A chain root > middle > leaf, plus a sibling of middle, read before every change so that their
// kept values are up to date when the change comes.
class Hierarchy : public ::testing::Test {
public:
    // The whole tree is built first and placed afterwards. With the root at (1, 2, 3) and not
    // turned, the middle stands at (1, 2, 8). The quarter turn of the middle makes a wrong order
    // of multiplication show in the leaf's position.
    Hierarchy() {
        root = &test.scene().createObject("root");
        middle = &test.scene().createObject("middle", root);
        leaf = &test.scene().createObject("leaf", middle);
        sibling = &test.scene().createObject("sibling", root);
        other = &test.scene().createObject("other");
        root->setLocalPosition({1.0f, 2.0f, 3.0f});
        middle->setLocalPosition({0.0f, 0.0f, 5.0f});
        middle->setLocalRotation(yawRotation(90.0f));
        leaf->setLocalPosition({2.0f, 0.0f, 0.0f});
        readAll();
    }

    std::vector<Object*> all() const { return {root, middle, leaf, sibling, other}; }
    // The results are thrown away on purpose: the reads themselves bring the kept values up to
    // date, so that a following change has something to invalidate.
    void readAll() const {
        for (const Object* object : all()) {
            (void)object->position();
            (void)object->activeInHierarchy();
        }
    }
    void expectConsistent(const std::string& after) const {
        for (const Object* object : all()) {
            const Mat4 expected = walkedWorldMatrix(*object);
            const std::string what = object->name() + " after " + after;
            expectNear(object->position(), Vec3(expected[3]), what);
            // The x axis is compared at its full length, so a missed scale shows here; after the
            // root is scaled by 2 it is twice as long. The forward vector is a direction, so the
            // walked column is normalised before that comparison.
            expectNear(object->worldMatrix()[0], expected[0], what + " (x axis)");
            expectNear(object->forward(), glm::normalize(Vec3(expected[2])), what + " (forward)");
            EXPECT_EQ(object->activeInHierarchy(), walkedActive(*object)) << what;
        }
    }

    TestScene test;
    Object* root = nullptr;
    Object* middle = nullptr;
    Object* leaf = nullptr;
    Object* sibling = nullptr;
    Object* other = nullptr;
};

// One row of the table. The function gets the fixture itself, which is why the fixture's members
// are public: the lambdas below are not members of it.
struct Change {
    const char* name;
    std::function<void(Hierarchy&)> apply;
};

// Hierarchy is already a test class, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class HierarchyChange : public Hierarchy, public ::testing::WithParamInterface<Change> {};

TEST_P(HierarchyChange, ShowsAtOnceInEverythingBelow) {
    GetParam().apply(*this);
    // This check also reads each object, so the turn of the root below again meets values that are
    // up to date.
    expectConsistent(GetParam().name);
    // And again after a second change on top of the first, with the values read in between.
    root->setLocalRotation(yawRotation(-30.0f));
    expectConsistent(std::string(GetParam().name) + " and a turn of the root");
}

INSTANTIATE_TEST_SUITE_P(
    Table, HierarchyChange,
    ::testing::Values(
        Change{"moving the root",
               [](Hierarchy& h) {
                   h.root->setPosition({-4.0f, 0.0f, 1.0f});
               }},
        Change{"turning the root",
               [](Hierarchy& h) {
                   h.root->setEulerAngles({0, 45.0f, 0});
               }},
        Change{"scaling the root",
               [](Hierarchy& h) {
                   h.root->setLocalScale({2.0f, 2.0f, 2.0f});
               }},
        Change{"moving the middle by world position",
               [](Hierarchy& h) {
                   h.middle->setPosition({0.0f, 1.0f, 0.0f});
               }},
        Change{"translating the leaf",
               [](Hierarchy& h) {
                   h.leaf->translate({1.0f, 0, 0});
               }},
        Change{"turning the middle to look at a point",
               [](Hierarchy& h) {
                   h.middle->lookAt({10.0f, 0.0f, -3.0f});
               }},
        Change{"moving the middle under the other root",
               [](Hierarchy& h) { h.middle->setParent(h.other); }},
        Change{"moving the middle under the other root without keeping its place",
               [](Hierarchy& h) { h.middle->setParent(h.other, false); }},
        Change{"taking the middle off its parent",
               [](Hierarchy& h) { h.middle->setParent(nullptr); }},
        Change{"deactivating the root", [](Hierarchy& h) { h.root->setActive(false); }},
        Change{"deactivating the middle", [](Hierarchy& h) { h.middle->setActive(false); }},
        Change{"moving the leaf under an inactive object",
               [](Hierarchy& h) {
                   h.other->setActive(false);
                   // Settles "other" as inactive while the leaf is still kept as active, so the
                   // move itself has to turn the leaf off.
                   h.readAll();
                   h.leaf->setParent(h.other);
               }},
        Change{"deactivating, then reactivating the root", [](Hierarchy& h) {
                   h.root->setActive(false);
                   h.readAll();
                   // The middle's own flag goes off while it is already inactive through the root.
                   // When the root comes back, the middle and the leaf have to stay off while the
                   // sibling returns.
                   h.middle->setActive(false);
                   h.root->setActive(true);
               }}));

// Two moves in a row: the first keeps the world place and so rewrites the local one, the second
// keeps the local numbers and lets the world place change.
TEST_F(Hierarchy, ReparentingKeepsTheWorldPlaceUnlessToldNotTo) {
    const Vec3 before = leaf->position();
    leaf->setParent(other);
    expectNear(leaf->position(), before, "kept");
    const Vec3 local = leaf->localPosition();
    leaf->setParent(sibling, false);
    expectNear(leaf->localPosition(), local, "the local place when not kept");
    // The same local point now counts from the sibling, so the expected place is the sibling's
    // walked matrix times that point.
    expectNear(leaf->position(), Vec3(walkedWorldMatrix(*sibling) * Vec4(local, 1.0f)),
               "the world place when not kept");
}

TEST(HierarchyCopies, ACopyPlacedUnderAnInactiveParentIsInactiveAndWhereItsParentIs) {
    TestScene test;
    Scene& scene = test.scene();
    Object& original = scene.createTemplate("original");
    scene.createObject("part", &original).setLocalPosition({0.0f, 1.0f, 0.0f});
    Object& holder = scene.createObject("holder");
    holder.setPosition({5.0f, 0.0f, 0.0f});
    holder.setActive(false);
    Object& copy = scene.instantiate(original, &holder);
    // The copy's own flag was not touched; it is inactive through the holder, and so is its child
    // one level further down.
    EXPECT_FALSE(copy.activeInHierarchy());
    EXPECT_FALSE(copy.child(0).activeInHierarchy());
    // The holder's (5, 0, 0) plus the part's local (0, 1, 0): the copy in between adds no offset
    // of its own.
    expectNear(copy.child(0).position(), {5.0f, 1.0f, 0.0f}, "part of the copy");
    holder.setActive(true);
    EXPECT_TRUE(copy.child(0).activeInHierarchy());
}

TEST(HierarchyRemoval, AChildMarkedWithItsParentLeavesEvenWhenMovedAway) {
    // Declared before the scene and so destroyed after it: the probes write to this trace for as
    // long as they exist.
    Trace trace;
    TestScene test;
    Scene& scene = test.scene();
    Object& parent = scene.createObject("parent");
    parent.setPosition({3.0f, 0.0f, 0.0f});
    Object& child = addProbe(scene, trace, "child", &parent).object();
    child.setLocalPosition({1.0f, 0.0f, 0.0f});
    scene.remove(parent);
    // The parent is already marked, and the child with it. Moving the child out keeps its world
    // place, 3 + 1 = 4 along x, but does not lift the mark.
    child.setParent(nullptr);
    expectNear(child.position(), {4.0f, 0.0f, 0.0f}, "the child on its own");
    test.runFrames(1);
    EXPECT_EQ(scene.find("child"), nullptr);
    // The child was marked through its parent and then stood on its own, yet its removal step has
    // to run exactly once.
    EXPECT_EQ(countOf(trace, "child.remove"), 1);
}

}  // namespace
}  // namespace engine::testing
