#pragma once

#include <string>

namespace engine {

class AudioMixer;

/// Where the mix goes. A device pulls blocks from one AudioMixer, which must outlive it.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// Starts output. Returns false, with the reason in lastError(), when no output can be
    /// had; the game then simply runs without sound. Opening an open device returns true.
    virtual bool open() = 0;
    /// Stops output; once it returns the mixer is no longer called. Safe to call twice.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    /// Why the last open() failed; empty if it did not.
    virtual const std::string& lastError() const = 0;
};

}  // namespace engine
