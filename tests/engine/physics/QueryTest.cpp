// Scene-wide queries: which colliders take part, in what order, and what a hit reports.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/core/Engine.h"

namespace engine::physics_test {
namespace {

// Keeps the order and adds one name per collider, so a comparison checks order as well as
// membership, and an object with two colliders in the list appears twice.
std::vector<std::string> namesOf(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Collider* collider : colliders) {
        names.push_back(collider->object().name());
    }
    return names;
}

std::vector<std::string> namesOf(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) {
        names.push_back(hit.object->name());
    }
    return names;
}

// --- Layer masks -------------------------------------------------------------------------

TEST(LayerMaskTest, OnlyHoldsJustThatLayer) {
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) {
        const LayerMask mask = LayerMask::only(layer);
        // Compares each layer with every layer in range, so a mask that also held a neighbour
        // would be caught.
        for (int other = 0; other < LayerMask::kLayerCount; ++other) {
            EXPECT_EQ(mask.contains(other), other == layer) << layer << " vs " << other;
        }
        EXPECT_TRUE(LayerMask::all().contains(layer));
        EXPECT_FALSE(LayerMask::none().contains(layer));
        EXPECT_FALSE((~mask).contains(layer));
    }
}

TEST(LayerMaskTest, LayersOutsideTheRangeAreInNoMask) {
    // The values lie just outside the range or would wrap into it. With an unchecked 32-bit shift
    // on x86, for example, 33 would act as layer 1 and 64 or -32 as layer 0.
    for (int layer : {-1, 32, 33, 64, -32}) {
        EXPECT_EQ(LayerMask::only(layer), LayerMask::none()) << layer;
        EXPECT_FALSE(LayerMask::all().contains(layer)) << layer;
    }
}

// The two lists differ where order matters: overlaps come in the order the objects were made, ray
// hits by distance. For the full mask that is L3, L31, L0 against L0, L3, L31.
struct MaskCase {
    std::string name;
    LayerMask mask;
    std::vector<std::string> overlapped;  // scene order
    std::vector<std::string> rayHits;     // nearest first
};

// Spheres along +z made out of distance order: "L3" at 10, "L31" at 15, "L0" at 5 and one on a
// layer no mask can hold at 20. One ray along +z and one big sphere reach all of them.
class MaskQueryTest : public PhysicsSceneTest, public ::testing::WithParamInterface<MaskCase> {
protected:
    void SetUp() override {
        addSphere("L3", {0, 0, 10}, 1.0f, 3);
        addSphere("L31", {0, 0, 15}, 1.0f, 31);
        addSphere("L0", {0, 0, 5}, 1.0f, 0);
        addSphere("L40", {0, 0, 20}, 1.0f, 40);
    }
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
};

TEST_P(MaskQueryTest, QueriesSeeOnlyLayersInTheMask) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(namesOf(Physics::overlapSphere(scene, {0, 0, 12}, 100.0f, c.mask)), c.overlapped);
    EXPECT_EQ(namesOf(Physics::raycastAll(scene, ray, Physics::kNoLimit, c.mask)), c.rayHits);

    // The single-hit query must agree with the front of the full list, including when the list is
    // empty.
    const std::optional<RaycastHit> nearest =
        Physics::raycast(scene, ray, Physics::kNoLimit, c.mask);
    if (c.rayHits.empty()) {
        // The message is evaluated just when the expectation fails, which means a hit exists, so
        // reading nearest there is fine.
        EXPECT_FALSE(nearest.has_value()) << nearest->object->name();
    } else {
        ASSERT_TRUE(nearest.has_value());
        EXPECT_EQ(nearest->object->name(), c.rayHits.front());
    }
}

