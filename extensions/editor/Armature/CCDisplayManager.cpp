/*
 * Keeps a bone's list of decorative display entries and decides which entry's node is the bone's
 * render node. initDisplayList builds one entry per display record of the bone data through
 * CCBoneDisplayFactory, and either addDisplay overload fills or appends an entry, then re-shows it
 * when it is the shown index. changeDisplayByIndex clamps the index and passes the entry to
 * setCurrentDecorativeDisplay. That method moves collider activation, the child-armature link,
 * color, opacity and visibility to the new node and holds a reference on it, which the destructor
 * later detaches and releases.
 */
#include "editor/Armature/CCDisplayManager.h"

#include "editor/Armature/CCArmature.h"
#include "editor/Armature/CCArmatureMath.h"
#include "editor/Armature/CCBone.h"
#include "editor/Armature/CCBoneDisplayFactory.h"
#include "editor/Armature/CCColliderDetector.h"
#include "editor/Armature/CCDatas.h"
#include "editor/Armature/CCDecorativeDisplay.h"
#include "editor/Armature/CCSkin.h"
#include "particles/CCParticleSystemQuad.h"
#include "scene/CCRGBAProtocol.h"
#include "scene/ccCreate.h"

namespace tarra {
namespace extension {

CCDisplayManager* CCDisplayManager::create(CCBone* bone) {
    return ccAutoreleaseIfInitialised(new CCDisplayManager(),
                                      [bone](CCDisplayManager* m) { return m->init(bone); });
}

CCDisplayManager::CCDisplayManager() = default;

// The render node was retained by setCurrentDecorativeDisplay, so it is taken off its parent
// before that reference is dropped.
CCDisplayManager::~CCDisplayManager() {
    CC_SAFE_RELEASE(m_decoDisplayList);
    if (m_displayRenderNode != nullptr) {
        m_displayRenderNode->removeFromParentAndCleanup(true);
        m_displayRenderNode->release();
    }
}

// m_bone must be set before initDisplayList, because the factory calls made there receive it.
bool CCDisplayManager::init(CCBone* bone) {
    m_bone = bone;
    initDisplayList(bone->getBoneData());
    return true;
}

void CCDisplayManager::initDisplayList(CCBoneData* boneData) {
    // A second call drops all old entries. The new list is not autoreleased: the manager owns it
    // and releases it here or in the destructor.
    CC_SAFE_RELEASE(m_decoDisplayList);
    m_decoDisplayList = new CCArray();
    m_decoDisplayList->init();
    // The current entry belonged to the old list.
    m_currentDecoDisplay = nullptr;
    // With no bone data the list stays empty and nothing is shown.
    if (boneData == nullptr) return;

    CCArray& list = boneData->displayDataList;
    for (unsigned int i = 0; i < list.count(); ++i) {
        auto* displayData = static_cast<CCDisplayData*>(list.objectAtIndex(i));
        // A null slot ends the build, so no later record in the bone data becomes an entry.
        if (displayData == nullptr) break;
        CCDecorativeDisplay* entry = CCDecorativeDisplay::create();
        entry->setDisplayData(displayData);
        CCBoneDisplayFactory::createDisplay(m_bone, entry);
        m_decoDisplayList->addObject(entry);
    }
}

// An index inside the list reuses its entry. Any other index, negative or past the end, appends a
// fresh entry, which lands at count rather than at index. For example, with 2 entries, index 5
// creates entry 2.
CCDecorativeDisplay* CCDisplayManager::entryForIndex(int index) {
    if (index >= 0 && static_cast<unsigned int>(index) < m_decoDisplayList->count()) {
        return static_cast<CCDecorativeDisplay*>(
            m_decoDisplayList->objectAtIndex(static_cast<unsigned int>(index)));
    }
    CCDecorativeDisplay* entry = CCDecorativeDisplay::create();
    m_decoDisplayList->addObject(entry);
    return entry;
}

void CCDisplayManager::addDisplay(CCDisplayData* displayData, int index) {
    CCDecorativeDisplay* entry = entryForIndex(index);
    CCBoneDisplayFactory::addDisplay(m_bone, entry, displayData);

    // When the filled slot is the one shown, the index is reset to -1 so changeDisplayByIndex does
    // not return early on an unchanged index, and the new node replaces the old one.
    if (index == m_currentDisplayIndex) {
        m_currentDisplayIndex = -1;
        changeDisplayByIndex(index, false);
    }
}

void CCDisplayManager::addDisplay(CCNode* display, int index) {
    CCDecorativeDisplay* entry = entryForIndex(index);
    CCDisplayData* displayData = nullptr;

    if (auto* skin = dynamic_cast<CCSkin*>(display)) {
        skin->setBone(m_bone);
        auto* spriteData = CCSpriteDisplayData::create();
        displayData = spriteData;
        CCBoneDisplayFactory::initSpriteDisplay(m_bone, entry, skin->getDisplayName().c_str(), skin);

        // The skin takes the placement of this entry's sprite data, else of the nearest earlier one.
        CCSpriteDisplayData* source = dynamic_cast<CCSpriteDisplayData*>(entry->getDisplayData());
        // The walk starts at count - 2, skipping the last entry, and goes down to 0, stopping at
        // the first entry that holds sprite data. For example, with 3 entries it checks index 1,
        // then index 0.
        for (int i = static_cast<int>(m_decoDisplayList->count()) - 2; source == nullptr && i >= 0; --i) {
            auto* other = static_cast<CCDecorativeDisplay*>(
                m_decoDisplayList->objectAtIndex(static_cast<unsigned int>(i)));
            source = dynamic_cast<CCSpriteDisplayData*>(other->getDisplayData());
        }
        if (source != nullptr) {
            skin->setSkinData(source->skinData);
            // The new sprite record keeps a copy of that placement, so the entry's data matches
            // what the skin shows.
            spriteData->skinData.copy(&source->skinData);
        } else {
            // With no sprite data anywhere, the skin gets a default-constructed CCBaseData as its
            // placement.
            CCBaseData defaults;
            skin->setSkinData(defaults);
        }
    } else if (auto* particle = dynamic_cast<CCParticleSystemQuad*>(display)) {
        displayData = CCParticleDisplayData::create();
        // The particle node is taken off any current parent and, when the bone belongs to an
        // armature, given that armature as its parent.
        particle->removeFromParentAndCleanup(true);
        if (m_bone->getArmature() != nullptr) particle->setParent(m_bone->getArmature());
    } else if (auto* armature = dynamic_cast<CCArmature*>(display)) {
        displayData = CCArmatureDisplayData::create();
        armature->setParentBone(m_bone);
    } else {
        // Any other node gets a plain display record, whose type stays CS_DISPLAY_MAX.
        displayData = new CCDisplayData();
        displayData->autorelease();
    }

    entry->setDisplay(display);
    entry->setDisplayData(displayData);

    if (index == m_currentDisplayIndex) {
        m_currentDisplayIndex = -1;
        changeDisplayByIndex(index, false);
    }
}

void CCDisplayManager::removeDisplay(int index) {
    // Out-of-range indices are ignored. Removing the shown entry first clears it, so its node is
    // detached and released before the entry leaves the list.
    if (index < 0 || static_cast<unsigned int>(index) >= m_decoDisplayList->count()) return;
    if (index == m_currentDisplayIndex) {
        setCurrentDecorativeDisplay(nullptr);
        m_currentDisplayIndex = -1;
    }
    m_decoDisplayList->removeObjectAtIndex(static_cast<unsigned int>(index));
}

void CCDisplayManager::changeDisplayByIndex(int index, bool force) {
    // Indices come from files: one past the list hides the display like -1 instead of reading
    // outside the list.
    if (index >= static_cast<int>(m_decoDisplayList->count())) index = -1;

    // The force flag is stored even when the index does not change.
    m_forceChangeDisplay = force;
    // An unchanged index re-shows nothing; asking for -1 while already hidden also returns here.
    if (index == m_currentDisplayIndex) return;
    m_currentDisplayIndex = index;

    if (index < 0) {
        // Hiding detaches the node, then clears it through setCurrentDecorativeDisplay(nullptr),
        // which also turns off the old colliders and releases the node.
        if (m_displayRenderNode != nullptr) {
            m_displayRenderNode->removeFromParentAndCleanup(true);
            setCurrentDecorativeDisplay(nullptr);
        }
        return;
    }
    setCurrentDecorativeDisplay(getDecorativeDisplayByIndex(index));
}

void CCDisplayManager::setCurrentDecorativeDisplay(CCDecorativeDisplay* decoDisplay) {
    // Only the shown entry's colliders are active: the old entry's are turned off before the new
    // entry's are turned on.
    if (m_currentDecoDisplay != nullptr && m_currentDecoDisplay->getColliderDetector() != nullptr) {
        m_currentDecoDisplay->getColliderDetector()->setActive(false);
    }
    m_currentDecoDisplay = decoDisplay;
    if (m_currentDecoDisplay != nullptr && m_currentDecoDisplay->getColliderDetector() != nullptr) {
        m_currentDecoDisplay->getColliderDetector()->setActive(true);
    }

    CCNode* displayRenderNode =
        m_currentDecoDisplay != nullptr ? m_currentDecoDisplay->getDisplay() : nullptr;
    if (m_displayRenderNode != nullptr) {
        // An armature leaving the display also stops being the bone's child armature.
        if (dynamic_cast<CCArmature*>(m_displayRenderNode) != nullptr) m_bone->setChildArmature(nullptr);
        m_displayRenderNode->removeFromParentAndCleanup(true);
        m_displayRenderNode->release();
    }
    m_displayRenderNode = displayRenderNode;

    if (m_displayRenderNode == nullptr) {
        m_displayType = CS_DISPLAY_MAX;
        return;
    }

    if (auto* armature = dynamic_cast<CCArmature*>(m_displayRenderNode)) {
        m_bone->setChildArmature(armature);
    } else if (auto* particle = dynamic_cast<CCParticleSystemQuad*>(m_displayRenderNode)) {
        particle->resetSystem();
    }

    // Nodes with color support take the bone's displayed color and opacity, so a newly shown
    // display matches the bone's current tint.
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(m_displayRenderNode)) {
        rgba->setColor(m_bone->getDisplayedColor());
        rgba->setOpacity(m_bone->getDisplayedOpacity());
    }

