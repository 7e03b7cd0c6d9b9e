// Fixture for editor-GUI tests: the menu fixture's running scene, touch feed and GL view of
// 1136 x 640 points, with widgets that count their look hooks and a recorder of touch events.
#pragma once

#include <string>
#include <vector>

#include "../../engine/menus/MenuTest.h"
#include "base/CCArray.h"
#include "editor/UILayout.h"
#include "editor/UILayoutParameter.h"
#include "editor/UIWidget.h"
#include "scene/ccCreate.h"

namespace gui_test {

using tarra::CCPoint;
using tarra::CCSize;
using namespace tarra::extension;

// A plain widget that counts its look hooks and clones as its own kind.
class ProbeWidget : public UIWidget {
public:
    static ProbeWidget* create() { return tarra::ccCreateInitialised<ProbeWidget>(); }
    void onStateNormal() override { ++normalCount; }
    void onStatePressed() override { ++pressedCount; }
    void onStateDisabled() override { ++disabledCount; }
    void update(float dt) override { updatedTime += dt; }
    UIWidget* newCloneInstance() override { return ProbeWidget::create(); }
    const char* getDescription() const override { return "Probe"; }

    int normalCount = 0;
    int pressedCount = 0;
    int disabledCount = 0;
    float updatedTime = 0.0f;
};

// Logs the touch events a widget reports, as "began", "moved", "ended" and "canceled".
class TouchRecorder : public tarra::CCObject {
public:
    void onTouch(tarra::CCObject* sender, TouchEventType type) {
        static const char* const kNames[] = {"began", "moved", "ended", "canceled"};
        events.push_back(kNames[type]);
        lastSender = sender;
    }
    void watch(UIWidget* widget) {
        widget->addTouchEventListener(this, toucheventselector(TouchRecorder::onTouch));
    }

    std::vector<std::string> events;
    tarra::CCObject* lastSender = nullptr;
};

// A widget of a fixed size at a position; ignore-size off so the size holds.
template <typename W = UIWidget>
W* sizedWidget(float width, float height, CCPoint position = CCPoint()) {
    W* widget = W::create();
    widget->setIgnoreSize(false);
    widget->setSize(CCSize(width, height));
    widget->setPosition(position);
    return widget;
}

inline UIWidget* childAt(UIWidget* parent, unsigned int index) {
    return static_cast<UIWidget*>(parent->getChildren()->objectAtIndex(index));
}

class GuiTest : public menu_test::MenuTest {};

}  // namespace gui_test
