// Animates one named float property of a node that implements CCActionTweenDelegate: the node is
// handed a value running linearly from `from` to `to`, with the key, and decides what it means.
#pragma once

#include <string>

#include "actions/CCActionInterval.h"

namespace tarra {

class CCActionTweenDelegate {
public:
    virtual ~CCActionTweenDelegate() = default;
    virtual void updateTweenAction(float value, const char* key) = 0;
};

class CCActionTween : public CCActionInterval {
public:
    // The key is copied.
    static CCActionTween* create(float duration, const char* key, float from, float to);
    bool initWithDuration(float duration, const char* key, float from, float to);

    CCObject* copyWithZone(CCZone* zone) override;
    // The target must implement CCActionTweenDelegate; any other node is left alone (logged).
    void start(CCNode* target) override;
    void update(float t) override;
    CCActionInterval* reverse() override;

private:
    std::string m_strKey;
    float m_fFrom = 0.0f;
    float m_fTo = 0.0f;
    float m_fDelta = 0.0f;
    CCActionTweenDelegate* m_pDelegate = nullptr;
};

}  // namespace tarra
