#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "engine/audio/SdlAudioDevice.h"

namespace app {

class GameSession;

/// Opens the sound output on a thread of its own, so that no frame waits for it (without a sound
/// card, finding that out alone takes SDL a tenth of a second). The thread touches nothing but
/// the device; the frame loop hands the device to the session once it is open. Start it after
/// the window: SDL's subsystems must not start on two threads at once.
class BackgroundAudioOpen {
public:
    explicit BackgroundAudioOpen(engine::AudioMixer& mixer);
    /// Waits for the opening to end; a device never handed over is closed.
    ~BackgroundAudioOpen();
    BackgroundAudioOpen(const BackgroundAudioOpen&) = delete;
    BackgroundAudioOpen& operator=(const BackgroundAudioOpen&) = delete;

    /// Call between frames. Once the opening is over, gives an open device to `session` (until
    /// then the silent one kept the voices going) or says on standard error why there is no
    /// sound, and returns true from then on; false while the opening goes on.
    bool handOver(GameSession& session);

private:
    std::unique_ptr<engine::SdlAudioDevice> device_;
    std::atomic<bool> finished_{false};
    bool opened_ = false;
    bool handedOver_ = false;
    std::thread thread_;
};

}  // namespace app
