#include "app/GameSession.h"

#include <iostream>

#include "game/scenes/GameScenes.h"

namespace app {

GameSession::GameSession(const std::optional<std::filesystem::path>& storeFile,
                         const engine::EngineDef& definition)
    : engine_(definition),
      store_(storeFile ? engine::SettingsStore::open(*storeFile, std::cerr)
                       : engine::SettingsStore::openInMemory()),
      gameServices_(storeFile ? platform::LocalGameServices::open(
                                    platform::LocalGameServices::besideStore(*storeFile), std::cerr)
                              : platform::LocalGameServices::openInMemory()),
      silentDevice_(mixer_) {
    platform::GameServices::setCurrent(gameServices_.get());
    silentDevice_.open();
    engine_.setStore(store_.get());
    engine_.setInput(&input_);
    engine_.setAudio(&mixer_);
    game::registerScenes(engine_);
}

GameSession::~GameSession() {
    if (&platform::GameServices::current() == gameServices_.get()) {
        platform::GameServices::setCurrent(nullptr);
    }
    if (device_) {
        device_->close();
    }
}

void GameSession::useAudioDevice(std::unique_ptr<engine::AudioDevice> device) {
    silentDevice_.close();
    device_ = std::move(device);
}

void GameSession::runFrame(double realSeconds) {
    input_.beginFrame();
    engine_.runFrame(realSeconds);
    // The interface takes the frame's touches after the game's steps: game code that asks whether
    // a finger is over the interface sees it as it was when the finger lifted, so a click that
    // closes a window never also lands on the board behind it.
    if (engine_.hasScene()) {
        uiEvents_.processFrame(engine_.scene(), input_);
    }
    gameServices_->pump();
    if (!device_) {
        silentDevice_.pump(engine::SilentAudioDevice::framesFor(realSeconds));
    }
    if (afterFrame_) {
        afterFrame_();
    }
}

}  // namespace app
