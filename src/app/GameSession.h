#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/PlayerInput.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiEventSystem.h"
#include "game/state/EngineSetup.h"
#include "platform/LocalGameServices.h"

namespace app {

/// One run of the game: the engine with the game's scenes registered, the settings store, input.
/// Window mode and the headless driver both play through a session.
class GameSession {
public:
    /// Opens the store at `storeFile`, or a fresh in-memory store thrown away at exit. Sound goes
    /// to a silent device that advances with the frames until a front end opens a real one. The
    /// engine is made from `definition`, the game's own unless told.
    explicit GameSession(const std::optional<std::filesystem::path>& storeFile,
                         const engine::EngineDef& definition = game::engineDefinition());
    ~GameSession();

    engine::Engine& engine() { return engine_; }
    engine::Input& input() { return input_; }
    engine::SettingsStore& store() { return *store_; }
    engine::AudioMixer& mixer() { return mixer_; }
    /// Plays sound on `device` from now on instead of the silent one.
    void useAudioDevice(std::unique_ptr<engine::AudioDevice> device);

    /// The leaderboards: beside the store file, or in memory with an in-memory store.
    platform::LocalGameServices& gameServices() { return *gameServices_; }

    /// Routes touches to the interface: buttons, input fields.
    engine::UiEventSystem& uiEvents() { return uiEvents_; }
    /// Where the window's player actions go in (and a recorder listens).
    PlayerInput& player() { return player_; }

    /// Feeds this frame's input, runs one frame of `realSeconds`, lets the interface take the
    /// frame's touches (a click runs its callbacks there), then calls the after-frame hook.
    void runFrame(double realSeconds);
    /// Called at the end of every frame (window mode draws there); none by default.
    void setAfterFrame(std::function<void()> hook) { afterFrame_ = std::move(hook); }

private:
    engine::AudioMixer mixer_;  // outlives the engine and every device that renders it
    engine::Engine engine_;
    engine::Input input_;
    std::unique_ptr<engine::SettingsStore> store_;
    std::unique_ptr<platform::LocalGameServices> gameServices_;
    engine::SilentAudioDevice silentDevice_;
    std::unique_ptr<engine::AudioDevice> device_;
    engine::UiEventSystem uiEvents_;
    PlayerInput player_{input_, uiEvents_};
    std::function<void()> afterFrame_;
};

}  // namespace app
