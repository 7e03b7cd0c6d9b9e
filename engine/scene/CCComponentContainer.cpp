#include "scene/CCComponentContainer.h"

#include "base/CCDictionary.h"
#include "scene/CCComponent.h"
#include "scene/CCNode.h"

#include <string>
#include <vector>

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

// Always takes the first entry again: a detach notification may remove other components, which
// would leave a precomputed next entry dangling.
void CCComponentContainer::removeAll() {
    if (!m_components) return;
    while (CCDictElement* element = ccDictWalkFirst(m_components)) {
        auto* component = static_cast<CCComponent*>(element->getObject());
        const std::string key(element->getStrKey());
        component->retain();
        component->onExit();
        component->setOwner(nullptr);
        if (m_components->objectForKey(key) == component) m_components->removeObjectForKey(key);
        component->release();
    }
    m_owner->unscheduleUpdate();
}

// A component's call may remove itself or any other component: the walk runs over a retained
// snapshot (its storage kept between frames) and skips what was detached meanwhile.
template <typename Fn>
void CCComponentContainer::forEachAttached(Fn fn) {
    if (!m_components) return;
    std::vector<CCComponent*> components;
    components.swap(m_visiting);
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_components, element) {
        auto* component = static_cast<CCComponent*>(element->getObject());
        component->retain();
        components.push_back(component);
    }
    for (CCComponent* component : components) {
        if (component->getOwner() == m_owner) fn(component);
    }
    for (CCComponent* component : components) component->release();
    components.clear();
    m_visiting.swap(components);
}

void CCComponentContainer::visit(float delta) {
    forEachAttached([delta](CCComponent* component) { component->update(delta); });
}

void CCComponentContainer::onOwnerEnter() {
    forEachAttached([](CCComponent* component) { component->onOwnerEnter(); });
}

void CCComponentContainer::onOwnerExit() {
    forEachAttached([](CCComponent* component) { component->onOwnerExit(); });
}

bool CCComponentContainer::isEmpty() const { return !m_components || m_components->count() == 0; }

}  // namespace tarra
