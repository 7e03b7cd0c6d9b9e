#include "scene/CCComponentContainer.h"

#include "base/CCDictionary.h"
#include "scene/CCComponent.h"
#include "scene/CCNode.h"

#include <string>

namespace tarra {

CCComponentContainer::CCComponentContainer(CCNode* owner) : m_owner(owner) {}

// Releases what is left without calling onExit: the node empties the container before that.
CCComponentContainer::~CCComponentContainer() {
    if (m_components) m_components->release();
}

CCComponent* CCComponentContainer::get(const char* name) const {
    if (!name || !m_components) return nullptr;
    return dynamic_cast<CCComponent*>(m_components->objectForKey(name));
}

bool CCComponentContainer::add(CCComponent* component) {
    if (!component) return false;
    if (!m_components) {
        m_components = CCDictionary::create();
        m_components->retain();
        // From the first component on, the owner's update drives the components.
        m_owner->scheduleUpdate();
    }
    if (get(component->getName())) return false;
    component->setOwner(m_owner);
    m_components->setObject(component, component->getName());
    component->onEnter();
    return true;
}

bool CCComponentContainer::remove(const char* name) {
    CCComponent* component = get(name);
    if (!component) return false;
    // The name may live in the component itself, which the removal can destroy.
    const std::string key(name);
    component->onExit();
    component->setOwner(nullptr);
    m_components->removeObjectForKey(key);
    return true;
}

void CCComponentContainer::removeAll() {
    if (!m_components) return;
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_components, element) {
        auto* component = static_cast<CCComponent*>(element->getObject());
        component->onExit();
        component->setOwner(nullptr);
        m_components->removeElement(element);
    }
    m_owner->unscheduleUpdate();
}

void CCComponentContainer::visit(float delta) {
    if (!m_components) return;
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_components, element) { static_cast<CCComponent*>(element->getObject())->update(delta); }
}

bool CCComponentContainer::isEmpty() const { return !m_components || m_components->count() == 0; }

}  // namespace tarra
