// Fixture for control tests: the menu fixture's running scene and touch feed (GL coordinates in a
// 1136 x 640 view), solid-colour textures made in memory, and a recorder of control events.
#pragma once

#include <string>
#include <vector>

#include "../../engine/menus/MenuTest.h"
#include "controls/CCControl.h"
#include "director/CCScheduler.h"
#include "labels/CCLabelProtocol.h"
#include "renderer/CCTexture2D.h"
#include "sprites/CCSprite.h"

namespace control_test {

using tarra::CCPoint;
using tarra::CCRect;
using tarra::CCSize;
using namespace tarra::extension;

// Logs every event it receives as its bit value, and the sender.
class EventRecorder : public tarra::CCObject {
public:
    void onEvent(tarra::CCObject* sender, CCControlEvent event) {
        events.push_back(event);
        lastSender = sender;
    }
    void onOther(tarra::CCObject*, CCControlEvent event) { others.push_back(event); }

    // Registers onEvent for every event bit of the control.
    void watch(CCControl* control, CCControlEvent mask = 0x1FF) {
        control->addTargetWithActionForControlEvents(this, cccontrol_selector(EventRecorder::onEvent), mask);
    }

    std::vector<CCControlEvent> events;
    std::vector<CCControlEvent> others;
    tarra::CCObject* lastSender = nullptr;
};

// A sprite of a fixed size standing in for a text label, so layouts do not depend on fonts.
class ProbeLabel : public tarra::CCSprite, public tarra::CCLabelProtocol {
public:
    static ProbeLabel* make(float width, float height, const char* text = "") {
        auto* label = new ProbeLabel();
        label->init();
        label->autorelease();
        label->setContentSize(CCSize(width, height));
        label->m_text = text;
        return label;
    }
    void setString(const char* text) override { m_text = text; }
    const char* getString() override { return m_text.c_str(); }

private:
    std::string m_text;
};

// What the engine logged while fn ran.
template <typename Fn>
std::string capturedLog(Fn fn) {
    testing::internal::CaptureStdout();
    fn();
    return testing::internal::GetCapturedStdout();
}

// An RGBA texture of one colour.
inline tarra::CCTexture2D* solidTexture(int width, int height, tarra_test::Rgba colour) {
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = colour.r, pixels[i + 1] = colour.g, pixels[i + 2] = colour.b, pixels[i + 3] = colour.a;
    }
    auto* texture = new tarra::CCTexture2D();
    texture->initWithData(pixels.data(), tarra::kCCTexture2DPixelFormat_RGBA8888, unsigned(width),
                          unsigned(height), CCSize(float(width), float(height)));
    texture->autorelease();
    return texture;
}

inline tarra::CCSprite* solidSprite(float width, float height,
                                    tarra_test::Rgba colour = {255, 255, 255, 255}) {
    return tarra::CCSprite::createWithTexture(solidTexture(int(width), int(height), colour));
}

class ControlTest : public menu_test::MenuTest {
protected:
    // Runs the node with the backstop behind the controls, which take touches at priority 1.
    void run(tarra::CCNode* node) {
        menu_test::MenuTest::run(node);
        dispatcher->removeDelegate(backstop);
        dispatcher->addTargetedDelegate(backstop, 10, true);
    }

    // Advances the director's scheduler (actions and scheduled selectors) by `seconds` in steps.
    static void advance(float seconds, float step = 1.0f / 60) {
        tarra::CCScheduler* scheduler = tarra::CCDirector::sharedDirector()->getScheduler();
        for (float t = 0; t < seconds - 1e-6f; t += step) scheduler->update(step);
    }

    EventRecorder* recorder() {
        auto* r = new EventRecorder();
        r->autorelease();
        return r;
    }
};

}  // namespace control_test
