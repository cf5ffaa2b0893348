#include "engine/core/Clock.h"

#include <chrono>

namespace engine {

int SystemClock::millisecondOfLocalTime() const {
    // Time-zone offsets are whole minutes, so the millisecond part is the same in local time.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() %
                            1000);
}

}  // namespace engine
