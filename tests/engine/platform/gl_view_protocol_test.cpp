// Design resolution policies, viewport and scissor in points, and the five touch slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "GLTest.h"
#include "base/CCPoolManager.h"
#include "base/CCSet.h"
#include "director/CCConfiguration.h"
#include "director/CCDirector.h"
#include "director/CCTouch.h"
#include "director/EGLTouchDelegate.h"
#include "platform/CCEGLViewProtocol.h"
#include "renderer/CCTextureCache.h"

using namespace tarra;

namespace {

// Platform hooks do nothing and GL always reports ready, so the tests reach the protocol's own
// policy, viewport, scissor and touch logic.
class TestView : public CCEGLViewProtocol {
public:
    void end() override {}
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
};

// Records each call as "phase id:x,y ..." with the touches in slot order.
class RecordingDelegate : public EGLTouchDelegate {
public:
    void touchesBegan(CCSet* touches, CCEvent*) override { record("began", touches); }
    void touchesMoved(CCSet* touches, CCEvent*) override { record("moved", touches); }
    void touchesEnded(CCSet* touches, CCEvent*) override { record("ended", touches); }
    void touchesCancelled(CCSet* touches, CCEvent*) override { record("cancelled", touches); }

    // One entry per delegate call, which the tests compare whole or clear between steps.
    std::vector<std::string> calls;

private:
    // Sorting by identifier makes the text independent of the set's iteration order. The
    // identifier printed is the slot the view assigned, not the one passed in, so the first press
    // of id 100 prints "0:".
    void record(const char* phase, CCSet* touches) {
        std::vector<CCTouch*> sorted;
        for (CCObject* o : *touches) sorted.push_back(static_cast<CCTouch*>(o));
        std::sort(sorted.begin(), sorted.end(),
                  [](CCTouch* a, CCTouch* b) { return a->getID() < b->getID(); });
        std::string call = phase;
        for (CCTouch* t : sorted) {
            char buf[64];
            snprintf(buf, sizeof buf, " %d:%g,%g", t->getID(), t->getLocationInView().x,
                     t->getLocationInView().y);
            call += buf;
        }
        calls.push_back(call);
    }
};

class GLViewProtocolTest : public tarra_test::GLTest {
protected:
    // The pool pushed here is popped in TearDown, and every test starts from a 1136 x 640 frame.
    void SetUp() override {
        GLTest::SetUp();
        CCPoolManager::sharedPoolManager()->push();
        view.setFrameSize(1136, 640);
    }
    void TearDown() override {
        // Lift every touch still down so that the process-wide slots start empty next time: the
        // identifiers these tests press are all below kHighestId.
        constexpr int kHighestId = 256;
        std::vector<int> ids(kHighestId);
        std::vector<float> zeros(kHighestId, 0.0f);
        for (int id = 0; id < kHighestId; ++id) ids[id] = id;
        view.handleTouchesCancel(kHighestId, ids.data(), zeros.data(), zeros.data());
        // The director and shared caches are dropped after the cancel, which still reports through
        // the view, and the pool pop matches the push in SetUp.
        CCDirector::sharedDirector()->release();
        CCTextureCache::purgeSharedTextureCache();
        CCConfiguration::purgeConfiguration();
        CCPoolManager::sharedPoolManager()->pop();
    }

    void begin(int id, float x, float y) { report(&CCEGLViewProtocol::handleTouchesBegin, id, x, y); }
    void move(int id, float x, float y) { report(&CCEGLViewProtocol::handleTouchesMove, id, x, y); }
    void end(int id, float x, float y) { report(&CCEGLViewProtocol::handleTouchesEnd, id, x, y); }
    // Wraps one touch in one-element arrays and calls the handler through a member pointer, so
    // begin, move and end share one path with the multi-touch signature.
    void report(void (CCEGLViewProtocol::*handler)(int, int[], float[], float[]), int id, float x, float y) {
        int ids[1] = {id};
        float xs[1] = {x}, ys[1] = {y};
        (view.*handler)(1, ids, xs, ys);
    }

    static std::vector<int> viewport() {
        GLint v[4] = {};
        glGetIntegerv(GL_VIEWPORT, v);
        return {v[0], v[1], v[2], v[3]};
    }

