// Finding objects: by tag, by name and by component, active live objects only.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Probe.h"
#include "TestScene.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Copies the names in the order given, so that a failed match prints readable text instead of
// pointers.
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
    // Throwing instead of returning null lets callers use the reference directly, and a misspelt
    // name ends the test with its cause.
    throw std::runtime_error("no object named " + name);
}

// A scene in which tagged objects stand between ones that must not be found. Of the objects tagged
// Enemy, e1, e2 and e3 qualify at the start: "asleep" is off by its own flag, "underClosed" is off
// through its parent, and the template and its child are not live objects.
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
              // The template's child is tagged too, so a search that left out just template roots
              // would still be caught.
              templateRoot = &scene.createTemplate("template");
              templateRoot->setTag("Enemy");
              tagged("templateChild", templateRoot);
              tagged("e2");
              scene.createObject("other").setTag("Hero");
              tagged("e3");
          }) {}

    Scene& scene() { return test.scene(); }
    // Members are initialised in the order they are declared. Placed after `test`, this null
    // initialiser would run last and wipe the pointer that the build function had stored.
    Object* templateRoot = nullptr;  // before `test`, which sets it while building
    TestScene test;
};

TEST_F(FindByTag, ListsActiveObjectsInCreationOrder) {
    EXPECT_THAT(names(scene().findAllWithTag("Enemy")), ElementsAre("e1", "e2", "e3"));
    // The single search has to agree with the head of the full list.
    EXPECT_EQ(scene().findWithTag("Enemy")->name(), "e1");
    EXPECT_THAT(names(scene().findAllWithTag("Hero")), ElementsAre("other"));
    EXPECT_THAT(scene().findAllWithTag("Nobody"), IsEmpty());
    EXPECT_EQ(scene().findWithTag("Nobody"), nullptr);
}

// Five changes are made before one search. Turning "closed" on brings in "underClosed" but not
// "closed" itself, which has no Enemy tag. "other" was created between e2 and e3 and has to appear
// there, although it got the tag last.
TEST_F(FindByTag, KeepsCreationOrderWhenObjectsComeBackOrChangeTag) {
    named(scene(), "e1").setActive(false);
    named(scene(), "asleep").setActive(true);
    named(scene(), "closed").setActive(true);
    named(scene(), "e1").setActive(true);
    named(scene(), "other").setTag("Enemy");
    EXPECT_THAT(names(scene().findAllWithTag("Enemy")),
                ElementsAre("e1", "asleep", "underClosed", "e2", "other", "e3"));
}

// A copy keeps the names and tags of its template, so the same name that finds nothing before
// instantiate() finds the copy after it. Both the copy and its child join the list behind e3.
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
    // A frame is run first, so that the object is created with the scene already in play.
    test.runFrames(1);
    scene().createObject("late").setTag("Enemy");
    EXPECT_THAT(names(scene().findAllWithTag("Enemy")), ElementsAre("e1", "e2", "e3", "late"));
}

// What a search by tag must find: every active live object with the tag, in scene order.
std::vector<std::string> scannedWithTag(const Scene& scene, const std::string& tag) {
    // Works the answer out with a plain walk over all objects, using neither of the scene's tag
    // searches, so it can serve as the expected value for them.
    std::vector<std::string> found;
    for (const auto& object : scene.objects()) {
        if (object->tag() == tag && object->activeInHierarchy()) {
            found.push_back(object->name());
        }
    }
    return found;
}

