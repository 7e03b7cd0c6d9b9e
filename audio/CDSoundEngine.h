// Short sounds (effects) through OpenAL: the engine owns its device and context, at most 32
// sources partitioned into source groups (a free source is picked round robin for every play),
// and a growable table of buffers indexed by sound id.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "CDAudioInterruptProtocol.h"
#include "CDConfig.h"
#include "base/CCObject.h"
#include "director/CCServiceSchedule.h"

namespace tarra {

class CCArray;
class CDSoundSource;
class CDBufferLoadRequest;
class CDSoundFileLog;

class CDSoundEngine : public CCObject, public CDAudioInterruptProtocol {
public:
    // Mixer rate for engines created afterwards; 44100 Hz unless set.
    static void setMixerSampleRate(float sampleRate);

    CDSoundEngine();
    ~CDSoundEngine() override;
    CDSoundEngine(const CDSoundEngine&) = delete;
    CDSoundEngine& operator=(const CDSoundEngine&) = delete;

    // Opens the device and makes the sources and buffers. Always true: without a device the engine
    // exists but is not functioning, and every play is refused.
    bool init();

    // The OpenAL source name that plays, kCDSoundRefused or kCDNoSource.
    ALuint playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain, bool loop);
    void stopSound(ALuint sourceId);
    void pauseSound(ALuint sourceId);
    void resumeSound(ALuint sourceId);
    void stopAllSounds();
    void pauseAllSounds();
    void resumeAllSounds();
    void stopSourceGroup(int sourceGroupId);

    // Redefine the groups (stopping every sound and clearing every lock). Groups take consecutive
    // runs of the sources in order; sizes beyond the sources that exist are cut short.
    bool defineSourceGroups(const int* sourceGroupDefinitions, int total);
    // An array of boxed ints; an entry of any other kind counts as 0.
    bool defineSourceGroups(CCArray* sourceGroupDefinitions);
    void setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible);
    // While a group is "enabled" it refuses to play: enabling it stops its sources.
    void setSourceGroupEnabled(int sourceGroupId, bool enabledValue);
    bool sourceGroupEnabled(int sourceGroupId);

    // A sound source holding a source of the group locked and attached to the sound; owned by the
    // caller (count 1), null when there is no free source or the attachment fails.
    CDSoundSource* soundSourceForSound(int soundId, int sourceGroupId);

    bool loadBuffer(int soundId, const char* filePath);
    // Copies the PCM data into the buffer of the sound id, growing the table when needed.
    bool loadBufferFromData(int soundId, const void* soundData, ALenum format, ALsizei size, ALsizei freq);
    // Decodes the files on a worker thread and returns at once; "kCDN_AsynchLoadComplete" is posted
    // on the main thread, from the current director's scheduler, once all of them are done.
    void loadBuffersAsynchronously(const std::vector<CDBufferLoadRequest>& loadRequests);
    bool unloadBuffer(int soundId);
    bool validateBufferId(int soundId);
    float bufferDurationInSeconds(int soundId);
    int bufferSizeInBytes(int soundId);
    int bufferFrequencyInHertz(int soundId);

    float masterGain();
    void setMasterGain(float newGainValue);
    bool mute() override { return mute_; }
    void setMute(bool newMuteValue) override;
    bool enabled() override { return enabled_; }
    void setEnabled(bool enabledValue) override;

    ALCcontext* openALContext() const { return context; }
    int lastErrorCode() const { return lastErrorCode_; }
    bool functioning() const { return functioning_; }
    float asynchLoadProgress() const { return asynchLoadProgress_.load(); }
    void setAsynchLoadProgress(float progress) { asynchLoadProgress_.store(progress); }
    bool getGainWorks() const { return getGainWorks_; }
    int sourceTotal() const { return sourceTotal_; }
    unsigned int sourceGroupTotal() const { return static_cast<unsigned int>(_sourceGroups.size()); }
    int bufferTotal();
    // The OpenAL source name at an index of the source table; 0 beyond the generated sources.
    ALuint sourceIdAtIndex(int index) const;
    // The OpenAL buffer last attached to that source by a play or a sound source.
    ALuint attachedBufferIdAtIndex(int index) const;
    // The buffer name of a sound id; 0 outside the table.
    ALuint bufferIdForSound(int soundId);
    void _dumpSourceGroupsInfo() {}

private:
    friend class CDSoundSource;
    friend class CDAsynchBufferLoader;

    struct BufferInfo {
        ALuint bufferId = 0;
        int bufferState = 0;  // 0 empty, 1 loaded, 2 failed
        void* bufferData = nullptr;
        ALenum format = 0;
        int sizeInBytes = 0;
        int frequencyInHertz = 0;
    };
    struct SourceInfo {
        bool usable = false;
        ALuint sourceId = 0;
        // Written by the asynchronous loader too, when it unloads a buffer before reloading it.
        std::atomic<ALuint> attachedBufferId{0};
    };
    struct SourceGroup {
        int startIndex = 0;
        int currentIndex = 0;
        int totalSources = 0;
        bool enabled = false;
        bool nonInterruptible = false;
        std::vector<int> sourceStatuses;  // source index * 2, plus 1 while locked
    };

    bool _initOpenAL();
    void _generateBuffers(int startIndex, int endIndex);
    void _generateSources();
    bool _resizeBuffers(int increment);
    bool _setUpSourceGroups(const int* definitions, int total);
    bool _redefineSourceGroups(const int* definitions, int total);
    void _freeSourceGroups();
    ALuint _getSourceIndexForSourceGroup(int sourceGroupId);
    void _lockSource(int sourceIndex, bool lock);
    bool _soundSourceAttachToBuffer(CDSoundSource* soundSource, int soundId);
    void _soundSourcePreRelease(CDSoundSource* soundSource);
    void _testGetGain();
    bool validBufferLocked(int soundId) const;
    bool unloadBufferLocked(int soundId);
    void postBadContextIfNoneCurrent();
    void deliverAsynchLoadCompletions(float dt);
    void joinLoaders();

    std::vector<BufferInfo> _buffers;
    std::array<SourceInfo, kCDMaxSources> _sources{};
    std::vector<SourceGroup> _sourceGroups;
    ALCcontext* context = nullptr;
    ALCdevice* device = nullptr;
    float _preMuteGain = 1.0f;
    // Guards the buffer table: the asynchronous loader grows and fills it while the main thread
    // plays from it.
    std::mutex _mutexBufferLoad;
    std::mutex _mutexEngine;
    bool mute_ = false;
    bool enabled_ = false;
    std::atomic<int> lastErrorCode_{AL_NO_ERROR};
    bool functioning_ = false;
    std::atomic<float> asynchLoadProgress_{0.0f};
    bool getGainWorks_ = false;
    int sourceTotal_ = 0;

    // Files that fail at every play are reported once per engine.
    std::unique_ptr<CDSoundFileLog> m_fileLog;
    std::vector<std::thread> m_loaders;
    std::atomic<int> m_loadsFinished{0};
    int m_loadsDelivered = 0;
    int m_loadsStarted = 0;
    CCServiceSchedule m_deliveries;  // scheduled while a load is not yet delivered
};

}  // namespace tarra
