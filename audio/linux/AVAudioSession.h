// The audio session of the manager: there is none on this platform, so sharedInstance gives no
// object and every request sent to the shared session fails quietly. A session object, were one
// made, accepts every request and changes nothing. The property query succeeds and writes nothing.
#pragma once

#include <cstdint>
#include <string>

namespace tarra {

// Nothing calls these on this platform.
class AVAudioSessionDelegate {
public:
    virtual ~AVAudioSessionDelegate() = default;
    virtual void beginInterruption() {}
    virtual void endInterruptionWithFlags(unsigned long flags) { (void)flags; }
    virtual void endInterruption() {}
    virtual void inputIsAvailableChanged(bool isInputAvailable) { (void)isInputAvailable; }
};

class AVAudioSession {
public:
    static AVAudioSession* sharedInstance() { return nullptr; }

    // Every request answers YES and is not acted on.
    bool setActive(bool active) {
        (void)active;
        return true;
    }
    bool setActive(bool active, unsigned long flags) {
        (void)active;
        (void)flags;
        return true;
    }
    bool setCategory(const std::string& theCategory) {
        (void)theCategory;
        return true;
    }
    bool setPreferredHardwareSampleRate(double sampleRate) {
        (void)sampleRate;
        return true;
    }
    bool setPreferredIOBufferDuration(double duration) {
        (void)duration;
        return true;
    }

    AVAudioSessionDelegate* delegate() const { return delegate_; }
    void setDelegate(AVAudioSessionDelegate* newDelegate) { delegate_ = newDelegate; }

    // Read-only: nothing writes these.
    const std::string& category() const { return category_; }
    double preferredHardwareSampleRate() const { return preferredHardwareSampleRate_; }
    double preferredIOBufferDuration() const { return preferredIOBufferDuration_; }
    bool inputIsAvailable() const { return inputIsAvailable_; }
    double currentHardwareSampleRate() const { return currentHardwareSampleRate_; }
    int64_t currentHardwareInputNumberOfChannels() const { return currentHardwareInputNumberOfChannels_; }
    int64_t currentHardwareOutputNumberOfChannels() const { return currentHardwareOutputNumberOfChannels_; }

private:
    std::string category_;
    double preferredHardwareSampleRate_ = 0.0;
    double preferredIOBufferDuration_ = 0.0;
    bool inputIsAvailable_ = false;
    double currentHardwareSampleRate_ = 0.0;
    int64_t currentHardwareInputNumberOfChannels_ = 0;
    int64_t currentHardwareOutputNumberOfChannels_ = 0;
    AVAudioSessionDelegate* delegate_ = nullptr;
    [[maybe_unused]] void* _impl = nullptr;  // nothing uses it
};

// Answers success (0) for every property and writes neither the size nor the value.
int32_t querySessionProperty(uint32_t propertyId, uint32_t* ioDataSize, void* outData);

}  // namespace tarra