TEST_F(FindByTag, StaysRightAsTheSceneChangesAfterTheFirstSearch) {
    // Searched once first, so every later search reads the list the scene keeps up to date.
    ASSERT_THAT(names(scene().findAllWithTag("Enemy")), ElementsAre("e1", "e2", "e3"));
    ASSERT_THAT(names(scene().findAllWithTag("Hero")), ElementsAre("other"));
    // The changes add up: each starts from what the earlier ones left, so their order matters. The
    // removal step, for example, needs the copy named "template" made three entries before it.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"an early object takes the tag", [&] { named(scene(), "e2").setTag("Hero"); }},
        {"and gives it back", [&] { named(scene(), "e2").setTag("Enemy"); }},
        {"an object moves between searched tags", [&] { named(scene(), "other").setTag("Enemy"); }},
        {"an enemy leaves the tag", [&] { named(scene(), "e1").setTag("Untagged"); }},
        {"a copy of a tagged template", [&] { scene().instantiate(*templateRoot); }},
        {"a new object tagged after it was made",
         [&] { scene().createObject("late").setTag("Enemy"); }},
        {"removed enemies leave with the frame",
         [&] {
             scene().remove(named(scene(), "e3"));
             scene().remove(named(scene(), "template"));
             // Removal takes effect at the end of the frame, so the two marked objects still count
             // here: e2, other, e3, template, templateChild and late make six. After the frame, e3
             // and the whole copy are gone, which leaves three.
             EXPECT_EQ(scannedWithTag(scene(), "Enemy").size(), 6u);
             test.runFrames(1);
         }},
        {"the tag set again to what it is", [&] { named(scene(), "late").setTag("Enemy"); }},
        {"a retag while inactive counts once it is back",
         [&] {
             // "asleep" held the Enemy tag when it was switched off. Retagged before it wakes, it
             // has to turn up under Hero and not under Enemy.
             named(scene(), "asleep").setTag("Hero");
             named(scene(), "asleep").setActive(true);
         }},
    };
    // Both tags are compared after each change, because a retag has to take the object out of one
    // list as well as put it into the other.
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_EQ(names(scene().findAllWithTag("Enemy")), scannedWithTag(scene(), "Enemy")) << what;
        EXPECT_EQ(names(scene().findAllWithTag("Hero")), scannedWithTag(scene(), "Hero")) << what;
    }
    // Written-out lists at the end, so that an error shared by the search and the plain scan would
    // still show.
    EXPECT_THAT(names(scene().findAllWithTag("Enemy")), ElementsAre("e2", "other", "late"));
    EXPECT_THAT(names(scene().findAllWithTag("Hero")), ElementsAre("asleep"));
    EXPECT_EQ(scene().findWithTag("Enemy")->name(), "e2");
}

// Both objects have the same name, so the layer tells them apart: 3 marks the second, active one.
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

// A component with no steps of its own, which gives the searches a type to look for.
class Marker : public ComponentOf<Marker> {
public:
    static constexpr const char* kClassName = "Marker";
};

TEST(Find, ComponentsOnActiveLiveObjectsInSceneOrder) {
    TestScene test([](Scene& scene) {
        // Markers sit on a template, on an inactive object and on two active ones, so each rule of
        // the search has an object that tests it.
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
    // Passing true adds the marker on "off" to those on "a" and "b", which makes three. The
    // template's marker stays out even then.
    EXPECT_EQ(scene.findComponents<Marker>(true).size(), 3u);
    // Searching by the base type matches components of each kind: the marker on "a" plus the probe
    // and the marker on "b". The marker on "off" is left out, since inactive objects were not
    // asked for.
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
        // The root gets its marker last and yet is expected first: the order comes from the place
        // in the tree, not from when a component was attached.
        root.addComponent<Marker>();
    });
    Object& root = *test.scene().find("root");
    std::vector<std::string> found;
    for (Marker* m : root.getComponentsInChildren<Marker>()) {
        found.push_back(m->object().name());
    }
    // "right" is missing because it is inactive, and "rootMarker" because, despite its name, it
    // holds no component.
    EXPECT_THAT(found, ElementsAre("root", "leftLeaf"));
    EXPECT_EQ(root.getComponentsInChildren<Marker>(true).size(), 3u);
    // "left" has no marker itself, so the search has to go down to its child.
    EXPECT_EQ(root.findChild("left")->getComponentInChildren<Marker>()->object().name(),
              "leftLeaf");
    // The object the search starts from is held to the same rule: "right" has a marker but is
    // inactive, so nothing is found.
    EXPECT_EQ(root.findChild("right")->getComponentInChildren<Marker>(), nullptr);
}

