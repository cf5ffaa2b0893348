#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine::testing {

/// The steps that probes saw, as "object.step" in the order they ran.
using Trace = std::vector<std::string>;

/// A component that writes every step it gets into a Trace and runs an optional hook per step,
/// so a test can act from inside any step.
class Probe : public ComponentOf<Probe> {
public:
    static constexpr const char* kClassName = "Probe";
    using Hook = std::function<void(Probe&)>;

    explicit Probe(Trace* trace = nullptr) : trace(trace) {}

    void onCreate() override { step("create", create); }
    void onFirstFrame() override { step("firstFrame", firstFrame); }
    void onFrame(float deltaTime) override {
        lastDeltaTime = deltaTime;
        ++frames;
        step("frame", frame);
    }
    void onPhysicsStep(float seconds) override {
        lastPhysicsStep = seconds;
        ++physicsSteps;
        if (physics) {
            physics(*this);
        }
    }
    void onEnable() override { step("enable", enable); }
    void onDisable() override { step("disable", disable); }
    void onRemove() override { step("remove", remove); }

    Trace* trace;
    Hook create, firstFrame, frame, physics, enable, disable, remove;
    int frames = 0;
    int physicsSteps = 0;
    float lastDeltaTime = -1.0f;
    float lastPhysicsStep = -1.0f;

private:
    void step(const char* name, const Hook& hook) {
        if (trace != nullptr) {
            trace->push_back(object().name() + "." + name);
        }
        if (hook) {
            hook(*this);
        }
    }
};

/// Adds an object named `name` with a probe writing into `trace`.
inline Probe& addProbe(Scene& scene, Trace& trace, const std::string& name,
                       Object* parent = nullptr) {
    return scene.createObject(name, parent).addComponent<Probe>(&trace);
}

/// Position of `entry` in `trace`, or -1.
inline int indexOf(const Trace& trace, const std::string& entry) {
    const auto it = std::find(trace.begin(), trace.end(), entry);
    return it == trace.end() ? -1 : static_cast<int>(it - trace.begin());
}

inline int countOf(const Trace& trace, const std::string& entry) {
    return static_cast<int>(std::count(trace.begin(), trace.end(), entry));
}

/// Entries of `trace` that end in ".step".
inline Trace stepsNamed(const Trace& trace, const std::string& step) {
    Trace found;
    const std::string suffix = "." + step;
    for (const auto& entry : trace) {
        if (entry.size() > suffix.size() &&
            entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0) {
            found.push_back(entry);
        }
    }
    return found;
}

}  // namespace engine::testing
