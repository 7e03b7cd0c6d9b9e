#include "linux/CDMusicStreamer.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "linux/AVAudioPlayer.h"
#include "linux/CDOpenALDevice.h"

namespace tarra {

namespace {

constexpr int kMusicFrequency = 44100;
// Far shorter than the second of sound queued per player.
constexpr std::chrono::milliseconds kFeedInterval(20);

CDMusicStreamer* s_sharedStreamer = nullptr;

}  // namespace

CDMusicStreamer* CDMusicStreamer::sharedStreamer() {
    if (!s_sharedStreamer) s_sharedStreamer = new CDMusicStreamer();
    return s_sharedStreamer;
}

CDMusicStreamer* CDMusicStreamer::existingStreamer() { return s_sharedStreamer; }

void CDMusicStreamer::purgeIfIdle() {
    if (!s_sharedStreamer) return;
    {
        std::lock_guard<std::mutex> lock(s_sharedStreamer->m_mutex);
        if (!s_sharedStreamer->m_players.empty()) return;
    }
    CDMusicStreamer* streamer = s_sharedStreamer;
    s_sharedStreamer = nullptr;
    // The scheduler lets go of it too, so it goes now unless a pump is running.
    if (streamer->m_scheduler) {
        streamer->m_scheduler->unscheduleSelector(schedule_selector(CDMusicStreamer::pump), streamer);
    }
    streamer->release();
}

CDMusicStreamer::CDMusicStreamer() {
    m_device = cdOpenDevice();
    if (m_device) m_context = cdCreateContext(m_device, kMusicFrequency);
    if (!m_context) return;
    m_scheduler = CCDirector::sharedDirector()->getScheduler();
    m_scheduler->retain();
    m_scheduler->scheduleSelector(schedule_selector(CDMusicStreamer::pump), this, 0, false);
    m_feeder = std::thread(&CDMusicStreamer::feed, this);
    static std::once_flag atExit;
    std::call_once(atExit, [] { std::atexit(&CDMusicStreamer::stopFeederAtExit); });
}

CDMusicStreamer::~CDMusicStreamer() {
    stopFeeder();
    CC_SAFE_RELEASE(m_scheduler);
    if (m_context) alcDestroyContext(m_context);
    if (m_device) cdCloseDevice(m_device);
}

void CDMusicStreamer::stopFeeder() {
    if (!m_feeder.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_feeder.join();
}

void CDMusicStreamer::stopFeederAtExit() {
    if (s_sharedStreamer) s_sharedStreamer->stopFeeder();
}

void CDMusicStreamer::addPlayer(AVAudioPlayer* player) {
    if (!hasPlayer(player)) m_players.push_back(player);
}

void CDMusicStreamer::removePlayer(AVAudioPlayer* player) {
    m_players.erase(std::remove(m_players.begin(), m_players.end(), player), m_players.end());
}

bool CDMusicStreamer::hasPlayer(const AVAudioPlayer* player) const {
    return std::find(m_players.begin(), m_players.end(), player) != m_players.end();
}

bool CDMusicStreamer::isFed() {
    std::lock_guard<std::mutex> lock(m_mutex);
    CDThreadContextGuard guard(m_context);
    return std::none_of(m_players.begin(), m_players.end(),
                        [](AVAudioPlayer* p) { return p->needsFeeding(); });
}

void CDMusicStreamer::feed() {
    // The music context stays this thread's own for the thread's life.
    CDThreadContextGuard guard(m_context);
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto anyPlaying = [this] {
        return std::any_of(m_players.begin(), m_players.end(),
                           [](AVAudioPlayer* p) { return p->isFeeding(); });
    };
    while (!m_stopping) {
        for (AVAudioPlayer* player : m_players) player->service();
        if (anyPlaying()) {
            m_wake.wait_for(lock, kFeedInterval, [this] { return m_stopping; });
        } else {
            m_wake.wait(lock, [&] { return m_stopping || anyPlaying(); });
        }
    }
}

void CDMusicStreamer::pump(float dt) {
    (void)dt;
    // A delegate told of an ended sound may load another file, destroying players (a new one may
    // take an old one's place in memory) or this streamer: each end is taken from a player still
    // registered, one at a time, and no more are told than had ended when the frame began.
    retain();
    size_t ended = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ended = static_cast<size_t>(std::count_if(m_players.begin(), m_players.end(),
                                                  [](const AVAudioPlayer* p) { return p->hasFinished(); }));
    }
    for (; ended > 0; --ended) {
        AVAudioPlayer* player = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto found = std::find_if(m_players.begin(), m_players.end(),
                                            [](AVAudioPlayer* p) { return p->takeFinished(); });
            if (found != m_players.end()) player = *found;
        }
        if (!player) break;
        player->notifyFinished();
    }
    release();
}

}  // namespace tarra
