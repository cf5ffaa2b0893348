#pragma once

namespace engine {

/// Tells the millisecond part (0 to 999) of the current local time; random draws are seeded by it.
/// Injectable so that headless runs and tests can fix it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int millisecondOfLocalTime() const = 0;
};

/// The real clock.
class SystemClock final : public Clock {
public:
    int millisecondOfLocalTime() const override;
};

/// Always tells the same millisecond.
class FixedClock final : public Clock {
public:
    explicit FixedClock(int millisecond) : millisecond_(millisecond) {}
    int millisecondOfLocalTime() const override { return millisecond_; }
    void set(int millisecond) { millisecond_ = millisecond; }

private:
    int millisecond_;
};

}  // namespace engine