    TestView view;
    RecordingDelegate delegate;
};

// One row per policy for a 1136 x 640 frame and a 960 x 640 request; each field is compared with
// what the view reports, and glViewport is the integer rectangle expected in GL.
struct PolicyCase {
    int policy;
    float scaleX, scaleY;
    float designW, designH;
    float vpX, vpY, vpW, vpH;
    float visibleW, visibleH;
    float originX, originY;
    // Where the frame point (568, 100) lands in view coordinates.
    float pointX, pointY;
    std::vector<int> glViewport;
};

TEST_F(GLViewProtocolTest, PoliciesMapTheGameFrameOntoTheDesignResolution) {
    // The numbers follow from scaleX = 1136 / 960 ≈ 1.18333 and scaleY = 640 / 640 = 1. NoBorder
    // takes the larger, so the viewport is 640 x 1.18333 ≈ 757.333 high, centred at (640 −
    // 757.333) / 2 ≈ −58.667, and the frame shows 640 / 1.18333 ≈ 540.845 design units starting at
    // 49.577. ShowAll takes the smaller, leaving a 960-wide viewport at (1136 − 960) / 2 = 88.
    // FixedHeight widens the design to 1136; FixedWidth shortens it to 541, giving a 640.183-high
    // viewport at −0.092.
    const PolicyCase cases[] = {
        {kResolutionExactFit,
         1.18333f,
         1.0f,
         960,
         640,
         0,
         0,
         1136,
         640,
         960,
         640,
         0,
         0,
         480,
         100,
         {0, 0, 1136, 640}},
        {kResolutionNoBorder,
         1.18333f,
         1.18333f,
         960,
         640,
         0,
         -58.667f,
         1136,
         757.333f,
         960,
         540.845f,
         0,
         49.577f,
         480,
         134.085f,
         {0, -58, 1136, 757}},
        {kResolutionShowAll,
         1.0f,
         1.0f,
         960,
         640,
         88,
         0,
         960,
         640,
         960,
         640,
         0,
         0,
         480,
         100,
         {88, 0, 960, 640}},
        {kResolutionFixedHeight,
         1.0f,
         1.0f,
         1136,
         640,
         0,
         0,
         1136,
         640,
         1136,
         640,
         0,
         0,
         568,
         100,
         {0, 0, 1136, 640}},
        {kResolutionFixedWidth,
         1.18333f,
         1.18333f,
         960,
         541,
         0,
         -0.092f,
         1136,
         640.183f,
         960,
         541,
         0,
         0,
         480,
         84.585f,
         {0, 0, 1136, 640}},
    };
    view.setTouchDelegate(&delegate);
    for (const PolicyCase& c : cases) {
        SCOPED_TRACE("policy " + std::to_string(c.policy));
        view.setFrameSize(1136, 640);
        view.setDesignResolutionSize(960, 640, c.policy);
        EXPECT_EQ(view.getResolutionPolicy(), c.policy);
        EXPECT_NEAR(view.getScaleX(), c.scaleX, 1e-4);
        EXPECT_NEAR(view.getScaleY(), c.scaleY, 1e-4);
        EXPECT_FLOAT_EQ(view.getDesignResolutionSize().width, c.designW);
        EXPECT_FLOAT_EQ(view.getDesignResolutionSize().height, c.designH);
        const CCRect& vp = view.getViewPortRect();
        EXPECT_NEAR(vp.origin.x, c.vpX, 1e-3);
        EXPECT_NEAR(vp.origin.y, c.vpY, 1e-3);
        EXPECT_NEAR(vp.size.width, c.vpW, 1e-3);
        EXPECT_NEAR(vp.size.height, c.vpH, 1e-3);
        EXPECT_NEAR(view.getVisibleSize().width, c.visibleW, 1e-3);
        EXPECT_NEAR(view.getVisibleSize().height, c.visibleH, 1e-3);
        EXPECT_NEAR(view.getVisibleOrigin().x, c.originX, 1e-3);
        EXPECT_NEAR(view.getVisibleOrigin().y, c.originY, 1e-3);

        // The director takes the design size as its window size and re-applies its viewport.
        EXPECT_TRUE(CCDirector::sharedDirector()->getWinSize().equals(view.getDesignResolutionSize()));
        // Points are scaled, offset by the viewport and truncated: for NoBorder, y = 0 x 1.18333 −
        // 58.667 becomes −58 and the height 640 x 1.18333 ≈ 757.33 becomes 757; for FixedWidth,
        // −0.092 and 640.18 become 0 and 640.
        view.setViewPortInPoints(0, 0, c.designW, c.designH);
        EXPECT_EQ(viewport(), c.glViewport);

        delegate.calls.clear();
        // A single press takes slot 0, and its point is mapped back through the viewport: for
        // NoBorder, x = 568 / 1.18333 = 480 and y = (100 + 58.667) / 1.18333 ≈ 134.085. The end
        // frees slot 0, so the next case again starts with no touch down.
        begin(1, 568, 100);
        end(1, 568, 100);
        ASSERT_EQ(delegate.calls.size(), 2u);
        float x = 0, y = 0;
        ASSERT_EQ(sscanf(delegate.calls[0].c_str(), "began 0:%g,%g", &x, &y), 2) << delegate.calls[0];
        EXPECT_NEAR(x, c.pointX, 1e-2);
        EXPECT_NEAR(y, c.pointY, 1e-2);
    }
}

TEST_F(GLViewProtocolTest, ZeroDesignSizeChangesNothingAndNewViewPassesRectanglesThrough) {
    // A zero width or a zero height leaves policy, scale and design size untouched; the design
    // size stays equal to the frame set in SetUp.
    EXPECT_EQ(view.getResolutionPolicy(), kResolutionUnKnown);
    view.setDesignResolutionSize(0, 640, kResolutionNoBorder);
    view.setDesignResolutionSize(960, 0, kResolutionNoBorder);
    EXPECT_EQ(view.getResolutionPolicy(), kResolutionUnKnown);
    EXPECT_FLOAT_EQ(view.getScaleX(), 1.0f);
    EXPECT_TRUE(view.getDesignResolutionSize().equals(CCSize(1136, 640)));

    // With scale 1 and no offset, the rectangle reaches GL unchanged apart from truncation: 10.9,
    // 20.5, 100.7 and 50.2 become 10, 20, 100 and 50.
    view.setViewPortInPoints(10.9f, 20.5f, 100.7f, 50.2f);
    EXPECT_EQ(viewport(), (std::vector<int>{10, 20, 100, 50}));
}

TEST_F(GLViewProtocolTest, ScissorRectangleRoundTripsThroughTheScale) {
    // ShowAll gives scale 1 and a viewport offset of 88, so x = 10 reaches GL as 98 while y and
    // the sizes stay the same; getScissorRect subtracts the offset and divides by the scale to
    // recover the rectangle in points.
    view.setDesignResolutionSize(960, 640, kResolutionShowAll);
    view.setScissorInPoints(10, 20, 300, 200);
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ((std::vector<int>{box[0], box[1], box[2], box[3]}), (std::vector<int>{98, 20, 300, 200}));
    CCRect r = view.getScissorRect();
    EXPECT_TRUE(r.equals(CCRect(10, 20, 300, 200))) << r.origin.x << "," << r.origin.y;

    // The check follows the GL scissor-test flag, which is switched off again so that no GL state
    // carries into later tests.
    EXPECT_FALSE(view.isScissorEnabled());
    glEnable(GL_SCISSOR_TEST);
    EXPECT_TRUE(view.isScissorEnabled());
    glDisable(GL_SCISSOR_TEST);
}

TEST_F(GLViewProtocolTest, SixthTouchGetsNoSlotAndFreedSlotsAreReusedLowestFirst) {
    view.setTouchDelegate(&delegate);
    for (int id = 100; id < 106; ++id) begin(id, float(id), 1);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"began 0:100,1", "began 1:101,1", "began 2:102,1",
                                                        "began 3:103,1", "began 4:104,1"}));

    // The sixth press is unknown to move and end reports.
    delegate.calls.clear();
    move(105, 5, 5);
    end(105, 5, 5);
    EXPECT_TRUE(delegate.calls.empty());

    // A begin for an identifier that is down does not begin again.
    begin(101, 7, 7);
    EXPECT_TRUE(delegate.calls.empty());

    // Ending 100 frees slot 0, so identifier 200 takes slot 0, the lowest free one, while 101
    // keeps slot 1; each report carries its own position, such as 9, 9 for the end.
    end(100, 9, 9);
    move(101, 11, 12);
    begin(200, 3, 4);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"ended 0:9,9", "moved 1:11,12", "began 0:3,4"}));
}

