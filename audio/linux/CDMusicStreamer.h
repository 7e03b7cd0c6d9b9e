// The music device and the feeding of every music player's queue. It opens its own OpenAL device
// and context (so the effects' master gain and stale effect ids never reach the music), and a
// feeder thread of its own refills the players' queues, so music plays on whatever the frame loop
// does (a paused director, a long frame). The end-of-playback calls are made on the main thread,
// from the current director's scheduler.
//
// Ownership: there is one shared streamer. The first player that opens a sound makes it and the
// last such player to go lets it go (purgeIfIdle); its pump's schedule holds it too until the
// pump is unscheduled. The feeder thread starts with it and ends when it goes, or at exit,
// whichever comes first: joined, or, when it is decoding (which may wait on a slow read), left to
// finish that decode alone, after which it touches nothing of the streamer and no OpenAL. A
// player's own thread (its open, its length's measure) reaches the streamer through a Link, which
// gives it nothing once the streamer has ended.
//
// Locking: the players' queues, states and requests and every OpenAL call on the music context
// are shared by the feeder, the players' own threads and the main thread, and are reached only
// through a Lock, held for a few OpenAL calls at most. Decoding is not: the feeder takes a
// player's chunk to decode under the Lock, decodes it without, and hands it to the player under
// the Lock again; the main thread never decodes, so no call of it waits for a read.
#pragma once

#include <AL/alc.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/CCObject.h"
#include "director/CCServiceSchedule.h"
#include "linux/CDOpenALDevice.h"

namespace tarra {

class AVAudioPlayer;

class CDMusicStreamer : public CCObject {
    struct FeederLife;

public:
    // Holds the streamer's lock and makes the music context current on this thread while it lives.
    class Lock {
    public:
        explicit Lock(CDMusicStreamer* streamer);
        // The shared streamer, which an open player keeps in being.
        Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

        void addPlayer(AVAudioPlayer* player);
        // The feeder never sees the player again; a chunk it is decoding for it is its own to drop.
        void removePlayer(AVAudioPlayer* player);
        // A player started or needs more sound: the feeder looks again.
        void wakeFeeder() const;
        // Whether the music device is still there.
        bool deviceConnected() const;

    private:
        friend class CDMusicStreamer;
        Lock(CDMusicStreamer* streamer, std::unique_lock<std::mutex> held);

        CDMusicStreamer* m_streamer;
        std::unique_lock<std::mutex> m_lock;
        CDThreadContextGuard m_context;
    };

    // The way back to the streamer for a thread of a player's own (its open, its length scan),
    // which may outlive the streamer: withLock runs fn under a Lock while the streamer runs, and
    // does nothing once it has ended (its feeder stopped, at exit too, when OpenAL may be gone).
    class Link {
    public:
        // Whether fn ran.
        bool withLock(const std::function<void(Lock& lock)>& fn) const;

    private:
        friend class CDMusicStreamer;
        CDMusicStreamer* m_streamer = nullptr;
        std::shared_ptr<FeederLife> m_life;
    };

    // How long the feeder sleeps when no sound plays: until a player wakes it.
    static constexpr std::chrono::milliseconds kSleepUntilWoken = std::chrono::milliseconds::max();

    // Created on first use; its context is null when no device opens.
    static CDMusicStreamer* sharedStreamer();
    // The streamer when one exists, else null.
    static CDMusicStreamer* existingStreamer();
    // Lets the streamer go when no player uses it.
    static void purgeIfIdle();

    ~CDMusicStreamer() override;
    CDMusicStreamer(const CDMusicStreamer&) = delete;
    CDMusicStreamer& operator=(const CDMusicStreamer&) = delete;

    ALCcontext* context() const { return m_context; }
    Link link();
    ALCdevice* device() const { return m_device; }

    // Whether the feeder has queued again everything the device has played so far.
    bool isFed();
    // Whether the feeder sleeps, no player has woken it since it went to sleep and its time is not
    // up: it has done what it was last asked.
    bool feederIsWaiting();
    // How often the feeder has woken so far.
    unsigned long feederWakeups();
    // Tests only: the feeder times its sleeps by a clock that advanceFeederClockForTesting moves
    // instead of the steady clock, so that its wake-ups can be set against the sound a loopback
    // device renders. Called before a sound plays.
    void useFeederClockForTesting();
    void advanceFeederClockForTesting(std::chrono::milliseconds by);

    // The end-of-playback calls go to the current director, which may not be the one that
    // existed when the streamer was made: scheduled when the streamer is made, taken up by every
    // director made after it, and moved to the director's scheduler of the time when a player
    // starts.
    void schedulePump();
    // Tells the delegates of sounds that ended; scheduled every frame.
    void pump(float dt);

private:
    // What the feeder thread, and a player's own thread through a Link, share with the streamer
    // and keep when they are left to finish alone after the streamer has gone.
    struct FeederLife {
        std::mutex mutex;       // the Lock's
        bool stopping = false;  // the feeder stops: set before the streamer goes, and at exit
    };

    CDMusicStreamer();
    bool hasPlayer(const AVAudioPlayer* player) const;
    // How long the feeder sleeps: until the first buffer of a playing sound has played, with a
    // little to spare, at once when a buffer is free, kSleepUntilWoken when nothing plays.
    std::chrono::milliseconds sleepTime(const Lock& lock) const;
    void sleepFeeder(Lock& lock);
    void feed(std::shared_ptr<FeederLife> life);
    // Ends the feeder (and the Links): joins it, or leaves a feeder that decodes to finish alone.
    void stopFeeder();
    // OpenAL tears itself down after the exit handlers: a feeder still running then would call
    // into a library that is gone.
    static void stopFeederAtExit();

    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    CCServiceSchedule m_pump;
    std::shared_ptr<FeederLife> m_life = std::make_shared<FeederLife>();
    std::condition_variable m_wake;
    bool m_woken = false;
    bool m_waiting = false;  // the feeder sleeps
    bool m_testClock = false;
    std::chrono::milliseconds m_testClockNow{0};
    std::chrono::milliseconds m_testClockDue{0};  // when the feeder's sleep ends on that clock
    unsigned long m_wakeups = 0;
    std::vector<AVAudioPlayer*> m_players;
    bool m_feederDecodes = false;  // outside the Lock
    std::thread m_feeder;
};

}  // namespace tarra
