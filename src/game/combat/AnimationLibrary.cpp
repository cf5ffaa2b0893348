/*
 * Turns the animation file into controllers that can be looked up by name. Loading first reads the
 * named clips into a local table, then builds each animator by resolving the clip names it uses
 * against that table and copying the clips in. The first fault found ends the load, so a library
 * that loads has no unresolved clip names.
 */
#include "game/combat/AnimationLibrary.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/state/DataFields.h"
#include "game/state/JsonFile.h"

namespace game {

namespace {

using nlohmann::json;

engine::AnimationClip::Shape readShape(const json& clip, const DataPlace& place) {
    using Shape = engine::AnimationClip::Shape;
    static const std::map<std::string, Shape, std::less<>> shapes = {
        {"swing", Shape::Swing}, {"recoil", Shape::Recoil}, {"spin", Shape::Spin},
        {"pulse", Shape::Pulse}, {"flap", Shape::Flap},     {"bob", Shape::Bob}};
    // An empty name is let through here and then fails the lookup, so it gets the message that
    // lists the valid shapes.
    const std::string name = readText(clip, "shape", place, EmptyText::Allowed);
    const auto found = shapes.find(name);
    if (found == shapes.end()) {
        place.fail("shape", name + " is not a shape (swing, recoil, spin, pulse, flap, bob)");
    }
    return found->second;
}

engine::AnimationClip readClip(const json& object, const DataPlace& place) {
    requireObject(object, place);
    engine::AnimationClip clip;
    clip.shape = readShape(object, place);
    // The lower bound keeps zero and negative durations out of the clips; the amount below may be
    // any number, negative ones included.
    clip.duration = readNumber(object, "duration", place, NumberRange::from(0.01).of("seconds"));
    clip.amount = readNumber(object, "amount", place, NumberRange::any());
    return clip;
}

// The result refers into `clips`, so it is good only while that table lives. `key` serves just to
// name the faulty entry in the messages.
const engine::AnimationClip& clipNamed(const std::map<std::string, engine::AnimationClip>& clips,
                                       const json& name, std::string_view key,
                                       const DataPlace& place) {
    if (!name.is_string()) {
        place.fail(key, "must name a clip");
    }
    const auto found = clips.find(name.get<std::string>());
    if (found == clips.end()) {
        place.fail(key, "names " + name.get<std::string>() + ", which is not in clips");
    }
    return found->second;
}

void readParameters(const json& animator, const DataPlace& place, const char* key,
                    const std::map<std::string, engine::AnimationClip>& clips,
                    std::map<std::string, engine::AnimationClip, std::less<>>& out) {
    // The section is optional: without it `out` stays as it was, empty for a new controller.
    if (!animator.contains(key)) {
        return;
    }
    const json& parameters =
        readObject(animator, key, place, "an object of parameter names and clips");
    const DataPlace parametersPlace = place.member(key);
    for (const auto& [parameter, clip] : parameters.items()) {
        // The JSON key is the parameter and its value the clip's name, so "Attack": "slash" stores
        // a copy of the clip slash under Attack. The copy matters because the clip table ends with
        // load.
        out.emplace(parameter, clipNamed(clips, clip, parameter, parametersPlace));
    }
}

}  // namespace

AnimationLibrary AnimationLibrary::load(const std::filesystem::path& file) {
    AnimationLibrary library;
    library.file_ = file.string();
    const json data = readJsonFile(file);
    const DataPlace top(file);
    const json& clipList = readObject(data, "clips", top, "an object of named clips");
    const json& animatorList = readObject(data, "animators", top, "an object of named animators");
    std::map<std::string, engine::AnimationClip> clips;
    // All clips are read before any animator, since animators refer to them by name. A faulty clip
    // fails the load even if no animator uses it.
    for (const auto& [name, clip] : clipList.items()) {
        clips.emplace(name, readClip(clip, top.member("clips").member(name)));
    }
    for (const auto& [name, animator] : animatorList.items()) {
        const DataPlace place = top.member("animators").member(name);
        requireObject(animator, place);
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->name = name;
        readParameters(animator, place, "triggers", clips, controller->triggers);
        readParameters(animator, place, "flags", clips, controller->flags);
        if (const auto idle = animator.find("idle"); idle != animator.end()) {
            controller->idle = clipNamed(clips, *idle, "idle", place);
        }
        // From here on the controller is held as const, so those who share it cannot change it for
        // one another through this pointer.
        library.animators_.emplace(name, std::move(controller));
    }
    return library;
}

std::shared_ptr<const engine::AnimatorController> AnimationLibrary::get(
    std::string_view name) const {
    // The map's transparent comparison finds the name without building a string. The returned
    // pointer shares ownership, so the controller outlives the library if a caller still holds it.
    const auto found = animators_.find(name);
    if (found == animators_.end()) {
        throw std::runtime_error(file_ + ": animators has no " + std::string(name));
    }
    return found->second;
}

}  // namespace game
