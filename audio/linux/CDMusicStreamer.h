// The music device and the feeding of every music player's queue. It exists while players with a
// sound exist: it opens its own OpenAL device and context (so the effects' master gain and stale
// effect ids never reach the music), and a feeder thread of its own refills the players' queues,
// so music plays on whatever the frame loop does (a paused director, a long frame). The
// end-of-playback calls are made on the main thread, from the director's scheduler.
#pragma once

#include <AL/alc.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "base/CCObject.h"

namespace tarra {

class AVAudioPlayer;
class CCScheduler;

class CDMusicStreamer : public CCObject {
public:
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
    ALCdevice* device() const { return m_device; }

    // Guards the players' queues and state and every OpenAL call on the music context, which the
    // feeder thread and the main thread share.
    std::mutex& mutex() { return m_mutex; }
    // Both with mutex() held.
    void addPlayer(AVAudioPlayer* player);
    void removePlayer(AVAudioPlayer* player);

    // Whether the feeder has queued again everything the device has played so far.
    bool isFed();
    // A player started: the feeder, idle while nothing plays, looks again. With mutex() held.
    void wakeFeeder() { m_wake.notify_all(); }

    // Tells the delegates of sounds that ended; scheduled every frame.
    void pump(float dt);

private:
    CDMusicStreamer();
    bool hasPlayer(const AVAudioPlayer* player) const;
    void feed();
    void stopFeeder();
    // OpenAL tears itself down after the exit handlers: a feeder still running then would call
    // into a library that is gone.
    static void stopFeederAtExit();

    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    CCScheduler* m_scheduler = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::vector<AVAudioPlayer*> m_players;
    std::thread m_feeder;
};

}  // namespace tarra
