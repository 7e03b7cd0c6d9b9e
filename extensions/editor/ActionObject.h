// One named editor timeline: the action nodes of the widgets it animates, played together.
#pragma once

#include <string>

#include "base/CCObject.h"

namespace tarra {
class CCArray;
class CCScheduler;
}  // namespace tarra

namespace tarra::extension {

namespace editor {
class EditorJsonDictionary;
}
class ActionNode;

class ActionObject : public CCObject {
public:
    ActionObject();
    ~ActionObject() override;

    void initWithDictionary(const editor::EditorJsonDictionary* dic, CCObject* root);

    // Null becomes an empty string, so getName never returns null to ActionManager's strcmp.
    void setName(const char* name) { m_name = name ? name : ""; }
    const char* getName() const { return m_name.c_str(); }
    void setLoop(bool loop) { m_loop = loop; }
    bool getLoop() const { return m_loop; }
    void setUnitTime(float unitTime);
    float getUnitTime() const { return m_unitTime; }
    void setCurrentTime(float time) { m_currentTime = time; }
    float getCurrentTime() const { return m_currentTime; }
    bool isPaused() const { return m_paused; }

    void addActionNode(ActionNode* node);
    void removeActionNode(ActionNode* node);
    CCArray* getActionNodeList() const { return m_actionNodeList; }

    void play();
    void pause();
    void stop();
    void updateToFrameByTime(float time);
    void checkLoop(float frameTime);

private:
    // Created in the constructor and released in the destructor; every node in it receives each
    // unit time change.
    CCArray* m_actionNodeList = nullptr;
    std::string m_name;
    bool m_loop = false;
    // Set by pause and cleared by stop.
    bool m_paused = false;
    // Seconds per frame index, shared with every node in the list.
    float m_unitTime = 0.1f;
    // The last time passed to updateToFrameByTime.
    float m_currentTime = 0.0f;
    CCScheduler* m_scheduler = nullptr;
};

}  // namespace tarra::extension
