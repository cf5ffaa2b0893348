#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/EngineDef.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

class SettingsStore;
class Input;
class AudioMixer;

/// Fills a freshly created scene with its objects.
using SceneBuilder = std::function<void(Scene&)>;

/// A scene loading in the background, to poll with `isDone`. It is a plain value (the engine keeps
/// the progress), so a routine may wait for it: `co_await WaitUntil([load] { return
/// load.isDone(); })`. A load that a later one replaced counts as done once that one is.
class SceneLoad {
public:
    SceneLoad() = default;

    bool isDone() const;
    /// From 0 when asked for to 1 when the scene is up.
    float progress() const;

private:
    friend class Engine;
    explicit SceneLoad(unsigned long id) : id_(id) {}
    unsigned long id_ = 0;  // 0: no load
};

/// The running game: the current scene, the clock of play, the random generator and the services
/// the app wires in. One exists at a time; `Engine::current()` reaches it. It is made from the
/// game's definition (its canvas, name, fonts and folders) and installs that canvas as the current
/// one until it is gone.
class Engine {
public:
    explicit Engine(const EngineDef& definition = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    /// What the game told the engine about itself.
    const EngineDef& definition() const { return definition_; }

    // --- scenes ------------------------------------------------------------------------------

    void registerScene(int index, std::string name, SceneBuilder builder);
    bool isRegistered(int index) const { return builders_.count(index) != 0; }
    /// Replaces the current scene with scene `index` at the end of the running frame, or at once
    /// when no frame is running. The rest of the current step still runs. Asked for while a scene
    /// is being built (from a builder or an onCreate), it follows as soon as that scene is up.
    /// Throws std::out_of_range when no scene is registered under `index`.
    void loadScene(int index);
    /// Builds scene `index` in place of the current one right now. A step cannot tear down the
    /// scene it runs in, so during a frame this waits for the end of the frame like `loadScene`.
    void loadSceneNow(int index);
    /// Starts loading scene `index`; it replaces the current scene two frames later.
    SceneLoad loadSceneInBackground(int index);
    bool hasScene() const { return scene_ != nullptr; }
    Scene& scene() const { return *scene_; }

    // --- frames ------------------------------------------------------------------------------

    /// Runs one frame that took `realSeconds` of real time.
    void runFrame(double realSeconds);
    /// Runs `operation` between frames (a driver call, a button pressed outside the frame): a
    /// scene it loads replaces the current one only once the operation has returned.
    void runOperation(const std::function<void()>& operation);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void setTimeScale(float scale) { time_.timeScale = scale < 0.0f ? 0.0f : scale; }

    // --- services ----------------------------------------------------------------------------

    Random& random() { return random_; }
    const Clock& clock() const { return *clock_; }
    void setClock(std::shared_ptr<Clock> clock) { clock_ = std::move(clock); }

    SettingsStore& store() const;
    void setStore(SettingsStore* store) { store_ = store; }
    Input& input() const;
    void setInput(Input* input) { input_ = input; }
    /// May be none: the game then plays no sound.
    AudioMixer* audio() const { return audio_; }
    void setAudio(AudioMixer* audio) { audio_ = audio; }

private:
    friend class SceneLoad;
    struct Registered {
        std::string name;
        SceneBuilder builder;
    };
    struct PendingLoad {
        int index;
        int framesLeft;
        unsigned long backgroundId = 0;  // 0: an immediate load
        float progress = 0.0f;
    };

    void requireRegistered(int index) const;
    /// True while a frame runs or a scene is being torn down or built: no scene may be replaced.
    bool busy() const { return inFrame_ || replacing_ || inOperation_; }
    /// Replaces the scene, then any scene asked for at once while the new one was being built.
    void switchScene(int index);
    void replaceScene(int index);
    void removeAllObjects();

    EngineDef definition_;
    Time time_;
    Random random_;
    std::shared_ptr<Clock> clock_;
    std::map<int, Registered> builders_;
    std::unique_ptr<Scene> scene_;
    std::optional<PendingLoad> pendingLoad_;
    unsigned long lastBackgroundId_ = 0;
    unsigned long lastFinishedBackgroundId_ = 0;
    bool inFrame_ = false;
    bool replacing_ = false;
    bool inOperation_ = false;
    SettingsStore* store_ = nullptr;
    Input* input_ = nullptr;
    AudioMixer* audio_ = nullptr;
};

}  // namespace engine