    // The manager holds its own reference on the shown node, balanced by the release above or in
    // the destructor.
    m_displayRenderNode->retain();
    m_displayRenderNode->setVisible(m_visible);
    // An entry without display data counts as CS_DISPLAY_MAX, which containPoint treats as not
    // hittable.
    m_displayType = m_currentDecoDisplay->getDisplayData() != nullptr
                        ? m_currentDecoDisplay->getDisplayData()->displayType
                        : CS_DISPLAY_MAX;
}

CCDecorativeDisplay* CCDisplayManager::getDecorativeDisplayByIndex(int index) {
    if (index < 0 || static_cast<unsigned int>(index) >= m_decoDisplayList->count()) return nullptr;
    return static_cast<CCDecorativeDisplay*>(
        m_decoDisplayList->objectAtIndex(static_cast<unsigned int>(index)));
}

void CCDisplayManager::setVisible(bool visible) {
    // With no render node the request is dropped and m_visible is not updated either; a node shown
    // later takes the earlier m_visible value.
    if (m_displayRenderNode == nullptr) return;
    m_visible = visible;
    m_displayRenderNode->setVisible(visible);
}

CCSize CCDisplayManager::getContentSize() {
    return m_displayRenderNode != nullptr ? m_displayRenderNode->getContentSize() : CCSize(0, 0);
}

CCRect CCDisplayManager::getBoundingBox() {
    return m_displayRenderNode != nullptr ? m_displayRenderNode->boundingBox() : CCRect(0, 0, 0, 0);
}

CCPoint CCDisplayManager::getAnchorPoint() {
    return m_displayRenderNode != nullptr ? m_displayRenderNode->getAnchorPoint() : CCPoint(0, 0);
}

CCPoint CCDisplayManager::getAnchorPointInPoints() {
    return m_displayRenderNode != nullptr ? m_displayRenderNode->getAnchorPointInPoints() : CCPoint(0, 0);
}

bool CCDisplayManager::containPoint(const CCPoint& point) {
    // Only a visible, shown sprite display is hit-tested; armature and particle displays answer
    // false.
    if (!m_visible || m_currentDisplayIndex < 0) return false;
    if (m_displayType != CS_DISPLAY_SPRITE || m_displayRenderNode == nullptr) return false;
    // The skin itself is the sprite: it has no children to test.
    return CCArmatureMath::isSpriteContainPoint(static_cast<CCSprite*>(m_displayRenderNode), point);
}

bool CCDisplayManager::containPoint(float x, float y) { return containPoint(CCPoint(x, y)); }

}  // namespace extension
}  // namespace tarra
