/*
 * Keeps one lazily created registry of editor timelines. The ActionObjects of each loaded GUI file
 * sit in a CCArray, stored in a dictionary under the part of the file name after its last slash.
 * initWithDictionary builds and replaces an entry, and getActionByName and playActionByName look a
 * timeline up by file key and name. releaseActions and purge stop every timeline before dropping
 * it.
 */
#include "editor/ActionManager.h"

#include <cstring>
#include <string>

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "editor/ActionObject.h"
#include "editor/DictionaryValueHelper.h"

namespace tarra::extension {

using editor::EditorJsonDictionary;

namespace {

ActionManager* s_sharedActionManager = nullptr;

// Stops every timeline of a stored array before it is dropped, so no looping check or running
// sequence keeps driving widgets nobody can reach any more.
void stopAll(CCObject* array) {
    auto* actions = dynamic_cast<CCArray*>(array);
    if (!actions) return;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(actions, object) { static_cast<ActionObject*>(object)->stop(); }
}

}  // namespace

ActionManager* ActionManager::shared() {
    // Created on first use. purge releases it and clears the pointer, so a later call builds a
    // fresh manager.
    if (!s_sharedActionManager) s_sharedActionManager = new ActionManager();
    return s_sharedActionManager;
}

void ActionManager::purge() {
    if (!s_sharedActionManager) return;
    s_sharedActionManager->releaseActions();
    CC_SAFE_RELEASE_NULL(s_sharedActionManager);
}

ActionManager::ActionManager() { m_actionDic = new CCDictionary(); }

ActionManager::~ActionManager() {
    releaseActions();
    CC_SAFE_RELEASE(m_actionDic);
}

void ActionManager::initWithDictionary(const char* jsonName, const EditorJsonDictionary* dic,
                                       CCObject* root) {
    if (!jsonName) return;
    const std::string path(jsonName);
    const size_t slash = path.rfind('/');
    // For "ui/Main.json" the key becomes "Main.json"; a name with no slash is used whole.
    const std::string key = slash == std::string::npos ? path : path.substr(slash + 1);

    DictionaryValueHelper* helper = DictionaryValueHelper::shared();
    CCArray* actions = CCArray::create();
    const int count = helper->getArrayCountJson(dic, "actionlist");
    for (int i = 0; i < count; ++i) {
        EditorJsonDictionary* actionDic = helper->getSubDictionaryFromArrayJson(dic, "actionlist", i);
        auto* action = new ActionObject();
        action->autorelease();
        action->initWithDictionary(actionDic, root);
        actions->addObject(action);
        // The helper hands back a new dictionary for each element, and it is deleted once the
        // action has read it.
        delete actionDic;
    }
    // Reloading the same file stops the timelines already stored under its key before setObject
    // replaces them, so they no longer drive widgets.
    stopAll(m_actionDic->objectForKey(key));
    m_actionDic->setObject(actions, key);
}

ActionObject* ActionManager::getActionByName(const char* jsonName, const char* actionName) {
    if (!jsonName || !actionName) return nullptr;
    // The key is used as given, so it must be the bare name that initWithDictionary stored, not
    // the full path.
    auto* actions = dynamic_cast<CCArray*>(m_actionDic->objectForKey(jsonName));
    if (!actions) return nullptr;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(actions, object) {
        auto* action = static_cast<ActionObject*>(object);
        // The first timeline with a matching name wins. getName never returns null, because
        // setName maps null to an empty string.
        if (std::strcmp(action->getName(), actionName) == 0) return action;
    }
    return nullptr;
}

ActionObject* ActionManager::playActionByName(const char* jsonName, const char* actionName) {
    ActionObject* action = getActionByName(jsonName, actionName);
    if (action) action->play();
    return action;
}

void ActionManager::releaseActions() {
    CCDictElement* element = nullptr;
    // Stops each timeline before removing it, so the loop checks the timelines scheduled are
    // cancelled while the arrays are still reachable.
    CCDICT_FOREACH(m_actionDic, element) { stopAll(element->getObject()); }
    m_actionDic->removeAllObjects();
}

}  // namespace tarra::extension
