#include "app/BackgroundAudioOpen.h"

#include <iostream>

#include "app/GameSession.h"
#include "app/QuietStderr.h"

namespace app {

BackgroundAudioOpen::BackgroundAudioOpen(engine::AudioMixer& mixer)
    : device_(std::make_unique<engine::SdlAudioDevice>(mixer)), thread_([this] {
          {
              // The sound libraries below SDL print pages when there is no sound device; the
              // game says so in one line. (What the frame loop writes meanwhile goes too.)
              const QuietStderr quiet;
              opened_ = device_->openPaused();
          }
          finished_ = true;
      }) {}

BackgroundAudioOpen::~BackgroundAudioOpen() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

bool BackgroundAudioOpen::handOver(GameSession& session) {
    if (handedOver_) {
        return true;
    }
    if (!finished_) {
        return false;
    }
    thread_.join();
    thread_ = std::thread();
    handedOver_ = true;
    if (!opened_) {
        std::cerr << "tdgame: playing without sound (" << device_->lastError() << ")\n";
        device_.reset();
        return true;
    }
    engine::SdlAudioDevice& device = *device_;
    session.useAudioDevice(std::move(device_));
    device.resume();
    return true;
}

}  // namespace app
