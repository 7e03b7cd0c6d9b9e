// The editor's timeline registry (not the engine's CCActionManager): the named timelines of every
// loaded GUI file, stored under the file's bare name.
#pragma once

#include "base/CCObject.h"

namespace tarra {
class CCDictionary;
}

namespace tarra::extension {

namespace editor {
class EditorJsonDictionary;
}
class ActionObject;

class ActionManager : public CCObject {
public:
    static ActionManager* shared();
    static void purge();

    ActionManager();
    ~ActionManager() override;

    void initWithDictionary(const char* jsonName, const editor::EditorJsonDictionary* dic, CCObject* root);
    ActionObject* getActionByName(const char* jsonName, const char* actionName);
    ActionObject* playActionByName(const char* jsonName, const char* actionName);
    void releaseActions();

private:
    CCDictionary* m_actionDic = nullptr;
};

}  // namespace tarra::extension
