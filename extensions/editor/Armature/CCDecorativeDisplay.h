#pragma once

#include "base/CCObject.h"
#include "scene/CCNode.h"

namespace tarra {
namespace extension {

class CCColliderDetector;
class CCDisplayData;

// One alternative display of a bone: its node, the data it was made from and its colliders.
class CCDecorativeDisplay : public CCObject {
public:
    static CCDecorativeDisplay* create();
    CCDecorativeDisplay();
    ~CCDecorativeDisplay() override;

    virtual bool init() { return true; }
    virtual CCNode* getDisplay() { return m_display; }
    virtual void setDisplay(CCNode* display);
    virtual CCDisplayData* getDisplayData() { return m_displayData; }
    virtual void setDisplayData(CCDisplayData* data);
    virtual CCColliderDetector* getColliderDetector() { return m_colliderDetector; }
    virtual void setColliderDetector(CCColliderDetector* detector);

private:
    CCNode* m_display = nullptr;
    CCDisplayData* m_displayData = nullptr;
    CCColliderDetector* m_colliderDetector = nullptr;
};

}  // namespace extension
}  // namespace tarra
