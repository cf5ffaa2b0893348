/*
 * Writes one line to the descriptor whose number the environment gives, then closes it, at most
 * once per process.
 */
#include "app/FirstFrameReport.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace app {

void reportFirstFrame() {
    static bool reported = false;
    if (reported) {
        return;
    }
    reported = true;
    const char* named = std::getenv("TD_FIRST_FRAME_FD");
    if (named == nullptr || *named == '\0') {
        return;
    }
    char* end = nullptr;
    errno = 0;
    const long descriptor = std::strtol(named, &end, 10);
    // The whole text must be a number from 0 to 1023, so "7x" and "-1" end here without a write.
    if (errno != 0 || *end != '\0' || descriptor < 0 || descriptor > 1023) {
        return;
    }
    const std::string line = "presented\n";
    const ssize_t written = write(static_cast<int>(descriptor), line.data(), line.size());
    (void)written;  // nobody to tell when the benchmark has gone
    close(static_cast<int>(descriptor));
}

}  // namespace app