TEST_F(GLViewProtocolTest, MultiEntryReportsSkipUnknownIdentifiers) {
    view.setTouchDelegate(&delegate);
    int ids[3] = {7, 8, 7};
    float xs[3] = {1, 2, 3}, ys[3] = {1, 2, 3};
    view.handleTouchesBegin(3, ids, xs, ys);
    // Unknown identifier 99 is skipped without shifting positions: each touch takes the
    // coordinates at its own index, so 8 moves to (1, 1) and the cancel puts 7 at (2, 2) and 8 at
    // (3, 3).
    int moveIds[2] = {8, 99};
    view.handleTouchesMove(2, moveIds, xs, ys);
    int cancelIds[3] = {99, 7, 8};
    view.handleTouchesCancel(3, cancelIds, xs, ys);
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"began 0:1,1 1:2,2", "moved 1:1,1", "cancelled 0:2,2 1:3,3"}));

    delegate.calls.clear();
    end(7, 0, 0);
    EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(GLViewProtocolTest, TouchesReportedBeforeADelegateIsSetAreDropped) {
    begin(1, 10, 10);
    move(1, 20, 20);
    end(1, 30, 30);

    // Nothing was left down: after the delegate arrives the same identifier begins in slot 0.
    view.setTouchDelegate(&delegate);
    begin(1, 40, 40);
    end(1, 40, 40);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"began 0:40,40", "ended 0:40,40"}));
}

TEST_F(GLViewProtocolTest, ViewNameKeepsFortyNineCharactersAndIgnoresEmptyNames) {
    // Empty and null names are ignored, so "first" survives; a 60-character name keeps only its
    // first 49 characters.
    view.setViewName("first");
    view.setViewName("");
    view.setViewName(nullptr);
    EXPECT_STREQ(view.getViewName(), "first");
    std::string longName(60, 'n');
    view.setViewName(longName.c_str());
    EXPECT_EQ(std::string(view.getViewName()), std::string(49, 'n'));
}

}  // namespace
