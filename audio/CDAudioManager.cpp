/*
 * A lazily created shared manager guarded by a lock, built either on the calling thread or on a
 * CDAsynchInitialiser worker. State moves 0, then 1 while a worker builds, then 2 once a manager
 * exists. The constructor sets the session category from the mode, creates the sound engine and
 * two long sources with channel 0 as background music, and skips observer registration and the
 * initialised notification when on the building worker. Mute, enable, background music and focus
 * changes are then forwarded to the engine and channels.
 */
#include "CDAudioManager.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <atomic>
#include <mutex>

#include "CDAsynchInitialiser.h"
#include "CDConfig.h"
#include "CDLongAudioSource.h"
#include "CDSoundEngine.h"
#include "director/CCNotificationCenter.h"
#include "linux/AVAudioPlayer.h"

namespace tarra {

namespace {

// Recursive, so a call on the same thread that re-enters a locked function does not deadlock.
std::recursive_mutex s_managerLock;
CDAudioManager* s_sharedManager = nullptr;
// Atomic so the main-thread check can read it while the worker writes it, without taking the lock.
std::atomic<int> s_sharedManagerState{0};
// Mode 2 reaches the default branch of setMode, which chooses the category from whether other
// audio is playing.
int s_configuredMode = 2;
bool s_configured = false;
// Set on the worker that builds the manager: the main thread registers and posts afterwards.
thread_local bool t_buildingOffMainThread = false;

constexpr const char* kWillResignActive = "UIApplicationWillResignActiveNotification";
constexpr const char* kDidBecomeActive = "UIApplicationDidBecomeActiveNotification";
constexpr const char* kWillTerminate = "UIApplicationWillTerminateNotification";

}  // namespace

CDAudioManager* CDAudioManager::sharedManager() {
    // The lock is held across construction, so a second caller waits and then receives the same
    // instance.
    std::lock_guard<std::recursive_mutex> lock(s_managerLock);
    if (s_sharedManager) return s_sharedManager;
    if (!s_configured) s_configuredMode = 2;
    s_sharedManager = new CDAudioManager(s_configuredMode);
    // Set only after construction, so state 2 always means a manager was fully built.
    s_sharedManagerState = 2;
    // On the building worker the post is skipped; finishOnMainThread posts instead.
    if (!t_buildingOffMainThread) {
        CCNotificationCenter::sharedNotificationCenter()->postNotification(kCDN_AudioManagerInitialised);
    }
    return s_sharedManager;
}

int CDAudioManager::sharedManagerState() { return s_sharedManagerState.load(); }

void CDAudioManager::configure(int mode) {
    s_configuredMode = mode;
    s_configured = true;
}

void CDAudioManager::initAsynchronously(int mode) {
    std::lock_guard<std::recursive_mutex> lock(s_managerLock);
    // Nonzero means building or built, so a second request, or one after a synchronous
    // sharedManager, does nothing.
    if (s_sharedManagerState != 0) return;
    s_sharedManagerState = 1;
    configure(mode);
    auto* initialiser = new CDAsynchInitialiser();
    initialiser->start();
    initialiser->release();  // its schedule keeps it until it has finished
}

void CDAsynchInitialiser::main() {
    // Thread-local, so only this worker's construction skips the main-thread-only steps.
    t_buildingOffMainThread = true;
    CDAudioManager::sharedManager();
    t_buildingOffMainThread = false;
    // Set last, after the manager exists and state is 2, so the main-thread check sees a finished
    // build.
    m_done = true;
}

// The state stays 2 afterwards, so a later initAsynchronously does nothing and a later
// sharedManager builds a new manager synchronously.
void CDAudioManager::end() {
    CDAudioManager* manager = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(s_managerLock);
        manager = s_sharedManager;
        s_sharedManager = nullptr;
    }
    // Released outside the lock, so the destructor runs without holding it.
    CC_SAFE_RELEASE(manager);
}

CDAudioManager::CDAudioManager(int mode) {
    if (AVAudioSession* session = AVAudioSession::sharedInstance()) session->setDelegate(this);
    _mode = mode;
    setMode(mode);
    soundEngine_ = new CDSoundEngine();
    soundEngine_->init();
    // Only channel 0 is flagged as background music; it also becomes backgroundMusic_ and reports
    // completion to this manager.
    for (size_t i = 0; i < audioSourceChannels.size(); ++i) {
        audioSourceChannels[i] = new CDLongAudioSource();
        audioSourceChannels[i]->setBackgroundMusic(i == 0);
    }
    backgroundMusic_ = audioSourceChannels[0];
    backgroundMusic_->setDelegate(this);
    // A worker-built manager gets this registration later from finishOnMainThread.
    if (!t_buildingOffMainThread) observeNotifications();
}

CDAudioManager::~CDAudioManager() {
    // Music stops before the engine and channels are released.
    stopBackgroundMusic();
    CC_SAFE_RELEASE_NULL(soundEngine_);
    // Observers are removed only when one of the registration paths ran.
    if (_isObservingAppEvents || _isObservingBadContext) {
        CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    }
    audioSessionSetActive(false);
    for (CDLongAudioSource*& channel : audioSourceChannels) CC_SAFE_RELEASE_NULL(channel);
    backgroundMusic_ = nullptr;
}

