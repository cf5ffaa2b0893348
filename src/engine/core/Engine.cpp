/*
 * Runs the frame loop and decides when one scene may replace another. Requests made while a frame,
 * an operation or a replacement is under way are parked in pendingLoad_, a single slot where a
 * newer request overwrites the older. The slot is served at the end of runFrame, after the
 * outermost runOperation, or by switchScene's loop once the new scene is up. A replacement tears
 * the old scene down before the builder fills the next one.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
Engine* gCurrent = nullptr;
}  // namespace

Engine::Engine(const EngineDef& definition)
    : definition_(definition), clock_(std::make_shared<SystemClock>()) {
    // Throwing here leaves the first engine registered, because the destructor of a half-built
    // object does not run.
    if (gCurrent != nullptr) {
        throw std::logic_error("only one Engine may exist at a time");
    }
    gCurrent = this;
    CanvasSpace::configure(definition_.canvas);
    CanvasSpace::setSafeArea(definition_.safeArea);
}

Engine::~Engine() {
    // Removal steps may ask for a scene; nothing is loaded any more.
    replacing_ = true;
    if (scene_) {
        removeAllObjects();
        scene_.reset();
    }
    // Cleared only after the scene is gone, so removal steps can still reach Engine::current().
    gCurrent = nullptr;
    CanvasSpace::configure({});
}

Engine& Engine::current() {
    if (gCurrent == nullptr) {
        throw std::logic_error("no Engine is running");
    }
    return *gCurrent;
}

bool Engine::exists() {
    return gCurrent != nullptr;
}

void Engine::registerScene(int index, std::string name, SceneBuilder builder) {
    builders_[index] = {std::move(name), std::move(builder)};
}

void Engine::requireRegistered(int index) const {
    if (!isRegistered(index)) {
        throw std::out_of_range("no scene is registered under index " + std::to_string(index));
    }
}

void Engine::loadScene(int index) {
    requireRegistered(index);
    if (!busy()) {
        pendingLoad_.reset();
        switchScene(index);
        return;
    }
    pendingLoad_ = PendingLoad{index, 0};
}

void Engine::runOperation(const std::function<void()>& operation) {
    // A nested call sees the flag already set and leaves it set, so only the outermost one may
    // switch scenes.
    const bool outermost = !inOperation_;
    inOperation_ = true;
    try {
        operation();
    } catch (...) {
        inOperation_ = !outermost;
        throw;
    }
    inOperation_ = !outermost;
    if (outermost && !busy() && pendingLoad_ && pendingLoad_->framesLeft <= 0 &&
        pendingLoad_->backgroundId == 0) {
        const int index = pendingLoad_->index;
        pendingLoad_.reset();
        switchScene(index);
    }
}

void Engine::loadSceneNow(int index) {
    loadScene(index);
}

SceneLoad Engine::loadSceneInBackground(int index) {
    requireRegistered(index);
    // The count of 1 lets one frame end pass: the first lowers it to 0, the second performs the
    // switch.
    pendingLoad_ = PendingLoad{index, 1, ++lastBackgroundId_};
    return SceneLoad(lastBackgroundId_);
}

bool SceneLoad::isDone() const {
    // Ids only grow, so a finished later load also marks earlier ones as done.
    return id_ != 0 && Engine::exists() && id_ <= Engine::current().lastFinishedBackgroundId_;
}

float SceneLoad::progress() const {
    if (isDone()) {
        return 1.0f;
    }
    if (id_ == 0 || !Engine::exists()) {
        return 0.0f;
    }
    const auto& pending = Engine::current().pendingLoad_;
    return pending && pending->backgroundId == id_ ? pending->progress : 0.0f;
}

void Engine::switchScene(int index) {
    replaceScene(index);
    // A scene may ask for the next one while it is being built (a boot scene that moves on).
    constexpr int kMaxChainedLoads = 64;
    // replaceScene keeps busy() true during the build, so a load asked for there waits in
    // pendingLoad_ for this loop; background loads are left to runFrame.
    for (int chained = 0;
         pendingLoad_ && pendingLoad_->framesLeft <= 0 && pendingLoad_->backgroundId == 0;
         ++chained) {
        if (chained == kMaxChainedLoads) {
            pendingLoad_.reset();
            throw std::logic_error("scenes keep loading other scenes while they are built (last: " +
                                   std::to_string(index) + ")");
        }
        const int next = pendingLoad_->index;
        index = next;
        pendingLoad_.reset();
        replaceScene(next);
    }
}

void Engine::removeAllObjects() {
    for (const auto& object : scene_->objects()) {
        scene_->remove(*object);
    }
    scene_->flushRemovals();
}

void Engine::replaceScene(int index) {
    auto it = builders_.find(index);
    if (it == builders_.end()) {
        throw std::out_of_range("no scene is registered under index " + std::to_string(index));
    }
    // The destructor resets the flag, so a throwing builder does not leave the engine busy.
    struct Replacing {
        bool& flag;
        explicit Replacing(bool& f) : flag(f) { flag = true; }
        ~Replacing() { flag = false; }
    } replacing(replacing_);
    if (scene_) {
        removeAllObjects();
        scene_.reset();
    }
    scene_ = std::make_unique<Scene>(index, it->second.name, time_);
    it->second.builder(*scene_);
    scene_->begin();
}

void Engine::runFrame(double realSeconds) {
    inFrame_ = true;
    ++time_.frame;
    time_.realDeltaTime = static_cast<float>(realSeconds);
    time_.realTime += realSeconds;
    // The cap applies after scaling, so a long stall adds no more than one capped frame's worth to
    // the physics backlog.
    const double scaled =
        std::min(realSeconds * time_.timeScale, static_cast<double>(Time::kMaxFrameTime));
    time_.deltaTime = static_cast<float>(scaled);
    time_.gameTime += scaled;

    if (scene_) {
        scene_->runFirstFrameSteps();
        time_.physicsBacklog += scaled;
        // Whole steps are taken and the rest is kept: a backlog of 0.05 s runs two 0.02 s steps
        // and leaves about 0.01 s for later frames.
        while (time_.physicsBacklog >= Time::kPhysicsStep) {
            time_.physicsBacklog -= Time::kPhysicsStep;
            scene_->runPhysicsStep(Time::kPhysicsStep);
        }
        scene_->runFrameSteps(time_.deltaTime);
        scene_->runScheduler();
        scene_->flushRemovals();
    }
    inFrame_ = false;

    if (pendingLoad_) {
        if (pendingLoad_->backgroundId != 0) {
            pendingLoad_->progress = 0.9f;
        }
        if (pendingLoad_->framesLeft-- <= 0) {
            // Copied and cleared before the switch, because building the new scene may store
            // another request in the slot.
            const PendingLoad load = *pendingLoad_;
            pendingLoad_.reset();
            switchScene(load.index);
            // An immediate load carries id 0, so taking the maximum keeps the mark of earlier
            // finished loads.
            lastFinishedBackgroundId_ = std::max(lastFinishedBackgroundId_, load.backgroundId);
        }
    }
}

SettingsStore& Engine::store() const {
    if (store_ == nullptr) {
        throw std::logic_error("the settings store is not wired");
    }
    return *store_;
}

Input& Engine::input() const {
    if (input_ == nullptr) {
        throw std::logic_error("input is not wired");
    }
    return *input_;
}

}  // namespace engine
