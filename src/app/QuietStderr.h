#pragma once

namespace app {

/// Sends what libraries write to the standard error stream to nowhere while it lives: the sound
/// libraries below SDL print pages of their own when there is no sound device, and the game says
/// so in one line instead.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace app
