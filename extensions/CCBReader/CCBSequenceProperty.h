// The keyframes of one animated property of one node in one sequence, or of a sequence's callback
// or sound channel (empty name, type 0).
#pragma once

#include <string>

#include "base/CCArray.h"

namespace tarra::extension {

class CCBSequenceProperty : public CCObject {
public:
    CCBSequenceProperty();
    ~CCBSequenceProperty() override;
    virtual bool init();

    const char* getName() const { return mName.c_str(); }
    void setName(const char* name) { mName = name ? name : ""; }
    int getType() const { return mType; }
    void setType(int type) { mType = type; }
    CCArray* getKeyframes() const { return mKeyframes; }

private:
    std::string mName;
    int mType = 0;
    CCArray* mKeyframes = nullptr;
};

}  // namespace tarra::extension
