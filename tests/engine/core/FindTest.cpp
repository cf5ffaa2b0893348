// Finding objects: by tag, by name and by component, active live objects only.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Probe.h"
#include "TestScene.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> names(const std::vector<Object*>& objects) {
    std::vector<std::string> found;
    for (const Object* object : objects) {
        found.push_back(object->name());
    }
    return found;
}

// Any live object by name, active or not.
Object& named(Scene& scene, const std::string& name) {
    for (const auto& object : scene.objects()) {
        if (object->name() == name) {
            return *object;
        }
    }
    throw std::runtime_error("no object named " + name);
}

class FindByTag : public ::testing::Test {
protected:
    FindByTag()
        : test([this](Scene& scene) {
              auto tagged = [&scene](const char* name, Object* parent = nullptr) -> Object& {
                  Object& object = scene.createObject(name, parent);
                  object.setTag("Enemy");
                  return object;
              };
              tagged("e1");
              Object& sleeping = tagged("asleep");
              sleeping.setActive(false);
              Object& closed = scene.createObject("closed");
              closed.setActive(false);
              tagged("underClosed", &closed);
              templateRoot = &scene.createTemplate("template");
              templateRoot->setTag("Enemy");
              tagged("templateChild", templateRoot);
              tagged("e2");
              scene.createObject("other").setTag("Hero");
              tagged("e3");
          }) {}

    Scene& scene() { return test.scene(); }
    Object* templateRoot = nullptr;  // before `test`, which sets it while building
    TestScene test;
};

TEST_F(FindByTag, ListsActiveObjectsInCreationOrder) {
    EXPECT_THAT(names(scene().findAllWithTag("Enemy")), ElementsAre("e1", "e2", "e3"));
    EXPECT_EQ(scene().findWithTag("Enemy")->name(), "e1");
    EXPECT_THAT(names(scene().findAllWithTag("Hero")), ElementsAre("other"));
    EXPECT_THAT(scene().findAllWithTag("Nobody"), IsEmpty());
    EXPECT_EQ(scene().findWithTag("Nobody"), nullptr);
}

TEST_F(FindByTag, KeepsCreationOrderWhenObjectsComeBackOrChangeTag) {
    named(scene(), "e1").setActive(false);
    named(scene(), "asleep").setActive(true);
    named(scene(), "closed").setActive(true);
    named(scene(), "e1").setActive(true);
    named(scene(), "other").setTag("Enemy");
    EXPECT_THAT(names(scene().findAllWithTag("Enemy")),
                ElementsAre("e1", "asleep", "underClosed", "e2", "other", "e3"));
}

TEST_F(FindByTag, ListsCopiesButNeverTheirTemplate) {
    EXPECT_EQ(scene().find("template"), nullptr);
    EXPECT_EQ(scene().find("templateChild"), nullptr);

    Object& copy = scene().instantiate(*templateRoot);
    EXPECT_THAT(names(scene().findAllWithTag("Enemy")),
                ElementsAre("e1", "e2", "e3", "template", "templateChild"));
    EXPECT_EQ(scene().find("template"), &copy);
    for (Object* object : scene().findAllWithTag("Enemy")) {
        EXPECT_FALSE(object->isTemplate()) << object->name();
    }
}

TEST_F(FindByTag, ListsObjectsMadeDuringPlayAfterTheOthers) {
    test.runFrames(1);
    scene().createObject("late").setTag("Enemy");
    EXPECT_THAT(names(scene().findAllWithTag("Enemy")), ElementsAre("e1", "e2", "e3", "late"));
}

TEST(Find, ByNameSkipsInactiveObjects) {
    TestScene test([](Scene& scene) {
        scene.createObject("twin").setActive(false);
        Object& second = scene.createObject("twin");
        second.setLayer(3);
    });
    ASSERT_NE(test.scene().find("twin"), nullptr);
    EXPECT_EQ(test.scene().find("twin")->layer(), 3);
    EXPECT_EQ(test.scene().find("nobody"), nullptr);
}

class Marker : public ComponentOf<Marker> {
public:
    static constexpr const char* kClassName = "Marker";
};

TEST(Find, ComponentsOnActiveLiveObjectsInSceneOrder) {
    TestScene test([](Scene& scene) {
        scene.createTemplate("template").addComponent<Marker>();
        Object& off = scene.createObject("off");
        off.addComponent<Marker>();
        off.setActive(false);
        scene.createObject("a").addComponent<Marker>();
        Object& b = scene.createObject("b");
        b.addComponent<Probe>();
        b.addComponent<Marker>();
    });
    Scene& scene = test.scene();
    ASSERT_NE(scene.findComponent<Marker>(), nullptr);
    EXPECT_EQ(scene.findComponent<Marker>()->object().name(), "a");

    std::vector<std::string> active;
    for (Marker* m : scene.findComponents<Marker>()) {
        active.push_back(m->object().name());
    }
    EXPECT_THAT(active, ElementsAre("a", "b"));
    EXPECT_EQ(scene.findComponents<Marker>(true).size(), 3u);
    EXPECT_EQ(scene.findComponents<Component>().size(), 3u);
}

TEST(Find, ComponentsInChildrenDepthFirst) {
    TestScene test([](Scene& scene) {
        Object& root = scene.createObject("root");
        Object& left = scene.createObject("left", &root);
        scene.createObject("leftLeaf", &left).addComponent<Marker>();
        Object& right = scene.createObject("right", &root);
        right.addComponent<Marker>();
        right.setActive(false);
        scene.createObject("rootMarker", &root);
        root.addComponent<Marker>();
    });
    Object& root = *test.scene().find("root");
    std::vector<std::string> found;
    for (Marker* m : root.getComponentsInChildren<Marker>()) {
        found.push_back(m->object().name());
    }
    EXPECT_THAT(found, ElementsAre("root", "leftLeaf"));
    EXPECT_EQ(root.getComponentsInChildren<Marker>(true).size(), 3u);
    EXPECT_EQ(root.findChild("left")->getComponentInChildren<Marker>()->object().name(),
              "leftLeaf");
    EXPECT_EQ(root.findChild("right")->getComponentInChildren<Marker>(), nullptr);
}

}  // namespace
}  // namespace engine::testing
