/*
 * Holds the three references that describe one alternative display of a bone. Each setter hands
 * its member and the new object to ccReplaceRetained, and the destructor releases whatever is
 * still held when the entry goes away.
 */
#include "editor/Armature/CCDecorativeDisplay.h"

#include "editor/Armature/CCColliderDetector.h"
#include "editor/Armature/CCDatas.h"
#include "scene/ccCreate.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra {
namespace extension {

CCDecorativeDisplay* CCDecorativeDisplay::create() { return ccCreateInitialised<CCDecorativeDisplay>(); }

CCDecorativeDisplay::CCDecorativeDisplay() = default;

// CC_SAFE_RELEASE skips any member that was never set, so an entry with no node, data or colliders
// is destroyed without error.
CCDecorativeDisplay::~CCDecorativeDisplay() {
    CC_SAFE_RELEASE(m_displayData);
    CC_SAFE_RELEASE(m_display);
    CC_SAFE_RELEASE(m_colliderDetector);
}

void CCDecorativeDisplay::setDisplay(CCNode* display) { ccReplaceRetained(m_display, display); }

void CCDecorativeDisplay::setDisplayData(CCDisplayData* data) { ccReplaceRetained(m_displayData, data); }

void CCDecorativeDisplay::setColliderDetector(CCColliderDetector* detector) {
    ccReplaceRetained(m_colliderDetector, detector);
}

}  // namespace extension
}  // namespace tarra
