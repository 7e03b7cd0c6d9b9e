// One timeline of a scene-editor document.
#pragma once

#include <string>

#include "CCBReader/CCBSequenceProperty.h"

namespace tarra::extension {

class CCBSequence : public CCObject {
public:
    ~CCBSequence() override;

    // Stored as given; this class does not check the range.
    float getDuration() const { return mDuration; }
    void setDuration(float duration) { mDuration = duration; }
    // Points into the stored string and stays valid only until the next setName or the sequence's
    // destruction.
    const char* getName() const { return mName.c_str(); }
    // A null name is stored as an empty string.
    void setName(const char* name) { mName = name ? name : ""; }
    int getSequenceId() const { return mSequenceId; }
    void setSequenceId(int sequenceId) { mSequenceId = sequenceId; }
    int getChainedSequenceId() const { return mChainedSequenceId; }
    // Stored as given; nothing here checks that it names an existing sequence.
    void setChainedSequenceId(int chainedSequenceId) { mChainedSequenceId = chainedSequenceId; }
    // Returns the sequence's own reference without retaining it; a caller that keeps it must
    // retain it.
    CCBSequenceProperty* getCallbackChannel() const { return mCallbackChannel; }
    void setCallbackChannel(CCBSequenceProperty* channel);
    CCBSequenceProperty* getSoundChannel() const { return mSoundChannel; }
    void setSoundChannel(CCBSequenceProperty* channel);

private:
    float mDuration = 0.0f;
    std::string mName;
    int mSequenceId = 0;
    int mChainedSequenceId = 0;
    // Both channels start null, are retained by their setters and are released in the destructor.
    CCBSequenceProperty* mCallbackChannel = nullptr;
    CCBSequenceProperty* mSoundChannel = nullptr;
};

}  // namespace tarra::extension