// L40 appears in no row, not even allBut0: inverting a mask does not bring in layers outside the
// range.
INSTANTIATE_TEST_SUITE_P(
    Table, MaskQueryTest,
    ::testing::Values(MaskCase{"all", LayerMask::all(), {"L3", "L31", "L0"}, {"L0", "L3", "L31"}},
                      MaskCase{"only3", LayerMask::only(3), {"L3"}, {"L3"}},
                      MaskCase{"only31", LayerMask::only(31), {"L31"}, {"L31"}},
                      MaskCase{"only0", LayerMask::only(0), {"L0"}, {"L0"}},
                      MaskCase{"threeAnd31",
                               LayerMask::only(3) | LayerMask::only(31),
                               {"L3", "L31"},
                               {"L3", "L31"}},
                      MaskCase{"allBut0", ~LayerMask::only(0), {"L3", "L31"}, {"L3", "L31"}},
                      MaskCase{"unusedLayer", LayerMask::only(7), {}, {}},
                      MaskCase{"none", LayerMask::none(), {}, {}}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return info.param.name; });

// --- What a hit reports ------------------------------------------------------------------

TEST_F(PhysicsSceneTest, RaycastReportsTheNearestOfSeveralHits) {
    // Made far to near, mixing shapes, so neither scene order nor shape decides.
    addSphere("far", {0, 0, 20}, 2.0f);
    // Size is the full edge length, so the face towards the ray lies at 12 - 1 = 11.
    addBox("middle", {0, 0, 12}, Vec3(2.0f));
    // The centre is 0.5 off the ray, so the ray enters at 6 - sqrt(1 - 0.25), about 5.134, and not
    // at 5 where the sphere comes closest to the origin's plane.
    SphereCollider& near = addSphere("near", {0.5f, 0, 6}, 1.0f);
    // It has the smallest z, but its surface stays 4 units away from the ray, so it must not count
    // as nearest.
    addSphere("aside", {5, 0, 2}, 1.0f);

    // The direction has length 3, yet distances come out in world units: the box is hit at 11, not
    // at 11 / 3.
    const Ray ray({0, 0, 0}, {0, 0, 3});
    const std::optional<RaycastHit> hit = Physics::raycast(scene, ray);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &near);
    EXPECT_EQ(hit->object, &near.object());
    const float expected = 6.0f - std::sqrt(1.0f - 0.25f);
    EXPECT_NEAR(hit->distance, expected, kTolerance);
    EXPECT_NEAR(hit->point.x, 0.0f, kTolerance);
    EXPECT_NEAR(hit->point.z, expected, kTolerance);

    const std::vector<RaycastHit> all = Physics::raycastAll(scene, ray);
    ASSERT_EQ(namesOf(all), (std::vector<std::string>{"near", "middle", "far"}));
    EXPECT_NEAR(all[1].distance, 11.0f, kTolerance);
    EXPECT_NEAR(all[1].point.z, 11.0f, kTolerance);
    EXPECT_NEAR(all[2].distance, 18.0f, kTolerance);

    // A shorter ray stops before the farther ones.
    EXPECT_EQ(namesOf(Physics::raycastAll(scene, ray, 11.0f)),
              (std::vector<std::string>{"near", "middle"}));
    // 5 falls just short of the nearest surface at about 5.134. The limit itself is inclusive: 11
    // still returned the box hit at 11.
    EXPECT_EQ(namesOf(Physics::raycastAll(scene, ray, 5.0f)), (std::vector<std::string>{}));
    EXPECT_FALSE(Physics::raycast(scene, ray, 5.0f).has_value());
}

