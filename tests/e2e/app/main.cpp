// A small engine application for the end-to-end window tests. Argument: the window zoom factor
// (none: no zoom is set).
// It logs "ready" once frames are on screen, "touch <phase> <x> <y>" for every touch that its
// targeted handler receives (GL coordinates), "key <code>" and "mouse <kind> ..." for queued key
// and mouse events, "text <utf8>" and "delete" for what reaches the attached text input; F goes
// full screen (Escape leaves it), Q ends the director, which purges the engine and ends the program.
#include <GLFW/glfw3.h>

#include <cstdlib>

#include "director/CCDirector.h"
#include "director/CCIMEDelegate.h"
#include "director/CCTouch.h"
#include "platform/CCApplication.h"
#include "platform/CCCommon.h"
#include "platform/CCEventDispatcher.h"
#include "platform/linux/CCEGLView.h"
#include "platform/linux/EAGLView.h"
#include "scene/CCLayer.h"
#include "scene/CCLayerColor.h"
#include "scene/CCLayerGradient.h"
#include "scene/CCScene.h"

using namespace tarra;

namespace {

class TouchProbe : public CCLayer {
public:
    static TouchProbe* create() {
        TouchProbe* layer = new TouchProbe();
        layer->init();
        layer->autorelease();
        return layer;
    }

    bool init() override {
        if (!CCLayer::init()) return false;
        setTouchMode(kCCTouchesOneByOne);
        setTouchEnabled(true);
        scheduleUpdate();
        return true;
    }

    void update(float) override {
        // A few frames have been presented by now.
        if (++m_frames == 5) CCLog("ready");
    }

    bool ccTouchBegan(CCTouch* touch, CCEvent*) override { return report("began", touch); }
    void ccTouchMoved(CCTouch* touch, CCEvent*) override { report("moved", touch); }
    void ccTouchEnded(CCTouch* touch, CCEvent*) override { report("ended", touch); }

private:
    bool report(const char* phase, CCTouch* touch) {
        CCPoint p = touch->getLocation();
        CCLog("touch %s %.1f %.1f", phase, p.x, p.y);
        return true;
    }

    int m_frames = 0;
};

class QuitKey : public CCKeyboardEventDelegate {
public:
    unsigned long long keyboardDelegateMethods() const override { return kCCImplementsKeyDown; }
    bool ccKeyDown(const ccInputEvent& event) override {
        CCLog("key %d", event.keyCode);
        if (event.keyCode == GLFW_KEY_Q) CCDirector::sharedDirector()->end();
        if (event.keyCode == GLFW_KEY_F) EAGLView::sharedEGLView()->setFullScreen(true);
        return true;
    }
};

// Logs the queued mouse events that are not touches: "mouse <kind> <x> <y>" in window units.
class MouseProbe : public CCMouseEventDelegate {
public:
    unsigned long long mouseDelegateMethods() const override {
        return kCCImplementsRightMouseDown | kCCImplementsRightMouseUp | kCCImplementsScrollWheel;
    }
    bool ccRightMouseDown(const ccInputEvent& e) override { return report("rightDown", e); }
    bool ccRightMouseUp(const ccInputEvent& e) override { return report("rightUp", e); }
    bool ccScrollWheel(const ccInputEvent& e) override { return report("scroll", e); }

private:
    bool report(const char* kind, const ccInputEvent& e) {
        CCLog("mouse %s %.0f %.0f %.0f", kind, e.x, e.y, e.scrollY);
        return true;
    }
};

// A text input that is always attached: logs the text typed into the window.
class TextProbe : public CCIMEDelegate {
protected:
    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    void insertText(const char* text, int len) override { CCLog("text %.*s", len, text); }
    void deleteBackward() override { CCLog("delete"); }
};

class E2EApplication : public CCApplication {
public:
    explicit E2EApplication(float zoom) : m_zoom(zoom) {}

    bool applicationDidFinishLaunching() override {
        CCDirector* director = CCDirector::sharedDirector();
        CCEGLView* glView = CCEGLView::sharedOpenGLView();
        director->setOpenGLView(glView);
        glView->setDesignResolutionSize(1136, 640, kResolutionNoBorder);
        // Zooming centres the window; without a zoom it stays where the engine opened it, as the
        // game's does.
        if (m_zoom > 0) EAGLView::sharedEGLView()->setFrameZoomFactor(m_zoom);
        director->setAnimationInterval(1.0 / 60);

        CCScene* scene = CCScene::create();
        scene->addChild(CCLayerColor::create(ccc4(0, 0, 255, 255), 1136, 640));
        // The right half: white at the top to black at the bottom.
        CCLayerGradient* gradient = CCLayerGradient::create(ccc4(255, 255, 255, 255), ccc4(0, 0, 0, 255));
        gradient->setContentSize(CCSize(568, 640));
        gradient->setPosition(CCPoint(568, 0));
        scene->addChild(gradient);
        scene->addChild(TouchProbe::create());
        director->runWithScene(scene);

        CCEventDispatcher::sharedDispatcher()->addKeyboardDelegate(&m_quitKey, 0);
        CCEventDispatcher::sharedDispatcher()->addMouseDelegate(&m_mouseProbe, 0);
        m_textProbe.attachWithIME();
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    float m_zoom;
    QuitKey m_quitKey;
    MouseProbe m_mouseProbe;
    TextProbe m_textProbe;
};

}  // namespace

int main(int argc, char** argv) {
    float zoom = argc > 1 ? static_cast<float>(atof(argv[1])) : 0.0f;
    E2EApplication app(zoom);
    EAGLView* view = EAGLView::initWithFrame(200, 200, 1136, 640, "TarraE2E");
    if (!view) return 2;
    int result = app.run();
    CCEventDispatcher::sharedDispatcher()->removeAllKeyboardDelegates();
    CCEventDispatcher::sharedDispatcher()->removeAllMouseDelegates();
    delete view;
    CCLog("exited");
    return result;
}
