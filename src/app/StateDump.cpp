#include "app/StateDump.h"

#include <string>

#include "app/GameSession.h"
#include "engine/core/Journal.h"
#include "engine/ui/Text.h"
#include "game/dump/JsonValues.h"
#include "game/dump/StateSections.h"

namespace app {

namespace {

using json = nlohmann::ordered_json;

// Collects the texts and objects that a component's reference fields point at.
class ReferenceWriter final : public engine::FieldVisitor {
public:
    ReferenceWriter(std::string className, json& texts, json& active)
        : className_(std::move(className)), texts_(texts), active_(active) {}

    void reference(const char* name, int index, engine::HandleId& id) override {
        std::string key = className_ + "." + name;
        if (index >= 0) {
            key += "[" + std::to_string(index) + "]";
        }
        engine::Handled* target = engine::HandleTable::lookup(id);
        if (auto* text = dynamic_cast<engine::Text*>(target)) {
            if (!texts_.contains(key)) {
                texts_[key] = text->text();
            }
        } else if (auto* object = dynamic_cast<engine::Object*>(target);
                   object != nullptr && !object->isTemplate()) {
            if (!active_.contains(key)) {
                active_[key] = object->activeSelf();
            }
        }
    }

private:
    std::string className_;
    json& texts_;
    json& active_;
};

json journalChannel(std::string_view channel, bool flatten) {
    json list = json::array();
    for (engine::Journal::Entry& entry : engine::Journal::drain(channel)) {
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

    for (const game::ClassWideSection& section : game::classWideSections()) {
        json fields = json::object();
        section.write(engine.hasScene() ? &engine.scene() : nullptr, fields);
        game::JsonValueWriter writer(fields);
        if (engine.hasScene()) {
            for (const auto& object : engine.scene().objects()) {
                bool found = false;
                for (const auto& component : object->components()) {
                    if (std::string_view(component->className()) == section.className) {
                        component->describe(writer);
                        found = true;
                        break;
                    }
                }
                if (found) {
                    break;
                }
            }
        }
        dump[section.className] = fields;
    }

    json texts = json::object();
    json active = json::object();
    if (engine.hasScene()) {
        game::writeListSections(engine.scene(), dump);
        for (const auto& object : engine.scene().objects()) {
            for (const auto& component : object->components()) {
                ReferenceWriter writer(component->className(), texts, active);
                component->describe(writer);
            }
        }
    }
    dump["texts"] = texts;
    dump["active"] = active;
    dump["sounds"] = journalChannel("sounds", false);
    dump["alerts"] = journalChannel("alerts", true);
    dump["log"] = journalChannel("log", true);

    json store = json::object();
    for (const engine::StoreEntry& entry : session.store().entries()) {
        switch (entry.type) {
            case engine::StoreType::Int:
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