// A marker of a kind of its own that derives from Marker, so a list of Markers holds it too.
class SubMarker final : public ComponentOf<SubMarker, Marker> {
public:
    // className() returns this in the lists below, which shows that a SubMarker held as a Marker
    // still reports its own kind.
    static constexpr const char* kClassName = "SubMarker";
};

// Names of the kept markers, and of the markers a full search of the scene finds, in order.
std::vector<std::string> trackedNames(const Scene& scene) {
    std::vector<std::string> found;
    const TrackedComponents<Marker> markers = scene.trackedComponents<Marker>();
    for (size_t i = 0; i < markers.size(); ++i) {
        // The class name is added because one object may hold two markers, and their order on that
        // object is checked too.
        found.push_back(markers[i].object().name() + ":" + markers[i].className());
    }
    return found;
}
std::vector<std::string> searchedNames(const Scene& scene) {
    std::vector<std::string> found;
    // Inactive objects are asked for with true, because the kept list holds them as well; without
    // it "off" would make the two lists differ.
    for (const Marker* marker : scene.findComponents<Marker>(true)) {
        found.push_back(marker->object().name() + ":" + marker->className());
    }
    return found;
}

TEST(Find, TrackedComponentsStayInSceneOrderAsTheSceneChanges) {
    Object* prefab = nullptr;
    TestScene test([&prefab](Scene& scene) {
        // The prefab has a marker on its root and another on its child, so one instantiate() call
        // adds two entries to the kept list.
        prefab = &scene.createTemplate("prefab");
        prefab->addComponent<Marker>();
        scene.createObject("prefabPart", prefab).addComponent<SubMarker>();
        scene.createObject("a").addComponent<Marker>();
        Object& off = scene.createObject("off");
        off.addComponent<SubMarker>();
        off.setActive(false);
        scene.createObject("plain").addComponent<Probe>();
        scene.createObject("b").addComponent<Marker>();
    });
    Scene& scene = test.scene();
    EXPECT_THAT(trackedNames(scene), ElementsAre("a:Marker", "off:SubMarker", "b:Marker"))
        << "inactive objects are kept, templates are not";

    // After each change the kept list must read as a search of the whole scene does.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a marker added to an early object goes with that object",
         [&] { named(scene, "plain").addComponent<SubMarker>(); }},
        {"a second marker on one object follows its first",
         [&] { named(scene, "a").addComponent<SubMarker>(); }},
        {"a new object comes last", [&] { scene.createObject("c").addComponent<Marker>(); }},
        {"a copy of a template brings its whole tree", [&] { scene.instantiate(*prefab); }},
        {"removed objects and their children leave at the end of the frame",
         [&] {
             scene.remove(named(scene, "a"));
             scene.remove(named(scene, "prefab"));
             // The start gives three, "plain" and the second marker on "a" make five, "c" six and
             // the two from the copy eight. Marked objects stay in the list until the frame has
             // run.
             EXPECT_EQ(trackedNames(scene).size(), 8u) << "still there until the frame ends";
             test.runFrames(1);
         }},
        {"an object made after removals comes last",
         [&] { scene.createObject("d").addComponent<SubMarker>(); }},
        {"a marker added to the first object in play goes first",
         [&] { named(scene, "off").addComponent<Marker>(); }},
    };
    // The kept list is fetched anew after each change and compared with a full search, so the
    // first change that breaks the order is named in the failure.
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_EQ(trackedNames(scene), searchedNames(scene)) << what;
    }
    // The last marker was added to "off", the first object left in the scene, so it stands second,
    // right behind that object's older marker, and not at the end.
    EXPECT_THAT(trackedNames(scene), ElementsAre("off:SubMarker", "off:Marker", "plain:SubMarker",
                                                 "b:Marker", "c:Marker", "d:SubMarker"));
}

}  // namespace
}  // namespace engine::testing
