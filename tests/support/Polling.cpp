/*
 * Builds every waiting helper on one loop: pollUntil checks a predicate against a steady-clock
 * deadline and runs a step after each failed check, and the pause, frame-pumping and
 * descriptor-reading variants each supply that step.
 */
#include "Polling.h"

#include <poll.h>
#include <unistd.h>

#include <thread>

#include "director/CCDirector.h"
#include "director/CCScheduler.h"

namespace tarra_test {

bool pollUntil(const std::function<bool()>& done, const std::function<void()>& between,
               std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // The deadline is looked at only after done fails, so a state already reached succeeds
        // even with a zero limit.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        if (between) between();
    }
    return true;
}

bool pollUntil(const std::function<bool()>& done, std::chrono::milliseconds pause,
               std::chrono::milliseconds limit) {
    return pollUntil(
        done, [pause] { std::this_thread::sleep_for(pause); }, limit);
}

bool pumpFramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    return pollUntil(
        done,
        [] {
            // Ticks the shared director's scheduler directly by 1/60 s per step.
            tarra::CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
            // Room for the threads whose work the frames deliver.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        limit);
}

bool readUntil(int fd, std::string* text, const std::function<bool(const std::string&)>& done,
               std::chrono::milliseconds limit, bool* ended) {
    bool closed = fd < 0;
    pollUntil([&] { return closed || done(*text); },
              [&] {
                  pollfd waiting{fd, POLLIN, 0};
                  // Waits at most 50 ms so the deadline is rechecked while nothing arrives; a
                  // timeout or poll error just returns to the next check.
                  if (poll(&waiting, 1, 50) <= 0) return;
                  char chunk[4096];
                  ssize_t n = read(fd, chunk, sizeof chunk);
                  // Zero is end of file; a read error is treated as closed as well.
                  if (n <= 0) {
                      closed = true;
                  } else {
                      text->append(chunk, static_cast<size_t>(n));
                  }
              },
              limit);
    if (ended) *ended = closed;
    // Checks done once more instead of using the loop's result, which may have ended because the
    // descriptor closed.
    return done(*text);
}

}  // namespace tarra_test
