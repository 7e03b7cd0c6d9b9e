// The components of one node, by name in insertion order. Owned by its node, not reference counted.
#pragma once

#include <vector>

namespace tarra {

class CCComponent;
class CCDictionary;
class CCNode;

class CCComponentContainer {
public:
    explicit CCComponentContainer(CCNode* owner);
    virtual ~CCComponentContainer();

    CCComponentContainer(const CCComponentContainer&) = delete;
    CCComponentContainer& operator=(const CCComponentContainer&) = delete;

    virtual CCComponent* get(const char* name) const;
    // False when a component of the same name is already attached.
    virtual bool add(CCComponent* component);
    virtual bool remove(const char* name);
    virtual void removeAll();
    // Updates every component in the order they were added, enabled or not.
    virtual void visit(float delta);
    // Tell every component that the owner entered or left the running scene.
    void onOwnerEnter();
    void onOwnerExit();

    bool isEmpty() const;

private:
    template <typename Fn>
    void forEachAttached(Fn fn);

    CCDictionary* m_components = nullptr;
    CCNode* m_owner;
    // Storage for the walk of visit, kept so that a steady frame allocates nothing.
    std::vector<CCComponent*> m_visiting;
};

}  // namespace tarra
