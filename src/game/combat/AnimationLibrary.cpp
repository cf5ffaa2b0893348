/*
 * Builds the animator controllers from a JSON file and hands them out by name. Loading goes in two
 * passes: the named clips are read into a local map, then each animator's triggers, flags and idle
 * entry are resolved against that map. The helpers pass a dotted path along, such as
 * animators.archer.triggers, so that an error points at the entry in question. The first fault
 * ends the load with an exception, so no partly filled library gets out.
 */
#include "game/combat/AnimationLibrary.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/state/JsonFile.h"

namespace game {

namespace {

using nlohmann::json;

// Marks errors in the file's content, so that load can catch them by type and add the file name.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The table is built at the first call and kept. Names must match exactly, so "Swing" with a
// capital is refused.
engine::AnimationClip::Shape readShape(const std::string& name, const std::string& where) {
    using Shape = engine::AnimationClip::Shape;
    static const std::map<std::string, Shape, std::less<>> shapes = {
        {"swing", Shape::Swing}, {"recoil", Shape::Recoil}, {"spin", Shape::Spin},
        {"pulse", Shape::Pulse}, {"flap", Shape::Flap},     {"bob", Shape::Bob}};
    const auto found = shapes.find(name);
    if (found == shapes.end()) {
        throw Fault(where + ".shape " + name +
                    " is not a shape (swing, recoil, spin, pulse, flap, bob)");
    }
    return found->second;
}

float readNumber(const json& object, const std::string& where, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number()) {
        throw Fault(where + "." + key + " must be a number");
    }
    const float value = found->get<float>();
    // The check follows the conversion to float because a number such as 1e300 is valid JSON but
    // too large for a float.
    if (!std::isfinite(value)) {
        throw Fault(where + "." + key + " must be a finite number");
    }
    return value;
}

engine::AnimationClip readClip(const json& object, const std::string& where) {
    if (!object.is_object()) {
        throw Fault(where + " must be an object");
    }
    engine::AnimationClip clip;
    const auto shape = object.find("shape");
    if (shape == object.end() || !shape->is_string()) {
        throw Fault(where + ".shape must be a text");
    }
    clip.shape = readShape(shape->get<std::string>(), where);
    clip.duration = readNumber(object, where, "duration");
    // This refuses zero and negative durations as well as very short ones.
    if (clip.duration < 0.01f) {
        throw Fault(where + ".duration must be at least 0.01 s");
    }
    clip.amount = readNumber(object, where, "amount");
    return clip;
}

// The reference points into `clips` and is valid as long as that map lives. Callers copy the clip
// out of it, since load's map ends with its try block.
const engine::AnimationClip& clipNamed(const std::map<std::string, engine::AnimationClip>& clips,
                                       const json& name, const std::string& where) {
    if (!name.is_string()) {
        throw Fault(where + " must name a clip");
    }
    const auto found = clips.find(name.get<std::string>());
    if (found == clips.end()) {
        throw Fault(where + " names " + name.get<std::string>() + ", which is not in clips");
    }
    return found->second;
}

void readParameters(const json& animator, const std::string& where, const char* key,
                    const std::map<std::string, engine::AnimationClip>& clips,
                    std::map<std::string, engine::AnimationClip, std::less<>>& out) {
    const auto found = animator.find(key);
    // The section is optional: without it `out` stays empty, while a section of the wrong type is
    // an error.
    if (found == animator.end()) {
        return;
    }
    if (!found->is_object()) {
        throw Fault(where + "." + key + " must be an object of parameter names and clips");
    }
    for (const auto& [parameter, clip] : found->items()) {
        // For a parameter "attack" under the triggers of "archer", the path in an error reads
        // animators.archer.triggers.attack.
        out.emplace(parameter, clipNamed(clips, clip, where + "." + key + "." + parameter));
    }
}

}  // namespace

AnimationLibrary AnimationLibrary::load(const std::filesystem::path& file) {
    AnimationLibrary library;
    // Stored before anything can fail, as the error messages below and those of get() use it.
    library.file_ = file.string();
    const json data = readJsonFile(file);
    try {
        const auto clipList = data.find("clips");
        const auto animatorList = data.find("animators");
        if (clipList == data.end() || !clipList->is_object()) {
            throw Fault("clips must be an object of named clips");
        }
        if (animatorList == data.end() || !animatorList->is_object()) {
            throw Fault("animators must be an object of named animators");
        }
        std::map<std::string, engine::AnimationClip> clips;
        // The clips must be complete before the first animator is read, because clipNamed looks
        // names up at once. The order of the two sections in the file therefore doesn't matter.
        for (const auto& [name, clip] : clipList->items()) {
            clips.emplace(name, readClip(clip, "clips." + name));
        }
        for (const auto& [name, animator] : animatorList->items()) {
            const std::string where = "animators." + name;
            if (!animator.is_object()) {
                throw Fault(where + " must be an object");
            }
            auto controller = std::make_shared<engine::AnimatorController>();
            controller->name = name;
            readParameters(animator, where, "triggers", clips, controller->triggers);
            readParameters(animator, where, "flags", clips, controller->flags);
            // An animator may leave out idle, but if the entry is there it has to name a known
            // clip.
            if (const auto idle = animator.find("idle"); idle != animator.end()) {
                controller->idle = clipNamed(clips, *idle, where + ".idle");
            }
            // From here on the controller is held as const, so the heroes sharing it can't change
            // it through the library.
            library.animators_.emplace(name, std::move(controller));
        }
    } catch (const Fault& fault) {
        throw std::runtime_error(library.file_ + ": " + fault.what());
    } catch (const json::exception& error) {
        // Errors raised by the JSON library itself get the same file prefix and leave as the same
        // exception type as a Fault.
        throw std::runtime_error(library.file_ + ": " + error.what());
    }
    return library;
}

// The map's transparent comparison lets the string_view be looked up without building a string.
// The caller shares ownership, so a controller stays alive even after the library is gone.
std::shared_ptr<const engine::AnimatorController> AnimationLibrary::get(
    std::string_view name) const {
    const auto found = animators_.find(name);
    if (found == animators_.end()) {
        throw std::runtime_error(file_ + ": animators has no " + std::string(name));
    }
    return found->second;
}

}  // namespace game
