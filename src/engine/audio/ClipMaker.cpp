/*
 * Runs make functions on one worker thread and hands their results to whoever calls take(). Each
 * job in jobs_ goes from Queued to Making to Made, and take() removes it, or pulls a Queued one
 * out and runs it on the caller's thread. mutex_ guards the map and the stop flag but is released
 * while a clip is being made. changed_ signals new jobs, finished jobs and stopping alike, so each
 * waiter checks its own condition again.
 */
#include "engine/audio/ClipMaker.h"

#include <exception>
#include <utility>

namespace engine {

// The thread starts at once and uses the other members, so worker_ has to stay the last one
// declared.
ClipMaker::ClipMaker() : worker_([this] { work(); }) {}

ClipMaker::~ClipMaker() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, so the change cannot fall between the worker's check and its wait,
        // where the wake-up would be lost.
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

// On the worker thread an escaping exception would end the program, so it is turned into a warning
// with no clip.
ClipMaker::Made ClipMaker::run(const Make& make) {
    try {
        return make();
    } catch (const std::exception& error) {
        return {nullptr, error.what()};
    } catch (...) {
        return {nullptr, "an exception that is not a std::exception"};
    }
}

void ClipMaker::request(const std::string& name, Make make) {
    {
        const std::lock_guard lock(mutex_);
        if (jobs_.contains(name)) {
            return;
        }
        Job& job = jobs_[name];
        job.make = std::move(make);
        job.order = nextOrder_++;
    }
    changed_.notify_all();
}

bool ClipMaker::has(const std::string& name) const {
    const std::lock_guard lock(mutex_);
    return jobs_.contains(name);
}

ClipMaker::Made ClipMaker::take(const std::string& name) {
    std::unique_lock lock(mutex_);
    auto found = jobs_.find(name);
    if (found == jobs_.end()) {
        return {};
    }
    if (found->second.stage == Stage::Queued) {
        // Not reached yet: made here rather than after everything queued before it.
        const Make make = std::move(found->second.make);
        // Erased before unlocking, so the worker cannot pick the same job as well.
        jobs_.erase(found);
        lock.unlock();
        return run(make);
    }
    changed_.wait(lock, [&] {
        // Looked up afresh on each wake-up, since another take() of this name may have erased the
        // job meanwhile.
        found = jobs_.find(name);
        return found == jobs_.end() || found->second.stage == Stage::Made;
    });
    if (found == jobs_.end()) {
        return {};
    }
    Made made = std::move(found->second.made);
    jobs_.erase(found);
    return made;
}

size_t ClipMaker::madeCount() const {
    const std::lock_guard lock(mutex_);
    size_t count = 0;
    for (const auto& [name, job] : jobs_) {
        count += job.stage == Stage::Made ? 1 : 0;
    }
    return count;
}

void ClipMaker::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // The earliest queued job; the list is short (a game's sounds).
        Job* next = nullptr;
        for (auto& [name, job] : jobs_) {
            if (job.stage == Stage::Queued && (next == nullptr || job.order < next->order)) {
                next = &job;
            }
        }
        // Tested before a job is begun, so queued jobs are dropped on shutdown.
        if (stopping_) {
            return;
        }
        if (next == nullptr) {
            changed_.wait(lock);
            continue;
        }
        // The job stays in the map (it is Making) until taken, so the pointer stays good.
        next->stage = Stage::Making;
        const Make make = std::move(next->make);
        lock.unlock();
        Made made = run(make);
        lock.lock();
        next->made = std::move(made);
        next->stage = Stage::Made;
        changed_.notify_all();
    }
}

}  // namespace engine
