#pragma once

#include <stdexcept>

namespace engine {

/// Use of an empty or removed `Ref`. Like any exception escaping a step, it ends that step only:
/// the engine logs it and the frame goes on.
class NullReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