TEST_F(PhysicsSceneTest, EqualDistancesGoInSceneOrder) {
    // Both surfaces lie at z = 4, since the sphere's radius and half the box's edge are both 1.
    // With the distances tied, the object made first must come first, so sorting the hits must not
    // swap equal ones.
    addSphere("first", {0, 0, 5}, 1.0f);
    addBox("second", {0, 0, 5}, Vec3(2.0f));
    const Ray ray({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Physics::raycast(scene, ray)->object->name(), "first");
    EXPECT_EQ(namesOf(Physics::raycastAll(scene, ray)),
              (std::vector<std::string>{"first", "second"}));
}

TEST_F(PhysicsSceneTest, EveryColliderOfAnObjectIsQueried) {
    Object& tower = scene.createObject("tower");
    auto& body = tower.addComponent<BoxCollider>();
    // The body spans y from -2 to 2 and the head, centred at 2.5 with radius 1, from 1.5 to 3.5,
    // so the two overlap between 1.5 and 2.
    body.size = {1, 4, 1};
    auto& head = tower.addComponent<SphereCollider>();
    head.center = {0, 2.5f, 0};
    head.radius = 1.0f;

    // The probe is 1.1 from the head's centre, within 1 + 0.2, but 1.6 above the top of the body.
    EXPECT_EQ(Physics::overlapSphere(scene, {0, 3.6f, 0}, 0.2f), (std::vector<Collider*>{&head}));
    // At y = 1.8 the probe is inside both shapes, and they are listed in the order the components
    // were added.
    EXPECT_EQ(Physics::overlapSphere(scene, {0, 1.8f, 0}, 0.1f),
              (std::vector<Collider*>{&body, &head}));
    // Coming from y = 10, the ray meets the top of the head at 3.5 before the body, giving 6.5.
    const std::optional<RaycastHit> fromAbove =
        Physics::raycast(scene, Ray({0, 10, 0}, {0, -1, 0}));
    ASSERT_TRUE(fromAbove.has_value());
    EXPECT_EQ(fromAbove->collider, &head);
    EXPECT_NEAR(fromAbove->distance, 6.5f, kTolerance);
}

TEST_F(PhysicsSceneTest, RayMissReportsNothing) {
    // The sphere ends at x = -1 and the box below starts at x = 1, so the ray at x = 0 passes 1
    // unit from each, and an overlap radius of 0.9 falls short by 0.1.
    addSphere("left", {-2, 0, 5}, 1.0f);
    addBox("right", {2, 0, 5}, Vec3(2.0f));
    const Ray between({0, 0, 0}, {0, 0, 1});
    EXPECT_FALSE(Physics::raycast(scene, between).has_value());
    EXPECT_TRUE(Physics::raycastAll(scene, between).empty());
    EXPECT_TRUE(Physics::overlapSphere(scene, {0, 0, 5}, 0.9f).empty());
    // A zero direction cannot be normalized, so the query has to report a miss instead of a
    // meaningless distance.
    EXPECT_FALSE(Physics::raycast(scene, Ray({-2, 0, 0}, {0, 0, 0})).has_value())
        << "a ray without a direction";
}

TEST_F(PhysicsSceneTest, RayFromInsideHitsAtItsOrigin) {
    addBox("ahead", {0, 0, 3}, Vec3(1.0f));
    SphereCollider& around = addSphere("around", {0, 0, 0}, 5.0f);

    // The origin is sqrt(2) from the sphere's centre, well inside its radius of 5. The hit is
    // reported at the origin with distance 0, not where the ray leaves the sphere at about z =
    // 4.8.
    const Ray ray({1, 1, 0}, {0, 0, 1});
    const std::optional<RaycastHit> hit = Physics::raycast(scene, ray);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &around);
    EXPECT_EQ(hit->distance, 0.0f);
    EXPECT_EQ(hit->point, Vec3(1, 1, 0));
}

// --- Which colliders take part -----------------------------------------------------------

TEST_F(PhysicsSceneTest, InactiveObjectsAreNeverHit) {
    SphereCollider& own = addSphere("switchedOff", {0, 0, 5}, 1.0f);
    Object& parent = scene.createObject("parent");
    Object& child = scene.createObject("child", &parent);
    child.setPosition({0, 0, 10});
    child.addComponent<SphereCollider>().radius = 1.0f;
    const Ray ray({0, 0, 0}, {0, 0, 1});

    // Covers both ways to be inactive: this object by its own flag, the child through its parent
    // while its own flag is left alone. The child is hit again as soon as the parent is switched
    // back on.
    own.object().setActive(false);
    parent.setActive(false);
    EXPECT_FALSE(Physics::raycast(scene, ray).has_value());
    // Centred at z = 7 with radius 10, this would reach both spheres if they were active.
    EXPECT_TRUE(Physics::overlapSphere(scene, {0, 0, 7}, 10.0f).empty());

    parent.setActive(true);
    EXPECT_EQ(namesOf(Physics::raycastAll(scene, ray)), (std::vector<std::string>{"child"}));
    own.object().setActive(true);
    EXPECT_EQ(namesOf(Physics::raycastAll(scene, ray)),
              (std::vector<std::string>{"switchedOff", "child"}));
}

