// Waiting in tests for what another thread or process does: poll for the state the test needs
// until a deadline generous enough that a busy machine only makes the wait longer, never a single
// look and never a fixed sleep.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace tarra_test {

// How long a test waits for a state before it gives up; a passing test never comes near it.
constexpr std::chrono::milliseconds kPatience{std::chrono::seconds(60)};

// Checks `done` until it holds or `limit` has passed, running `between` after every check that
// failed (a frame, a read, a short pause). Returns whether `done` held at the last check.
bool pollUntil(const std::function<bool()>& done, const std::function<void()>& between,
               std::chrono::milliseconds limit = kPatience);

// The same with a pause of `pause` between the checks.
bool pollUntil(const std::function<bool()>& done,
               std::chrono::milliseconds pause = std::chrono::milliseconds(1),
               std::chrono::milliseconds limit = kPatience);

// Runs main-thread frames (the shared director's scheduler, a sixtieth of a second each) until
// `done` holds: for work that other threads finish and the main thread delivers.
bool pumpFramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kPatience);

// Appends what arrives on the descriptor to `text` until `done(text)` holds, the writing end
// closes (`*ended` is then set, when given) or `limit` has passed. Returns whether `done` held.
bool readUntil(int fd, std::string* text, const std::function<bool(const std::string&)>& done,
               std::chrono::milliseconds limit = kPatience, bool* ended = nullptr);

}  // namespace tarra_test
