// The audio session of the manager: there is none on this platform, so sharedInstance gives no
// object and every request sent to the shared session fails quietly. The property query succeeds
// and writes nothing.
#pragma once

#include <cstdint>
#include <string>

namespace tarra {

class AVAudioSessionDelegate {
public:
    virtual ~AVAudioSessionDelegate() = default;
    virtual void beginInterruption() {}
    virtual void endInterruption() {}
};

class AVAudioSession {
public:
    static AVAudioSession* sharedInstance() { return nullptr; }

    bool setActive(bool active) {
        (void)active;
        return true;
    }
    bool setCategory(const std::string& theCategory) {
        (void)theCategory;
        return true;
    }
    AVAudioSessionDelegate* delegate() const { return delegate_; }
    void setDelegate(AVAudioSessionDelegate* newDelegate) { delegate_ = newDelegate; }
    const std::string& category() const { return category_; }

private:
    std::string category_;
    AVAudioSessionDelegate* delegate_ = nullptr;
};

// Answers success (0) for every property and writes neither the size nor the value.
int32_t querySessionProperty(uint32_t propertyId, uint32_t* ioDataSize, void* outData);

}  // namespace tarra
