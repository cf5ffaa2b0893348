#pragma once

namespace app {

/// Tells a start-up benchmark that the first frame is on the screen: when the environment names a
/// descriptor in TD_FIRST_FRAME_FD, one line goes to it and it is closed. Does nothing otherwise,
/// and nothing after the first call.
void reportFirstFrame();

}  // namespace app