TEST_F(PhysicsSceneTest, TemplatesAreNeverHitButTheirCopiesAre) {
    Object& prefab = scene.createTemplate("enemy");
    prefab.addComponent<SphereCollider>().radius = 1.0f;
    // The part is made as a child of the template, so it must be left out of queries too and be
    // copied along with it.
    Object& part = scene.createObject("shield", &prefab);
    part.setLocalPosition({0, 0, -1});
    part.addComponent<BoxCollider>();
    const Ray ray({0, 0, -10}, {0, 0, 1});

    EXPECT_FALSE(Physics::raycast(scene, ray).has_value());
    EXPECT_TRUE(Physics::overlapSphere(scene, {0, 0, 0}, 3.0f).empty());

    Object& copy = scene.instantiate(prefab, {0, 0, 5}, identityRotation());
    const std::vector<RaycastHit> hits = Physics::raycastAll(scene, ray);
    ASSERT_EQ(namesOf(hits), (std::vector<std::string>{"shield", "enemy"}));
    EXPECT_EQ(hits[1].object, &copy);
    // The copy has the same name as its template, so the pointers are what tell the two apart.
    EXPECT_NE(hits[1].collider, prefab.getComponent<SphereCollider>());
    // The copy stands at z = 5 and its shield at 4. From z = -10 the shield's face, half a unit
    // nearer, is 13.5 away, and the sphere of radius 1 is 10 + 5 - 1 = 14 away.
    EXPECT_NEAR(hits[0].distance, 13.5f, kTolerance);
    EXPECT_NEAR(hits[1].distance, 14.0f, kTolerance) << "the copy keeps the radius";
}

// A probe that, during a real frame, removes its target and queries for it straight after.
struct RemovalProbe final : ComponentOf<RemovalProbe> {
    static constexpr const char* kClassName = "RemovalProbe";
    void onFrame(float) override {
        if (!target) {
            return;
        }
        // Removal is deferred, so the queries below run while the object is still in the scene.
        scene().remove(*target);
        const Ray ray({0, 0, 0}, {0, 0, 1});
        const std::optional<RaycastHit> hit = Physics::raycast(scene(), ray);
        // Compared before target is reset below, since the pointer is what proves the hit is the
        // removed object.
        hitAfterRemove = hit && hit->object == target.get();
        overlapAfterRemove = Physics::overlapSphere(scene(), {0, 0, 5}, 0.1f).size() == 1;
        // Clearing the target makes later frames return early, so the recorded results are not
        // overwritten.
        target.reset();
    }
    Ref<Object> target;
    bool hitAfterRemove = false;
    bool overlapAfterRemove = false;
};

