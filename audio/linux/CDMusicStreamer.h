// The music device and the refilling of every music player's queue. It exists while players with
// a sound exist: it opens its own OpenAL device and context (so the effects' master gain and stale
// effect ids never reach the music), and refills the players once per frame from the director's
// scheduler on the main thread, where the end-of-playback calls are made too.
#pragma once

#include <AL/alc.h>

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

    void addPlayer(AVAudioPlayer* player);
    void removePlayer(AVAudioPlayer* player);
    bool hasPlayer(const AVAudioPlayer* player) const;

    // One refill of every player; scheduled every frame.
    void pump(float dt);

private:
    CDMusicStreamer();

    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    CCScheduler* m_scheduler = nullptr;
    std::vector<AVAudioPlayer*> m_players;
    std::vector<AVAudioPlayer*> m_pumping;
};

}  // namespace tarra
