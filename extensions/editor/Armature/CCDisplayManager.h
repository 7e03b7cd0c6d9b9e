/*
 * Declares the display manager of one bone: an owned list of CCDecorativeDisplay entries, the
 * index and entry being shown, and a retained render node taken from that entry.
 * m_currentDisplayIndex is -1 while nothing is shown, and m_displayType mirrors the shown entry's
 * display type, CS_DISPLAY_MAX when there is none.
 */
#pragma once

#include "base/CCArray.h"
#include "base/CCGeometry.h"
#include "editor/Armature/CCDisplayData.h"
#include "scene/CCNode.h"

namespace tarra {
namespace extension {

class CCBone;
class CCBoneData;
class CCDecorativeDisplay;

// The alternative displays of one bone and which one is shown.
class CCDisplayManager : public CCObject {
public:
    static CCDisplayManager* create(CCBone* bone);
    CCDisplayManager();
    ~CCDisplayManager() override;

    bool init(CCBone* bone);
    virtual void initDisplayList(CCBoneData* boneData);

    // Both overloads fill the entry at index, or append one when the index lies outside the list.
    void addDisplay(CCDisplayData* displayData, int index);
    void addDisplay(CCNode* display, int index);
    void removeDisplay(int index);
    // An index at or past the end of the list hides the display, as -1 does.
    void changeDisplayByIndex(int index, bool force);

    virtual void setCurrentDecorativeDisplay(CCDecorativeDisplay* decoDisplay);
    virtual CCDecorativeDisplay* getCurrentDecorativeDisplay() { return m_currentDecoDisplay; }
    // Null for an index outside the list.
    virtual CCDecorativeDisplay* getDecorativeDisplayByIndex(int index);
    CCArray* getDecorativeDisplayList() { return m_decoDisplayList; }

    // The node currently shown, or null; the manager holds a reference on it.
    CCNode* getDisplayRenderNode() { return m_displayRenderNode; }
    int getDisplayRenderNodeType() { return m_displayType; }
    int getCurrentDisplayIndex() { return m_currentDisplayIndex; }

    virtual void setVisible(bool visible);
    virtual bool isVisible() { return m_visible; }

    CCSize getContentSize();
    CCRect getBoundingBox();
    CCPoint getAnchorPoint();
    CCPoint getAnchorPointInPoints();

    virtual bool containPoint(const CCPoint& point);
    virtual bool containPoint(float x, float y);

    virtual bool getForceChangeDisplay() { return m_forceChangeDisplay; }
    virtual void setForceChangeDisplay(bool force) { m_forceChangeDisplay = force; }

private:
    CCDecorativeDisplay* entryForIndex(int index);

    // Owned by the manager and replaced as a whole by initDisplayList.
    CCArray* m_decoDisplayList = nullptr;
    CCNode* m_displayRenderNode = nullptr;
    int m_displayType = CS_DISPLAY_MAX;
    // Points into m_decoDisplayList and holds no reference of its own.
    CCDecorativeDisplay* m_currentDecoDisplay = nullptr;
    int m_currentDisplayIndex = -1;
    bool m_forceChangeDisplay = false;
    bool m_visible = true;
    // Set once by init and not retained.
    CCBone* m_bone = nullptr;
};

}  // namespace extension
}  // namespace tarra
