// The process-wide owner of the audio system below the facade: the sound engine for effects and
// two long audio sources (channel 0 the background music), the mode that decides whether music
// may play, mute and enable for everything, and the behaviour when the application loses and
// regains focus.
#pragma once

#include <array>
#include <string>

#include "CDAudioInterruptProtocol.h"
#include "CDLongAudioSourceDelegate.h"
#include "actions/CCCallFunc.h"
#include "base/CCObject.h"
#include "linux/AVAudioSession.h"

namespace tarra {

class CDLongAudioSource;
class CDSoundEngine;

class CDAudioManager : public CCObject,
                       public CDLongAudioSourceDelegate,
                       public CDAudioInterruptProtocol,
                       public AVAudioSessionDelegate {
public:
    static CDAudioManager* sharedManager();
    // 0 not initialised, 1 initialising, 2 initialised.
    static int sharedManagerState();
    // The mode of the manager created later.
    static void configure(int mode);
    // Builds the manager on a worker thread; "kCDN_AudioManagerInitialised" then follows on the main
    // thread, from the director's scheduler. Nothing when a manager exists or is being built.
    static void initAsynchronously(int mode);
    static void end();

    explicit CDAudioManager(int mode);
    ~CDAudioManager() override;
    CDAudioManager(const CDAudioManager&) = delete;
    CDAudioManager& operator=(const CDAudioManager&) = delete;

    void setMode(int mode);
    bool audioSessionSetActive(bool active);
    bool audioSessionSetCategory(const std::string& category);
    bool isOtherAudioPlaying();
    bool isDeviceMuted();

    CDLongAudioSource* audioSourceForChannel(int channel);
    CDLongAudioSource* audioSourceLoad(const std::string& filePath, int channel);
    CDLongAudioSource* backgroundMusic() const { return backgroundMusic_; }
    CDSoundEngine* soundEngine() const { return soundEngine_; }
    bool willPlayBackgroundMusic() const { return willPlayBackgroundMusic_; }
    const std::string& audioSessionCategory() const { return _audioSessionCategory; }

    void preloadBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying();

    bool mute() override { return _mute; }
    void setMute(bool muteValue) override;
    bool enabled() override { return enabled_; }
    void setEnabled(bool enabledValue) override;

    void setBackgroundMusicCompletionListener(CCObject* listener, SEL_CallFunc selector);
    void cdAudioSourceDidFinishPlaying(CDLongAudioSource* audioSource) override;

    // 0 do nothing, 1 stop the channels and resume those that played, 2 stop the channels.
    void setResignBehavior(int resignBehavior, bool autoHandle);
    void applicationWillResignActive();
    void applicationWillResignActive(CCObject* notification);
    void applicationDidBecomeActive();
    void applicationDidBecomeActive(CCObject* notification);
    void applicationWillTerminate(CCObject* notification);

    void beginInterruption() override { audioSessionInterrupted(); }
    void endInterruption() override { audioSessionResumed(); }
    void audioSessionInterrupted();
    void audioSessionResumed();
    void badAlContextHandler(CCObject* notification);

    // Observes the engine's bad-context notification; done at construction on the main thread, and
    // by the main thread afterwards for a manager built on a worker.
    void observeNotifications();

private:
    CDSoundEngine* soundEngine_ = nullptr;
    CDLongAudioSource* backgroundMusic_ = nullptr;
    std::array<CDLongAudioSource*, 2> audioSourceChannels{};
    std::string _audioSessionCategory;
    int _mode = 2;
    SEL_CallFunc backgroundMusicCompletionSelector = nullptr;
    CCObject* backgroundMusicCompletionListener = nullptr;
    bool willPlayBackgroundMusic_ = false;
    bool _mute = false;
    bool _resigned = false;
    bool _interrupted = false;
    bool _audioSessionActive = false;
    bool enabled_ = true;
    bool _isObservingAppEvents = false;
    bool _isObservingBadContext = false;
    int _resignBehavior = 0;
};

}  // namespace tarra
