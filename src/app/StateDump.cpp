/*
 * Builds one JSON object describing the session: time, scene, selected classes, references,
 * journal and store. dumpState walks the scene twice, first to find an instance for each class
 * section, then to let every component describe itself to a ReferenceWriter. That writer sorts the
 * referenced texts, objects and buttons into three Members lists, which then become objects of the
 * dump. Keys stay in the order they are added, so the order of statements in dumpState sets the
 * order of the output.
 */
#include "app/StateDump.h"

#include <string>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/Journal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/dump/JsonValues.h"
#include "game/dump/StateSections.h"

namespace app {

namespace {

using json = nlohmann::ordered_json;

// What a reference field points at, as far as the dump cares.
enum class Target { Text, Object, Button, Other };

// A dump visits every reference of every component; dynamic_cast would walk the class tree for
// each one, so the kind of each concrete class is worked out once and found again by its type.
Target targetKind(engine::Handled& target) {
    // The kind depends on the concrete class alone, so an entry stays valid once made. Each thread
    // has its own map, so no lock is needed.
    thread_local std::unordered_map<const std::type_info*, Target> known;
    const std::type_info* type = &typeid(target);
    if (const auto found = known.find(type); found != known.end()) {
        return found->second;
    }
    Target kind = Target::Other;
    // The first match wins. ReferenceWriter::reference bases its static_casts on this answer, so a
    // kind may be given only after its dynamic_cast has succeeded.
    if (dynamic_cast<engine::Text*>(&target) != nullptr) {
        kind = Target::Text;
    } else if (dynamic_cast<engine::Object*>(&target) != nullptr) {
        kind = Target::Object;
    } else if (dynamic_cast<engine::Button*>(&target) != nullptr) {
        kind = Target::Button;
    }
    known.emplace(type, kind);
    return kind;
}

// One object of the dump whose members come in one by one: the first value of a key stays.
class Members {
public:
    void add(std::string key, json value) {
        // insert tells whether the key is new, so a later value under the same key is dropped. The
        // set makes this test cheap, while the vector keeps the order of arrival.
        if (keys_.insert(key).second) {
            members_.emplace_back(std::move(key), std::move(value));
        }
    }
    json take() { return json::object_t(members_.begin(), members_.end()); }

private:
    std::vector<std::pair<std::string, json>> members_;
    std::unordered_set<std::string> keys_;
};

// Collects the texts, objects and buttons that a component's reference fields point at.
class ReferenceWriter final : public engine::FieldVisitor {
public:
    ReferenceWriter(Members& texts, Members& active, Members& buttons)
        : texts_(texts), active_(active), buttons_(buttons) {}

    // Has to be called before a component describes itself, because the name starts every key.
    // Only the pointer is kept, so the name must stay alive during that describe call.
    void setClassName(const char* className) { className_ = className; }

    void reference(const char* name, int index, engine::HandleId& id) override {
        engine::Handled* target = engine::HandleTable::lookup(id);
        // A reference without a target adds no key, which leaves the key free for the same field
        // of a later component of that class. Templates below are skipped with the same effect.
        if (target == nullptr) {
            return;
        }
        switch (targetKind(*target)) {
            case Target::Text:
                texts_.add(key(name, index), static_cast<engine::Text*>(target)->text());
                break;
            case Target::Object:
                if (auto* object = static_cast<engine::Object*>(target); !object->isTemplate()) {
                    active_.add(key(name, index), object->activeSelf());
                }
                break;
            case Target::Button:
                // What the player sees: a button that takes a press, not a dimmed or hidden one.
                if (auto* button = static_cast<engine::Button*>(target);
                    !button->object().isTemplate()) {
                    buttons_.add(key(name, index), button->isInteractable());
                }
                break;
            case Target::Other:
                break;
        }
    }

private:
    std::string key(const char* name, int index) const {
        std::string key = className_;
        key += '.';
        key += name;
        // A negative index marks a plain field, giving Class.field; an element of a list gives
        // Class.field[2].
        if (index >= 0) {
            key += "[" + std::to_string(index) + "]";
        }
        return key;
    }

    const char* className_ = "";
    Members& texts_;
    Members& active_;
    Members& buttons_;
};

json journalChannel(std::string_view channel, bool flatten) {
    json list = json::array();
    for (engine::Journal::Entry& entry : engine::Journal::drain(channel)) {
        // Flattening keeps just the first item of an entry, so ["a", "b"] becomes "a". An empty
        // entry becomes "" and still takes its place, so the list has as many items as the channel
        // had entries.
        if (flatten) {
            list.push_back(entry.empty() ? std::string() : entry.front());
        } else {
            list.push_back(entry);
        }
    }
    return list;
}

}  // namespace

json dumpState(GameSession& session) {
    engine::Engine& engine = session.engine();
    const engine::Time& time = engine.time();
    json dump = json::object();
    dump["scene"] = engine.hasScene() ? json(engine.scene().index()) : json(nullptr);
    dump["frame"] = time.frame;
    dump["realTime"] = time.realTime;
    dump["gameTime"] = time.gameTime;
    dump["timeScale"] = game::jsonFloat(time.timeScale);

    // The first live instance of each class that has a section, found in one pass.
    const std::vector<game::ClassWideSection>& sections = game::classWideSections();
    // Runs parallel to sections: instances[i] belongs to sections[i] and stays null when the scene
    // has no component of that class.
    std::vector<engine::Component*> instances(sections.size(), nullptr);
    if (engine.hasScene()) {
        for (const auto& object : engine.scene().objects()) {
            for (const auto& component : object->components()) {
                const std::string_view name(component->className());
                for (size_t i = 0; i < sections.size(); ++i) {
                    if (instances[i] == nullptr && name == sections[i].className) {
                        instances[i] = component.get();
                    }
                }
            }
        }
    }
    for (size_t i = 0; i < sections.size(); ++i) {
        json fields = json::object();
        // The section is written even without a scene or an instance, so its key is present in
        // every dump. The instance's own fields go into the same object afterwards.
        sections[i].write(engine.hasScene() ? &engine.scene() : nullptr, fields);
        if (instances[i] != nullptr) {
            game::JsonValueWriter writer(fields);
            instances[i]->describe(writer);
        }
        dump[sections[i].className] = fields;
    }

    Members texts;
    Members active;
    Members buttons;
    if (engine.hasScene()) {
        game::writeListSections(engine.scene(), dump);
        // The writer fills the three lists by reference, so they are taken only after the walk.
        ReferenceWriter writer(texts, active, buttons);
        for (const auto& object : engine.scene().objects()) {
            for (const auto& component : object->components()) {
                writer.setClassName(component->className());
                component->describe(writer);
            }
        }
    }
    dump["texts"] = texts.take();
    dump["active"] = active.take();
    dump["buttons"] = buttons.take();
    dump["sounds"] = journalChannel("sounds", false);
    dump["alerts"] = journalChannel("alerts", true);
    dump["log"] = journalChannel("log", true);

    json store = json::object();
    for (const engine::StoreEntry& entry : session.store().entries()) {
        switch (entry.type) {
            case engine::StoreType::Int:
                // Each value is stored beside its type name, so an int 1 and a float 1 can be told
                // apart.
                store[entry.key] = json::array({"int", entry.intValue});
                break;
            case engine::StoreType::Float:
                store[entry.key] = json::array({"float", game::jsonFloat(entry.floatValue)});
                break;
            case engine::StoreType::String:
                store[entry.key] = json::array({"string", entry.stringValue});
                break;
        }
    }
    dump["store"] = store;
    return dump;
}

}  // namespace app
