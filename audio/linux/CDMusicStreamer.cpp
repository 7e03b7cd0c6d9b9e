#include "linux/CDMusicStreamer.h"

#include <pthread.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "linux/AVAudioPlayer.h"

namespace tarra {

namespace {

constexpr int kMusicFrequency = 44100;
// The feeder wakes this long after a buffer is due to have played: the device hands back played
// buffers a mixing period at a time, and a second of sound is queued.
constexpr std::chrono::milliseconds kSleepMargin(10);

CDMusicStreamer* s_sharedStreamer = nullptr;

}  // namespace

CDMusicStreamer::Lock::Lock(CDMusicStreamer* streamer)
    : m_streamer(streamer), m_lock(streamer->m_life->mutex), m_context(streamer->m_context) {}

CDMusicStreamer::Lock::Lock() : Lock(CDMusicStreamer::existingStreamer()) {}

CDMusicStreamer::Lock::Lock(CDMusicStreamer* streamer, std::unique_lock<std::mutex> held)
    : m_streamer(streamer), m_lock(std::move(held)), m_context(streamer->m_context) {}

void CDMusicStreamer::Lock::addPlayer(AVAudioPlayer* player) {
    if (!m_streamer->hasPlayer(player)) m_streamer->m_players.push_back(player);
}

void CDMusicStreamer::Lock::removePlayer(AVAudioPlayer* player) {
    auto& players = m_streamer->m_players;
    players.erase(std::remove(players.begin(), players.end(), player), players.end());
}

void CDMusicStreamer::Lock::wakeFeeder() const {
    m_streamer->m_woken = true;
    m_streamer->m_wake.notify_all();
}

bool CDMusicStreamer::Lock::deviceConnected() const { return cdDeviceConnected(m_streamer->m_device); }

bool CDMusicStreamer::Link::withLock(const std::function<void(Lock& lock)>& fn) const {
    std::unique_lock<std::mutex> held(m_life->mutex);
    // The streamer sets this, under the mutex, before it goes.
    if (m_life->stopping) return false;
    Lock lock(m_streamer, std::move(held));
    fn(lock);
    return true;
}

CDMusicStreamer::Link CDMusicStreamer::link() {
    Link link;
    link.m_streamer = this;
    link.m_life = m_life;
    return link;
}

CDMusicStreamer* CDMusicStreamer::sharedStreamer() {
    if (!s_sharedStreamer) s_sharedStreamer = new CDMusicStreamer();
    return s_sharedStreamer;
}

CDMusicStreamer* CDMusicStreamer::existingStreamer() { return s_sharedStreamer; }

void CDMusicStreamer::purgeIfIdle() {
    if (!s_sharedStreamer) return;
    {
        std::lock_guard<std::mutex> lock(s_sharedStreamer->m_life->mutex);
        if (!s_sharedStreamer->m_players.empty()) return;
    }
    CDMusicStreamer* streamer = s_sharedStreamer;
    s_sharedStreamer = nullptr;
    // Its pump's schedule lets go of it too, so it goes now unless a pump is running.
    streamer->m_pump.unschedule();
    streamer->release();
}

CDMusicStreamer::CDMusicStreamer() : m_pump(this, schedule_selector(CDMusicStreamer::pump)) {
    m_device = cdOpenDevice();
    if (m_device) m_context = cdCreateContext(m_device, kMusicFrequency);
    if (!m_context) return;
    schedulePump();
    m_feeder = std::thread(&CDMusicStreamer::feed, this, m_life);
    static std::once_flag atExit;
    std::call_once(atExit, [] { std::atexit(&CDMusicStreamer::stopFeederAtExit); });
}

CDMusicStreamer::~CDMusicStreamer() {
    stopFeeder();
    if (m_context) alcDestroyContext(m_context);
    if (m_device) cdCloseDevice(m_device);
}

void CDMusicStreamer::schedulePump() { m_pump.schedule(); }

void CDMusicStreamer::stopFeeder() {
    bool decodes = false;
    {
        std::lock_guard<std::mutex> lock(m_life->mutex);
        m_life->stopping = true;
        decodes = m_feederDecodes;
    }
    if (!m_feeder.joinable()) return;
    m_wake.notify_all();
    // A decode may wait long on a slow read; after it the feeder sees that it stops.
    if (decodes) {
        m_feeder.detach();
    } else {
        m_feeder.join();
    }
}

void CDMusicStreamer::stopFeederAtExit() {
    if (s_sharedStreamer) s_sharedStreamer->stopFeeder();
}

bool CDMusicStreamer::hasPlayer(const AVAudioPlayer* player) const {
    return std::find(m_players.begin(), m_players.end(), player) != m_players.end();
}

bool CDMusicStreamer::isFed() {
    Lock lock(this);
    return std::none_of(m_players.begin(), m_players.end(),
                        [&lock](AVAudioPlayer* p) { return p->needsFeeding(lock); });
}

bool CDMusicStreamer::feederIsWaiting() {
    std::lock_guard<std::mutex> lock(m_life->mutex);
    return m_waiting && !m_woken && !(m_testClock && m_testClockNow >= m_testClockDue);
}

void CDMusicStreamer::useFeederClockForTesting() {
    std::lock_guard<std::mutex> lock(m_life->mutex);
    m_testClock = true;
}

void CDMusicStreamer::advanceFeederClockForTesting(std::chrono::milliseconds by) {
    {
        std::lock_guard<std::mutex> lock(m_life->mutex);
        m_testClockNow += by;
    }
    m_wake.notify_all();
}

unsigned long CDMusicStreamer::feederWakeups() {
    std::lock_guard<std::mutex> lock(m_life->mutex);
    return m_wakeups;
}

std::chrono::milliseconds CDMusicStreamer::sleepTime(const Lock& lock) const {
    double seconds = -1;
    for (AVAudioPlayer* player : m_players) {
        const double due = player->secondsUntilBufferFree(lock);
        if (due >= 0 && (seconds < 0 || due < seconds)) seconds = due;
    }
    if (seconds < 0) return kSleepUntilWoken;
    return std::chrono::milliseconds(static_cast<long>(seconds * 1000)) + kSleepMargin;
}

void CDMusicStreamer::sleepFeeder(Lock& lock) {
    const auto sleep = sleepTime(lock);
    const auto woken = [this] { return m_life->stopping || m_woken; };
    m_waiting = true;
    if (sleep == kSleepUntilWoken) {
        m_testClockDue = kSleepUntilWoken;
        m_wake.wait(lock.m_lock, woken);
    } else if (m_testClock) {
        m_testClockDue = m_testClockNow + sleep;
        m_wake.wait(lock.m_lock, [&] { return woken() || m_testClockNow >= m_testClockDue; });
    } else {
        m_wake.wait_for(lock.m_lock, sleep, woken);
    }
    m_waiting = false;
    m_woken = false;
    ++m_wakeups;
}

void CDMusicStreamer::feed(std::shared_ptr<FeederLife> life) {
    pthread_setname_np(pthread_self(), "music feeder");
    for (;;) {
        AVAudioPlayer::ChunkDecode chunk;
        {
            Lock lock(this);
            if (life->stopping) return;
            for (AVAudioPlayer* p : m_players) p->service(lock);
            for (AVAudioPlayer* p : m_players) {
                chunk = p->takeChunkToDecode(lock);
                if (chunk) break;
            }
            if (!chunk) {
                sleepFeeder(lock);
                continue;
            }
            m_feederDecodes = true;
        }
        // Decoding takes no Lock: the main thread's frames and player calls go on meanwhile, and
        // the streamer may go.
        chunk.decode();
        {
            std::lock_guard<std::mutex> lock(life->mutex);
            // Left to finish alone: the streamer may be gone.
            if (life->stopping) return;
            m_feederDecodes = false;
        }
        Lock lock(this);
        chunk.deliver(lock);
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
        Lock lock(this);
        ended = static_cast<size_t>(
            std::count_if(m_players.begin(), m_players.end(),
                          [&lock](const AVAudioPlayer* p) { return p->hasFinished(lock); }));
    }
    for (; ended > 0; --ended) {
        AVAudioPlayer* player = nullptr;
        {
            Lock lock(this);
            const auto found = std::find_if(m_players.begin(), m_players.end(),
                                            [&lock](AVAudioPlayer* p) { return p->takeFinished(lock); });
            if (found != m_players.end()) player = *found;
        }
        if (!player) break;
        player->notifyFinished();
    }
    release();
}

}  // namespace tarra
