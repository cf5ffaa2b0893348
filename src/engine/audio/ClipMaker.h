#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Makes clips on a worker thread of its own, in the order they were asked for, while the game
/// goes on. The game's thread takes each clip when it needs it: at once when it is made, after
/// waiting when the worker is on it, or made there and then when the worker has not reached it
/// (so nobody waits for clips made before it that it does not need). The worker runs only the
/// make functions, which must touch nothing but their own data.
class ClipMaker {
public:
    /// A made clip and, when making it went wrong, what to tell the player.
    struct Made {
        std::shared_ptr<const AudioClip> clip;
        std::string warning;
    };
    using Make = std::function<Made()>;

    ClipMaker();
    /// Stops the worker: the clip it is making is finished, the ones it has not started are not.
    ~ClipMaker();
    ClipMaker(const ClipMaker&) = delete;
    ClipMaker& operator=(const ClipMaker&) = delete;

    /// Queues `make` under `name` unless that name is queued or made already.
    void request(const std::string& name, Make make);
    /// True when `name` was requested and not taken yet.
    bool has(const std::string& name) const;
    /// The clip of `name` (see the class), handed over to the caller and forgotten here; an
    /// empty Made when `name` was never requested or was taken already. An exception escaping
    /// the make function becomes a warning.
    Made take(const std::string& name);
    /// Clips made and not taken yet.
    size_t madeCount() const;

private:
    enum class Stage { Queued, Making, Made };
    struct Job {
        Make make;
        Stage stage = Stage::Queued;
        Made made;
        unsigned long order = 0;
    };

    static Made run(const Make& make);
    void work();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Job> jobs_;
    unsigned long nextOrder_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
