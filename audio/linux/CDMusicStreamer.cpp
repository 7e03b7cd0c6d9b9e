#include "linux/CDMusicStreamer.h"

#include <algorithm>

#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "linux/AVAudioPlayer.h"
#include "linux/CDOpenALDevice.h"

namespace tarra {

namespace {

constexpr int kMusicFrequency = 44100;

CDMusicStreamer* s_sharedStreamer = nullptr;

}  // namespace

CDMusicStreamer* CDMusicStreamer::sharedStreamer() {
    if (!s_sharedStreamer) s_sharedStreamer = new CDMusicStreamer();
    return s_sharedStreamer;
}

CDMusicStreamer* CDMusicStreamer::existingStreamer() { return s_sharedStreamer; }

void CDMusicStreamer::purgeIfIdle() {
    if (!s_sharedStreamer || !s_sharedStreamer->m_players.empty()) return;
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
}

CDMusicStreamer::~CDMusicStreamer() {
    CC_SAFE_RELEASE(m_scheduler);
    if (m_context) alcDestroyContext(m_context);
    if (m_device) alcCloseDevice(m_device);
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

void CDMusicStreamer::pump(float dt) {
    (void)dt;
    // A delegate told of an ended sound may load another file, destroying players or this streamer.
    retain();
    m_pumping.assign(m_players.begin(), m_players.end());
    for (AVAudioPlayer* player : m_pumping) {
        if (hasPlayer(player) && player->service() && hasPlayer(player)) player->notifyFinished();
    }
    release();
}

}  // namespace tarra
