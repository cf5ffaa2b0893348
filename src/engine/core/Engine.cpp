#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
Engine* gCurrent = nullptr;
}  // namespace

Engine::Engine() : clock_(std::make_shared<SystemClock>()) {
    if (gCurrent != nullptr) {
        throw std::logic_error("only one Engine may exist at a time");
    }
    gCurrent = this;
}

Engine::~Engine() {
    if (scene_) {
        for (const auto& object : scene_->objects()) {
            scene_->remove(*object);
        }
        scene_->flushRemovals();
        scene_.reset();
    }
    gCurrent = nullptr;
}

Engine& Engine::current() {
    if (gCurrent == nullptr) {
        throw std::logic_error("no Engine is running");
    }
    return *gCurrent;
}

bool Engine::exists() { return gCurrent != nullptr; }

void Engine::registerScene(int index, std::string name, SceneBuilder builder) {
    builders_[index] = {std::move(name), std::move(builder)};
}

void Engine::loadScene(int index) {
    if (!inFrame_) {
        loadSceneNow(index);
        return;
    }
    pendingLoad_ = PendingLoad{index, 0, nullptr};
}

std::shared_ptr<const SceneLoad> Engine::loadSceneInBackground(int index) {
    auto progress = std::make_shared<SceneLoad>();
    pendingLoad_ = PendingLoad{index, 1, progress};
    return progress;
}

void Engine::loadSceneNow(int index) {
    pendingLoad_.reset();
    replaceScene(index);
}

void Engine::replaceScene(int index) {
    auto it = builders_.find(index);
    if (it == builders_.end()) {
        throw std::out_of_range("no scene is registered under index " + std::to_string(index));
    }
    if (scene_) {
        for (const auto& object : scene_->objects()) {
            scene_->remove(*object);
        }
        scene_->flushRemovals();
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
    time_.deltaTime = std::min(static_cast<float>(realSeconds) * time_.timeScale, Time::kMaxFrameTime);
    time_.gameTime += time_.deltaTime;

    if (scene_) {
        scene_->runFirstFrameSteps();
        time_.physicsBacklog += time_.deltaTime;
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
        if (pendingLoad_->progress) {
            pendingLoad_->progress->progress_ = 0.9f;
        }
        if (pendingLoad_->framesLeft-- <= 0) {
            PendingLoad load = *pendingLoad_;
            pendingLoad_.reset();
            replaceScene(load.index);
            if (load.progress) {
                load.progress->progress_ = 1.0f;
                load.progress->done_ = true;
            }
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
