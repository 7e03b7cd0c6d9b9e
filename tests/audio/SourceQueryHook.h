// A mixer that moves on between two of the program's looks at a source: while a SourceQueryHook
// lives, `step` runs right after each alGetSourcei of this test program (the feeder's and the main
// thread's alike), until it returns true. It runs on the thread that looked, and can render a
// loopback device there, as a device's own mixer would at that moment.
#pragma once

#include <AL/al.h>

#include <functional>

namespace tarra_test {

class SourceQueryHook {
public:
    explicit SourceQueryHook(std::function<bool(ALenum param)> step);
    // Returns once no step is running.
    ~SourceQueryHook();
    SourceQueryHook(const SourceQueryHook&) = delete;
    SourceQueryHook& operator=(const SourceQueryHook&) = delete;

    // Whether the step has returned true.
    bool done() const;
};

}  // namespace tarra_test