void CDAudioManager::observeNotifications() {
    // The flag makes this idempotent, so the constructor's call and finishOnMainThread's call
    // register only once.
    if (_isObservingBadContext) return;
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(CDAudioManager::badAlContextHandler), kCDN_BadAlContext, nullptr);
    _isObservingBadContext = true;
}

void CDAudioManager::setMode(int mode) {
    _mode = mode;
    // Modes 1, 3 and 4 allow music; 0 does not. Any other value, such as 2 or 7, takes the default
    // branch: for example, mode 2 while another application plays gives Ambient with no music.
    switch (mode) {
        case 0:
            _audioSessionCategory = "AVAudioSessionCategoryAmbient";
            willPlayBackgroundMusic_ = false;
            break;
        case 1:
            _audioSessionCategory = "AVAudioSessionCategorySoloAmbient";
            willPlayBackgroundMusic_ = true;
            break;
        case 3:
            _audioSessionCategory = "AVAudioSessionCategoryPlayback";
            willPlayBackgroundMusic_ = true;
            break;
        case 4:
            _audioSessionCategory = "AVAudioSessionCategoryPlayAndRecord";
            willPlayBackgroundMusic_ = true;
            break;
        default:
            if (isOtherAudioPlaying()) {
                _audioSessionCategory = "AVAudioSessionCategoryAmbient";
                willPlayBackgroundMusic_ = false;
            } else {
                _audioSessionCategory = "AVAudioSessionCategorySoloAmbient";
                willPlayBackgroundMusic_ = true;
            }
            break;
    }
    // Applied even when no session exists; the result is not checked.
    audioSessionSetCategory(_audioSessionCategory);
}

bool CDAudioManager::audioSessionSetActive(bool active) {
    AVAudioSession* session = AVAudioSession::sharedInstance();
    // _audioSessionActive changes only on success.
    if (!session || !session->setActive(active)) return false;
    _audioSessionActive = active;
    return true;
}

bool CDAudioManager::audioSessionSetCategory(const std::string& category) {
    AVAudioSession* session = AVAudioSession::sharedInstance();
    return session && session->setCategory(category);
}

bool CDAudioManager::isOtherAudioPlaying() {
    uint32_t isPlaying = 0;
    uint32_t size = sizeof(isPlaying);
    // isPlaying stays 0 unless the query writes it, so no answer reads as no other audio.
    querySessionProperty(0, &size, &isPlaying);
    return isPlaying != 0;
}

bool CDAudioManager::isDeviceMuted() {
    // The route is read only when the query wrote one; here it never does, so no route is reported.
    const char* route = nullptr;
    uint32_t size = sizeof(route);
    querySessionProperty(1, &size, &route);
    // A missing or empty route counts as muted.
    return route == nullptr || route[0] == '\0';
}

CDLongAudioSource* CDAudioManager::audioSourceForChannel(int channel) {
    // Negative or too-large channels give null, so audioSourceLoad then loads nothing and returns
    // null.
    if (channel < 0 || channel >= static_cast<int>(audioSourceChannels.size())) return nullptr;
    return audioSourceChannels[channel];
}

CDLongAudioSource* CDAudioManager::audioSourceLoad(const std::string& filePath, int channel) {
    CDLongAudioSource* source = audioSourceForChannel(channel);
    if (source) source->load(filePath);
    return source;
}

void CDAudioManager::preloadBackgroundMusic(const std::string& filePath) { backgroundMusic_->load(filePath); }

void CDAudioManager::playBackgroundMusic(const std::string& filePath, bool loop) {
    // The file is loaded and its loops set even when the mode disallows music or the manager is
    // muted; it then stays loaded without playing.
    backgroundMusic_->load(filePath);
    backgroundMusic_->setNumberOfLoops(loop ? -1 : 0);
    if (willPlayBackgroundMusic_ && !_mute) backgroundMusic_->play();
}

void CDAudioManager::stopBackgroundMusic() { backgroundMusic_->stop(); }

void CDAudioManager::pauseBackgroundMusic() { backgroundMusic_->pause(); }

void CDAudioManager::resumeBackgroundMusic() {
    // Only a source left paused by pause() is resumed; a stopped or never-started one stays
    // silent.
    if (!willPlayBackgroundMusic_ || _mute || !backgroundMusic_->paused()) return;
    backgroundMusic_->resume();
}

void CDAudioManager::rewindBackgroundMusic() { backgroundMusic_->rewind(); }

bool CDAudioManager::isBackgroundMusicPlaying() { return backgroundMusic_->isPlaying(); }

void CDAudioManager::setMute(bool muteValue) {
    if (muteValue == _mute) return;
    _mute = muteValue;
    // Long sources mute by dropping their player's volume to 0, so music keeps running silently.
    soundEngine_->setMute(muteValue);
    for (CDLongAudioSource* channel : audioSourceChannels) channel->setMute(muteValue);
}

