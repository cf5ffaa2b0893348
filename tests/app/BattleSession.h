#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "engine/core/Journal.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/Widget.h"
#include "game/battle/GameManager.h"
#include "game/dump/BoardProbe.h"
#include "game/state/BattleFlags.h"
#include "game/title/Localization.h"
#include "game/waves/WaveSpawner.h"

namespace battle_test {

using json = nlohmann::json;

/// A game session with an in-memory store, driven line by line like a driver script, with a look
/// at the live components where the dump does not reach.
class BattleSession : public ::testing::Test {
protected:
    static constexpr int kFramesPerSecond = 60;

    app::GameSession session{std::nullopt};
    std::ostringstream out;
    app::HeadlessDriver driver{session, out};

    BattleSession() {
        // No wave spawner lives in the battle scene yet to reset its flag at battle start.
        game::WaveSpawner::lastRound = false;
        game::BattleFlags::DPS = 0.0f;
        engine::Journal::clear();
    }

    /// Runs one driver line; a line the driver refuses fails the test.
    void run(const std::string& line) {
        const std::optional<std::string> error = driver.runLine(line);
        ASSERT_FALSE(error) << line << ": " << *error;
    }
    void frames(int count) { run("frames " + std::to_string(count)); }

    /// Dumps the state and reads it back. Drains the sounds, alerts and log.
    json dump() {
        out.str("");
        run("dump");
        return json::parse(out.str());
    }

    /// Stores "TutorialDone" and the difficulty (none: "Difficulty" stays unset), loads the
    /// battle and runs its first frame. What the start played and logged is dropped, so that
    /// dumps show what the test does.
    void startBattle(const std::optional<std::string>& difficulty = std::string("Easy")) {
        run("set TutorialDone int 1");
        if (difficulty) {
            run("set Difficulty string \"" + *difficulty + "\"");
        }
        run("load 1");
        frames(1);
        engine::Journal::clear();
    }

    /// Canvas pixels of the centre of the named interface object.
    engine::Vec2 centreOf(const std::string& name) {
        engine::Object* object = scene().find(name);
        if (object == nullptr || object->getComponent<engine::Widget>() == nullptr) {
            throw std::runtime_error("no active widget named " + name);
        }
        return engine::canvasToPixel(object->getComponent<engine::Widget>()->worldPosition());
    }
    void touch(const char* phase, engine::Vec2 at) {
        run(std::string("touch ") + phase + " " + std::to_string(at.x) + " " +
            std::to_string(at.y));
    }
    /// A finger pressed and lifted over the centre of the named interface object.
    void tapOn(const std::string& name) {
        const engine::Vec2 at = centreOf(name);
        touch("down", at);
        touch("up", at);
    }

    /// Whether a finger on board node `index` would reach it: on the screen, no interface over it.
    bool nodeWithinReach(int index) {
        const std::optional<engine::Vec2> at = game::boardNodeScreenPosition(scene(), index);
        return at && at->y > 0.0f && at->y < engine::CanvasSpace::current().height() &&
               !engine::isPointerOverInterface(scene(), *at);
    }
    /// As a player does: drags the board until node `index` is within reach, lets the view
    /// settle, and taps it.
    void tapNode(int index) {
        for (int drag = 0; drag < 4 && !nodeWithinReach(index); ++drag) {
            dragTowards(index);
        }
        run("tap " + std::to_string(index));
    }
    /// One drag along the board, with the finger on the board between the bars, bringing node
    /// `index` towards the middle of the screen.
    void dragTowards(int index) {
        const std::optional<engine::Vec2> at = game::boardNodeScreenPosition(scene(), index);
        ASSERT_TRUE(at) << "node " << index;
        const float top = 200.0f;
        float bottom = engine::CanvasSpace::current().height();
        for (const char* name : {"ActionBar", "NodeUI", "UnitInfoWindow"}) {
            const engine::Object* panel = scene().find(name);
            if (panel != nullptr && panel->activeInHierarchy()) {
                const engine::UiRect rect = panel->getComponent<engine::Widget>()->worldRect();
                if (engine::canvasToPixel(rect.min()).x < 720.0f) {
                    bottom = std::min(bottom, engine::canvasToPixel(rect.max()).y);
                }
            }
        }
        bottom -= 20.0f;
        const float reach = bottom - top;
        const float by = std::clamp((top + bottom) * 0.5f - at->y, -reach, reach);
        const float from = by > 0.0f ? top : bottom;
        constexpr int kSteps = 6;
        touch("down", {360.0f, from});
        for (int step = 1; step <= kSteps; ++step) {
            touch("move", {360.0f, from + by * static_cast<float>(step) / kSteps});
        }
        touch("up", {360.0f, from + by});
        frames(60);  // the view settles
    }

    engine::Scene& scene() { return session.engine().scene(); }
    engine::SettingsStore& store() { return session.store(); }

    /// The first component of class T in the scene, active or not.
    template <class T>
    T& component() {
        const auto found = scene().template findComponents<T>(true);
        if (found.empty()) {
            throw std::runtime_error("the scene has no such component");
        }
        return *found.front();
    }

    /// Runs frames one at a time until `condition` holds; the number of frames run, or -1 when
    /// it does not hold within `limit` frames.
    int framesUntil(const std::function<bool()>& condition, int limit) {
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (condition()) {
                return n;
            }
        }
        return -1;
    }
};

/// The current language's text for `key` (the battle's text resource is loaded).
inline std::string translated(const std::string& language, const std::string& key) {
    const game::Language* table = game::Localization::table.language(language);
    if (table == nullptr) {
        throw std::runtime_error("language not loaded: " + language);
    }
    return table->GetString(key);
}

/// How many times the dump's sound list holds `operation` of `name`.
inline int soundCount(const json& dumped, const std::string& operation, const std::string& name) {
    int count = 0;
    for (const json& entry : dumped["sounds"]) {
        if (entry == json::array({operation, name})) {
            ++count;
        }
    }
    return count;
}
/// Position of the first `operation` of `name` in the dump's sound list, or -1.
inline int soundIndex(const json& dumped, const std::string& operation, const std::string& name) {
    const json& sounds = dumped["sounds"];
    for (size_t i = 0; i < sounds.size(); ++i) {
        if (sounds[i] == json::array({operation, name})) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

/// A store entry of a dump as written there: ["int", 3], ["float", 1.5], ["string", "x"].
inline json stored(const json& dumped, const std::string& key) {
    return dumped["store"].contains(key) ? dumped["store"][key] : json();
}
inline json intEntry(int value) {
    return json::array({"int", value});
}
inline json floatEntry(double value) {
    return json::array({"float", value});
}
inline json stringEntry(const std::string& value) {
    return json::array({"string", value});
}

}  // namespace battle_test
