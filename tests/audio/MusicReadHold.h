// A read of a music file that stands still until the test lets it go: while a MusicReadHold
// lives, every read the music decoder makes, on whatever thread, waits inside the read until
// release() (the first `letThrough` reads pass). Its state is static: a feeder woken by the release
// may still be leaving the hook when the hold itself has gone.
#pragma once

#include <condition_variable>
#include <mutex>

#include "Polling.h"
#include "linux/CDMusicDecoder.h"

namespace tarra_test {

class MusicReadHold {
public:
    explicit MusicReadHold(int letThrough = 0) {
        {
            std::lock_guard<std::mutex> lock(s_mutex);
            s_active = true;
            s_letThrough = letThrough;
            s_held = false;
        }
        tarra::cdSetMusicReadHookForTesting(&hold);
    }
    ~MusicReadHold() {
        release();
        tarra::cdSetMusicReadHookForTesting(nullptr);
    }
    MusicReadHold(const MusicReadHold&) = delete;
    MusicReadHold& operator=(const MusicReadHold&) = delete;

    // Whether a read came to the hold within the tests' patience.
    bool waitUntilHeld() {
        return pollUntil([] {
            std::lock_guard<std::mutex> lock(s_mutex);
            return s_held;
        });
    }
    // Whether a read stands in the hold now.
    bool holding() const {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_active && s_inside > 0;
    }
    void release() {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_active = false;
        s_changed.notify_all();
    }

private:
    static void hold() {
        std::unique_lock<std::mutex> lock(s_mutex);
        if (!s_active) return;
        if (s_letThrough > 0) {
            --s_letThrough;
            return;
        }
        s_held = true;
        ++s_inside;
        s_changed.wait(lock, [] { return !s_active; });
        --s_inside;
    }

    static inline std::mutex s_mutex;
    static inline std::condition_variable s_changed;
    static inline bool s_active = false;
    static inline int s_letThrough = 0;
    static inline bool s_held = false;
    static inline int s_inside = 0;
};

}  // namespace tarra_test
