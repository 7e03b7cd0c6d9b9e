// A component that puts one render node (sprite, tile map, particles, GUI layer ...) under its owner.
#pragma once

#include "scene/CCComponent.h"

namespace tarra::extension {

class CCComRender : public CCComponent {
public:
    static CCComRender* create(CCNode* node, const char* name);

    CCComRender() = default;
    CCComRender(CCNode* node, const char* name);

    // Adding the component makes the node a child of the owner; removing only forgets it.
    void onEnter() override;
    void onExit() override;
    CCNode* getNode() override { return m_render; }
    void setNode(CCNode* node) override { m_render = node; }

private:
    CCNode* m_render = nullptr;
};

}  // namespace tarra::extension
