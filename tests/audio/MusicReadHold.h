// A read of a music file that stands still until the test lets it go: while a MusicReadHold
// lives, every read of the kind it holds, on whatever thread, waits inside the read until
// release() (the first `letThrough` reads pass). It holds the music decoder's reads, a length
// scan's, or every read and pread of one file (whoever makes it: an open, a scan, the decoder).
// Its state is never destroyed: a thread woken by the release may still be leaving the hook when
// the hold itself has gone, or the process is ending.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "Polling.h"
#include "ShortReads.h"
#include "linux/CDMusicDecoder.h"
#include "linux/CDSoundFile.h"

namespace tarra_test {

class MusicReadHold {
public:
    enum class Reads { Decoder, LengthScan };

    explicit MusicReadHold(int letThrough = 0, Reads reads = Reads::Decoder) : m_reads(reads) {
        arm(letThrough);
        if (reads == Reads::Decoder) {
            tarra::cdSetMusicReadHookForTesting(&hold);
        } else {
            tarra::cdSetLengthScanReadHookForTesting(&hold);
        }
    }
    // Every read of the file at path, after the first letThrough.
    explicit MusicReadHold(const std::string& path, int letThrough = 0) : m_path(path) {
        arm(letThrough);
        setFileReadHook(path, &hold);
    }
    ~MusicReadHold() {
        release();
        if (!m_path.empty()) {
            setFileReadHook(m_path, nullptr);
        } else if (m_reads == Reads::Decoder) {
            tarra::cdSetMusicReadHookForTesting(nullptr);
        } else {
            tarra::cdSetLengthScanReadHookForTesting(nullptr);
        }
    }
    MusicReadHold(const MusicReadHold&) = delete;
    MusicReadHold& operator=(const MusicReadHold&) = delete;

    // Runs call on this thread; whether it returned while a read stands in the hold, one held
    // before the call or one that a thread it started comes to. A call that waits for the read
    // would wait for ever: at the tests' deadline a watchdog lets the read go, and the call returns
    // after it.
    bool returnsWhileHeld(const std::function<void()>& call) {
        std::atomic<bool> returned{false};
        std::thread watchdog([&] {
            if (!pollUntil([&] { return returned.load(); })) release();
        });
        call();
        returned = true;
        watchdog.join();
        return waitUntilHeld() && holding();
    }
    // Whether a read came to the hold within the tests' patience.
    bool waitUntilHeld() {
        return pollUntil([] {
            std::lock_guard<std::mutex> lock(state().mutex);
            return state().held;
        });
    }
    // Whether a read stands in the hold now.
    bool holding() const {
        std::lock_guard<std::mutex> lock(state().mutex);
        return state().active && state().inside > 0;
    }
    void release() {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().active = false;
        state().changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool active = false;
        int letThrough = 0;
        bool held = false;
        int inside = 0;
    };
    static State& state() {
        static State* const held = new State;
        return *held;
    }

    static void arm(int letThrough) {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().active = true;
        state().letThrough = letThrough;
        state().held = false;
    }

    static void hold() {
        State& s = state();
        std::unique_lock<std::mutex> lock(s.mutex);
        if (!s.active) return;
        if (s.letThrough > 0) {
            --s.letThrough;
            return;
        }
        s.held = true;
        ++s.inside;
        s.changed.wait(lock, [&s] { return !s.active; });
        --s.inside;
    }

    Reads m_reads = Reads::Decoder;
    std::string m_path;
};

}  // namespace tarra_test
