// Fixture for the editor widget kinds: the director's headless GL view, solid-colour images
// registered as sprite frames by name, and a recorder of the listeners' calls.
#pragma once

#include <string>
#include <vector>

#include "../controls/ControlTest.h"
#include "editor/UICheckBox.h"
#include "editor/UISlider.h"
#include "editor/UITextField.h"
#include "editor/UIWidget.h"
#include "sprites/CCSpriteFrame.h"
#include "sprites/CCSpriteFrameCache.h"

namespace widget_test {

using tarra::CCPoint;
using tarra::CCRect;
using tarra::CCSize;
using namespace tarra::extension;
using control_test::solidTexture;

inline std::string fixture(const char* name) { return std::string(TARRA_FIXTURES_DIR) + "/" + name; }

// Logs every listener call as "kind:value".
class Recorder : public tarra::CCObject {
public:
    void onTouch(tarra::CCObject*, TouchEventType type) { log.push_back("touch:" + std::to_string(type)); }
    void onCheck(tarra::CCObject*, CheckBoxEventType type) { log.push_back("check:" + std::to_string(type)); }
    void onSlider(tarra::CCObject*, SliderEventType type) { log.push_back("slider:" + std::to_string(type)); }
    void onText(tarra::CCObject*, TextFieldEventType type) { log.push_back("text:" + std::to_string(type)); }
    void onAttach(tarra::CCObject*) { log.push_back("attach"); }
    void onDetach(tarra::CCObject*) { log.push_back("detach"); }
    void onInsert(tarra::CCObject*) { log.push_back("insert"); }
    void onDelete(tarra::CCObject*) { log.push_back("delete"); }
    std::vector<std::string> log;
};

class WidgetTest : public control_test::ControlTest {
protected:
    void TearDown() override {
        tarra::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        control_test::ControlTest::TearDown();
    }

    // Registers a sprite frame of a solid image of the given size and answers its name.
    static const char* frame(const char* name, int width, int height, CCPoint origin = CCPoint()) {
        tarra::CCTexture2D* texture =
            solidTexture(width + int(origin.x), height + int(origin.y), {255, 255, 255, 255});
        tarra::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
            tarra::CCSpriteFrame::createWithTexture(texture,
                                                    CCRect(origin.x, origin.y, float(width), float(height))),
            name);
        return name;
    }

    Recorder* recorder() {
        auto* r = new Recorder();
        r->autorelease();
        return r;
    }
};

// The node's scale on both axes.
inline CCPoint scaleOf(tarra::CCNode* node) { return CCPoint(node->getScaleX(), node->getScaleY()); }

}  // namespace widget_test
