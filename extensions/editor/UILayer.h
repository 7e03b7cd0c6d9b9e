// A touch layer that shows a widget tree: it owns a root widget the size of the window, adds the
// root's render node to itself, and hands the touches it receives to its input manager. A touch is
// claimed only when a widget takes it.
#pragma once

#include "scene/CCLayer.h"

namespace tarra::extension {

class UIInputManager;
class UIRootWidget;
class UIWidget;

// The version text of the editor GUI.
const char* getTarraGUIVersion();

class UILayer : public CCLayer {
public:
    static UILayer* create();

    UILayer() = default;
    ~UILayer() override;

    bool init() override;
    void setVisible(bool visible) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

    // Removes every widget from the root.
    virtual void clear();
    // Removes the layer from its parent node with cleanup.
    virtual void dispose();

    void addWidget(UIWidget* widget);
    void removeWidget(UIWidget* widget);
    UIWidget* getWidgetByTag(int tag);
    UIWidget* getWidgetByName(const char* name);
    UIRootWidget* getRootWidget() const { return m_pRootWidget; }
    UIInputManager* getInputManager() const { return m_pInputManager; }

protected:
    UIRootWidget* m_pRootWidget = nullptr;
    UIInputManager* m_pInputManager = nullptr;
};

}  // namespace tarra::extension
