// Removes its target from its parent, optionally cleaning it up (which also stops its actions).
#pragma once

#include "actions/CCActionInstant.h"

namespace tarra {

class CCRemoveSelf : public CCActionInstant {
public:
    static CCRemoveSelf* create(bool isNeedCleanUp = true);
    bool init(bool isNeedCleanUp);

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float t) override;
    CCActionInstant* reverse() override;

protected:
    bool m_bIsNeedCleanUp = true;
};

}  // namespace tarra