TEST(PhysicsRemovalTest, RemovedObjectIsStillHitUntilTheFrameEnds) {
    Engine engine;
    engine.registerScene(0, "field", [](Scene& scene) {
        Object& target = scene.createObject("target");
        target.setPosition({0, 0, 5});
        target.addComponent<SphereCollider>().radius = 1.0f;
        // The results are kept in the probe because the time between removal and the end of the
        // frame can be observed just from inside a running frame.
        scene.createObject("probe").addComponent<RemovalProbe>().target = &target;
    });
    engine.loadSceneNow(0);
    const Ray ray({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(Physics::raycast(engine.scene(), ray).has_value());

    engine.runFrame(1.0 / 60.0);
    // Looked up after the frame to read what the probe recorded while its target was still pending
    // removal.
    const auto* probe = engine.scene().findComponent<RemovalProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->hitAfterRemove);
    EXPECT_TRUE(probe->overlapAfterRemove);
    EXPECT_FALSE(Physics::raycast(engine.scene(), ray).has_value()) << "gone once the frame ended";
    EXPECT_TRUE(Physics::overlapSphere(engine.scene(), {0, 0, 5}, 0.1f).empty());
}

TEST_F(PhysicsSceneTest, RemovalPendingObjectIsHitUntilRemovalsAreFlushed) {
    Object& parent = scene.createObject("parent");
    parent.setPosition({0, 0, 5});
    parent.addComponent<SphereCollider>();
    Object& child = scene.createObject("child", &parent);
    // A local offset of 5 below a parent at z = 5 puts the child at z = 10, behind the parent on
    // the same ray.
    child.setLocalPosition({0, 0, 5});
    child.addComponent<SphereCollider>();
    scene.begin();
    const Ray ray({0, 0, 0}, {0, 0, 1});

    // Removing the parent takes the child with it. Both are still hit until flushRemovals, which
    // this test calls itself because no Engine runs the frame, and both are gone afterwards.
    scene.remove(parent);
    EXPECT_EQ(namesOf(Physics::raycastAll(scene, ray)),
              (std::vector<std::string>{"parent", "child"}));
    scene.flushRemovals();
    EXPECT_TRUE(Physics::raycastAll(scene, ray).empty());
}

// --- Fields --------------------------------------------------------------------------------

// Writes every float field it is shown, so the test can see which fields a collider describes.
class FloatWriter final : public FieldVisitor {
public:
    // Writes 1, 2, 3 and so on in the order of the calls, so a name tied to the wrong field shows
    // up as a wrong value. The using declaration below keeps the other value overloads of the base
    // visible, which this override would otherwise hide.
    void value(const char* name, float& v) override {
        names.emplace_back(name);
        v = static_cast<float>(names.size());
    }
    using FieldVisitor::value;
    std::vector<std::string> names;
};

TEST(ColliderFieldsTest, DescribeReachesEveryShapeField) {
    Time time;
    Scene scene(0, "fields", time);
    Object& object = scene.createObject("holder");

    auto& sphere = object.addComponent<SphereCollider>();
    FloatWriter sphereWriter;
    // describe passes its fields by reference, so the visitor changes the collider itself: the
    // centre becomes (1, 2, 3) and the radius 4.
    sphere.describe(sphereWriter);
    EXPECT_STREQ(sphere.className(), "SphereCollider");
    EXPECT_EQ(sphereWriter.names,
              (std::vector<std::string>{"centerX", "centerY", "centerZ", "radius"}));
    EXPECT_EQ(sphere.center, Vec3(1, 2, 3));
    EXPECT_EQ(sphere.radius, 4.0f);

    auto& box = object.addComponent<BoxCollider>();
    // A fresh writer starts counting at 1 again, so the box gets centre (1, 2, 3) and size (4, 5,
    // 6).
    FloatWriter boxWriter;
    box.describe(boxWriter);
    EXPECT_STREQ(box.className(), "BoxCollider");
    EXPECT_EQ(boxWriter.names, (std::vector<std::string>{"centerX", "centerY", "centerZ", "sizeX",
                                                         "sizeY", "sizeZ"}));
    EXPECT_EQ(box.center, Vec3(1, 2, 3));
    EXPECT_EQ(box.size, Vec3(4, 5, 6));

    // clone returns a Component pointer, so the cast checks that the concrete type survived, and
    // the size written above shows that field values are copied too.
    const std::unique_ptr<Component> copy = box.clone();
    const auto* boxCopy = dynamic_cast<const BoxCollider*>(copy.get());
    ASSERT_NE(boxCopy, nullptr);
    EXPECT_EQ(boxCopy->size, Vec3(4, 5, 6));
}

}  // namespace
}  // namespace engine::physics_test
