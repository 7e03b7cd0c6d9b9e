// The key frames of one widget in one editor timeline, and the engine actions built from them.
#pragma once

#include "base/CCObject.h"

namespace tarra {
class CCArray;
class CCNode;
class CCSequence;
class CCSpawn;
}  // namespace tarra

namespace tarra::extension {

namespace editor {
class EditorJsonDictionary;
}
class ActionFrame;

class ActionNode : public CCObject {
public:
    ActionNode();
    ~ActionNode() override;

    virtual bool updateActionToTimeLine(float time);
    virtual void playAction();
    virtual void stopAction();
    virtual void initWithDictionary(const editor::EditorJsonDictionary* dic, CCObject* root);
    virtual bool isActionDone();
    virtual CCNode* getTargetNode();
    virtual CCSpawn* refreshActionProperty();
    virtual void runAction();
    virtual void initActionNodeFromRoot(CCObject* root);
    virtual void easingToFrame(float duration, float progress, ActionFrame* frame);

    void setActionTag(int tag) { m_actionTag = tag; }
    int getActionTag() const { return m_actionTag; }
    // The target is retained: a timeline may outlive the widget tree it was loaded for.
    void setObject(CCObject* object);
    CCObject* getObject() const { return m_object; }
    void setUnitTime(float unitTime);
    float getUnitTime() const { return m_unitTime; }

    void insertFrame(int index, ActionFrame* frame);
    void addFrame(ActionFrame* frame);
    void deleteFrame(ActionFrame* frame);
    void clearAllFrame();
    int getFirstFrameIndex() const;
    int getLastFrameIndex() const;

    // The frames of one ActionFrameType, in file order (null for a type outside the five kinds).
    CCArray* getFrameList(int frameType) const;

private:
    float m_unitTime = 0.1f;
    int m_actionTag = 0;
    CCObject* m_object = nullptr;
    CCSpawn* m_spawn = nullptr;
    CCSequence* m_action = nullptr;
    CCArray* m_frameArray = nullptr;
};

}  // namespace tarra::extension
