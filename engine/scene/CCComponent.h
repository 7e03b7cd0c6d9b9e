// A named piece of behaviour attached to a node: told when it is attached and detached, and
// updated with its node every frame.
#pragma once

#include <string>

#include "base/CCObject.h"

namespace tarra {

class CCNode;

class CCComponent : public CCObject {
public:
    static CCComponent* create();

    CCComponent() = default;
    ~CCComponent() override = default;

    virtual bool init();
    // Called when the component is added to a container, and when it is removed.
    virtual void onEnter();
    virtual void onExit();
    virtual void serialize(void* data);
    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);
    // Components that render a node hand it out here; the base has none.
    virtual CCNode* getNode();
    virtual void setNode(CCNode* node);
    // Called when the owner enters or leaves the running scene; the base does nothing.
    virtual void onOwnerEnter();
    virtual void onOwnerExit();

    void update(float delta) override;

    const char* getName() const;
    void setName(const char* name);
    CCNode* getOwner() const;
    void setOwner(CCNode* owner);

protected:
    CCNode* m_owner = nullptr;
    std::string m_name;
    bool m_enabled = true;
};

}  // namespace tarra
