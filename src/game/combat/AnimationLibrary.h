#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Animator.h"

namespace game {

/// The animators of data/animations.json by name, shared by every hero made from them.
class AnimationLibrary {
public:
    /// Reads and checks the file; throws std::runtime_error naming the file and the entry at
    /// fault (an unknown shape or clip, a missing field, a value out of range).
    static AnimationLibrary load(const std::filesystem::path& file);

    /// The animator called `name`; throws std::runtime_error naming the file when it has none.
    std::shared_ptr<const engine::AnimatorController> get(std::string_view name) const;

private:
    std::string file_;
    std::map<std::string, std::shared_ptr<const engine::AnimatorController>, std::less<>>
        animators_;
};

}  // namespace game