void CDAudioManager::setEnabled(bool enabledValue) {
    if (enabledValue == enabled_) return;
    enabled_ = enabledValue;
    soundEngine_->setEnabled(enabledValue);
    for (CDLongAudioSource* channel : audioSourceChannels) channel->setEnabled(enabledValue);
}

void CDAudioManager::setBackgroundMusicCompletionListener(CCObject* listener, SEL_CallFunc selector) {
    // Stored as a raw pointer with no retain, so the listener must outlive its registration or be
    // replaced.
    backgroundMusicCompletionListener = listener;
    backgroundMusicCompletionSelector = selector;
}

void CDAudioManager::cdAudioSourceDidFinishPlaying(CDLongAudioSource* audioSource) {
    (void)audioSource;
    // Called for whichever source has this manager as delegate; nothing happens unless both the
    // listener and the selector are set.
    if (backgroundMusicCompletionSelector && backgroundMusicCompletionListener) {
        (backgroundMusicCompletionListener->*backgroundMusicCompletionSelector)();
    }
}

void CDAudioManager::setResignBehavior(int resignBehavior, bool autoHandle) {
    // The three observers are added once and never removed here; the behaviour itself is replaced
    // on every call, with or without autoHandle.
    if (!_isObservingAppEvents && autoHandle) {
        CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
        centre->addObserver(this, callfuncO_selector(CDAudioManager::applicationWillResignActive),
                            kWillResignActive, nullptr);
        centre->addObserver(this, callfuncO_selector(CDAudioManager::applicationDidBecomeActive),
                            kDidBecomeActive, nullptr);
        centre->addObserver(this, callfuncO_selector(CDAudioManager::applicationWillTerminate),
                            kWillTerminate, nullptr);
        _isObservingAppEvents = true;
    }
    _resignBehavior = resignBehavior;
}

void CDAudioManager::applicationWillResignActive() {
    _resigned = true;
    // The category drops to Ambient under every behaviour, including 0, which otherwise leaves the
    // channels alone.
    audioSessionSetCategory("AVAudioSessionCategoryAmbient");
    if (_resignBehavior == 2) {
        for (CDLongAudioSource* channel : audioSourceChannels) channel->stop();
    } else if (_resignBehavior == 1) {
        // Behaviour 1 marks which channels were playing before stopping all of them, so only those
        // are resumed later.
        for (CDLongAudioSource* channel : audioSourceChannels) {
            if (channel->isPlaying()) {
                channel->systemPaused = true;
                channel->systemPauseLocation = channel->audioSourcePlayer()->currentTime();
            } else {
                channel->systemPaused = false;
            }
            channel->stop();
        }
    }
}

void CDAudioManager::applicationWillResignActive(CCObject* notification) {
    (void)notification;
    applicationWillResignActive();
}

void CDAudioManager::applicationDidBecomeActive() {
    // Acts only after a resign, so a spurious activation leaves the category and channels
    // untouched.
    if (!_resigned) return;
    _resigned = false;
    // Reapplying the stored mode restores the category and recomputes whether music may play.
    setMode(_mode);
    // Marked channels are resumed only when the mode still allows music; otherwise their marks are
    // kept.
    if (_resignBehavior == 1 && willPlayBackgroundMusic_) {
        for (CDLongAudioSource* channel : audioSourceChannels) {
            if (!channel->systemPaused) continue;
            channel->resume();
            channel->systemPaused = false;
        }
    }
}

void CDAudioManager::applicationDidBecomeActive(CCObject* notification) {
    (void)notification;
    applicationDidBecomeActive();
}

void CDAudioManager::applicationWillTerminate(CCObject* notification) {
    (void)notification;
    stopBackgroundMusic();
}

void CDAudioManager::audioSessionInterrupted() {
    // Repeated interruptions are no-ops until a resume clears the flag.
    if (_interrupted) return;
    _interrupted = true;
    audioSessionSetActive(false);
    if (alcGetCurrentContext()) {
        alcMakeContextCurrent(nullptr);
        // Clears the error left by detaching, so it does not surface in a later OpenAL check.
        alGetError();
    }
}

void CDAudioManager::audioSessionResumed() {
    if (!_interrupted) return;
    _interrupted = false;
    // Waiting for the session to come back makes sense only when there is one: without it the
    // retries would freeze the calling thread for five seconds to no end.
    if (AVAudioSession::sharedInstance()) audioSessionSetActive(true);
    // Restores the engine's context only when nothing else is current and the engine has one.
    if (!alcGetCurrentContext() && soundEngine_->openALContext()) {
        alcMakeContextCurrent(soundEngine_->openALContext());
        alGetError();
    }
}

void CDAudioManager::badAlContextHandler(CCObject* notification) {
    (void)notification;
    // A bad-context notice during an unfinished interruption runs the resume path.
    if (_interrupted && !alcGetCurrentContext()) audioSessionResumed();
}

}  // namespace tarra
