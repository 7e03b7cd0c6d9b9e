#include <gtest/gtest.h>

#include <string>

#include "DirectorGLTest.h"
#include "renderer/CCGL.h"
#include "scene/CCClippingNode.h"
#include "scene/CCDrawNode.h"
#include "scene/CCLayerColor.h"

using namespace tarra;
using tarra_test::Rgba;
using namespace tarra_test::colors;

namespace {

class ClippingNodeTest : public tarra_test::DirectorGLTest {
protected:
    // A stencil of one square of side `side` with its bottom-left corner at `origin`.
    static CCDrawNode* square(CCPoint origin, float side, float alpha = 1.0f) {
        CCDrawNode* node = CCDrawNode::create();
        const CCPoint pts[4] = {origin, origin + CCPoint(0, side), origin + CCPoint(side, side),
                                origin + CCPoint(side, 0)};
        node->drawPolygon(pts, 4, ccColor4F{1, 1, 1, alpha}, 0, ccColor4F{0, 0, 0, 0});
        return node;
    }
    // A full-window colour layer as content.
    static CCLayerColor* fill(const ccColor4B& color) { return CCLayerColor::create(color, 1136, 640); }
};

struct ClipCase {
    const char* name;
    bool inverted;
    bool withStencil;
    bool stencilVisible;
    Rgba inside;   // at (150, 150), inside the square stencil
    Rgba outside;  // at (400, 400)
};
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class ClippingCases : public ClippingNodeTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClippingCases, DrawsContentOnlyWhereTheStencilSays) {
    const ClipCase& c = GetParam();
    CCDrawNode* stencil = square(CCPoint(100, 100), 100);
    stencil->setVisible(c.stencilVisible);
    CCClippingNode* clip = c.withStencil ? CCClippingNode::create(stencil) : CCClippingNode::create();
    clip->setInverted(c.inverted);
    clip->addChild(fill(ccc4(255, 0, 0, 255)));
    clip->visit();
    EXPECT_TRUE(pixelNear(150, 150, c.inside));
    EXPECT_TRUE(pixelNear(400, 400, c.outside));
}

INSTANTIATE_TEST_SUITE_P(Stencil, ClippingCases,
                         ::testing::Values(ClipCase{"Plain", false, true, true, kRed, kNone},
                                           ClipCase{"Inverted", true, true, true, kNone, kRed},
                                           ClipCase{"NoStencil", false, false, true, kNone, kNone},
                                           ClipCase{"NoStencilInverted", true, false, true, kRed, kRed},
                                           ClipCase{"HiddenStencil", false, true, false, kNone, kNone},
                                           ClipCase{"HiddenStencilInverted", true, true, false, kRed, kRed}),
                         [](const ::testing::TestParamInfo<ClipCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ClippingNodeTest, NestedNodesDrawTheInnerContentInTheIntersection) {
    // Outer square 100..300, inner square 200..400: the intersection is 200..300.
    CCClippingNode* outer = CCClippingNode::create(square(CCPoint(100, 100), 200));
    CCClippingNode* inner = CCClippingNode::create(square(CCPoint(200, 200), 200));
    outer->addChild(fill(ccc4(255, 0, 0, 255)));
    inner->addChild(fill(ccc4(0, 255, 0, 255)));
    outer->addChild(inner);
    outer->visit();

    EXPECT_TRUE(pixelNear(250, 250, kGreen));  // both
    EXPECT_TRUE(pixelNear(150, 150, kRed));    // outer only
    EXPECT_TRUE(pixelNear(350, 350, kNone));   // inner only
    EXPECT_TRUE(pixelNear(500, 500, kNone));   // neither
}

// Under a moved and scaled parent the stencil follows the parent's transform, while the reset of
// each level's bit still covers the whole window: an inverted inner level must not leave stale
// bits from an earlier frame outside its parent's transformed area.
TEST_F(ClippingNodeTest, InvertedNestedClippingUnderMovedAndScaledParent) {
    CCNode* parent = CCNode::create();
    parent->setPosition(CCPoint(300, 100));
    parent->setScale(0.5f);

    // Outer level: the whole window (in parent space 0..2272 x 0..1280 scaled by 0.5, moved).
    CCClippingNode* outer = CCClippingNode::create(square(CCPoint(-600, -200), 3000));
    // Inner level, inverted: draw everywhere except a 200-unit square (100 pixels on screen).
    CCClippingNode* inner = CCClippingNode::create(square(CCPoint(0, 0), 200));
    inner->setInverted(true);
    // The content covers the parent's space from (-600, -200) on, beyond the whole window.
    CCLayerColor* content = fill(ccc4(0, 255, 0, 255));
    content->setPosition(CCPoint(-600, -200));
    content->setScale(3.0f);
    inner->addChild(content);
    outer->addChild(inner);
    parent->addChild(outer);

    // Leave bit 1 set everywhere, as an inner inverted level of a previous frame may have done.
    glStencilMask(0xFF);
    glClearStencil(0x02);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);

    parent->visit();

    // The inner stencil square lies at (300..400, 100..200) on screen.
    EXPECT_TRUE(pixelNear(350, 150, kNone));
    // Outside it green everywhere, including far corners that the parent's transformed window
    // rectangle would not reach (the parent shifts by (300, 100) and halves everything).
    for (const auto& p : {CCPoint(10, 10), CCPoint(1100, 600), CCPoint(250, 50), CCPoint(1000, 100)}) {
        EXPECT_TRUE(pixelNear(int(p.x), int(p.y), kGreen)) << p.x << ", " << p.y;
    }
}

TEST_F(ClippingNodeTest, AlphaThresholdKeepsOnlyOpaqueStencilPixels) {
    // An opaque square and a faint one (alpha 0.03) in one stencil node.
    CCDrawNode* stencil = square(CCPoint(100, 100), 100);
    const CCPoint faint[4] = {{300, 100}, {300, 200}, {400, 200}, {400, 100}};
    stencil->drawPolygon(faint, 4, ccColor4F{1, 1, 1, 0.03f}, 0, ccColor4F{0, 0, 0, 0});

    CCClippingNode* clip = CCClippingNode::create(stencil);
    clip->addChild(fill(ccc4(255, 0, 0, 255)));
    ASSERT_EQ(1.0f, clip->getAlphaThreshold());
    clip->visit();
    EXPECT_TRUE(pixelNear(150, 150, kRed));
    EXPECT_TRUE(pixelNear(350, 150, kRed));  // threshold 1: every stencil pixel counts

    glClear(GL_COLOR_BUFFER_BIT);
    clip->setAlphaThreshold(0.05f);
    clip->visit();
    EXPECT_TRUE(pixelNear(150, 150, kRed));
    EXPECT_TRUE(pixelNear(350, 150, kNone));

    glClear(GL_COLOR_BUFFER_BIT);
    clip->setAlphaThreshold(1.0f);
    clip->visit();
    EXPECT_TRUE(pixelNear(350, 150, kRed));
}

TEST_F(ClippingNodeTest, VisitRestoresEveryStencilDepthAndAlphaTestParameter) {
    // A deliberate, unusual state before the visit.
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0x5A);
    glStencilFunc(GL_LEQUAL, 3, 0x0F);
    glStencilOp(GL_INCR, GL_DECR, GL_INVERT);
    glDepthMask(GL_FALSE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_LESS, 0.25f);

    auto snapshot = [] {
        GLint v[8];
        glGetIntegerv(GL_STENCIL_WRITEMASK, &v[0]);
        glGetIntegerv(GL_STENCIL_FUNC, &v[1]);
        glGetIntegerv(GL_STENCIL_REF, &v[2]);
        glGetIntegerv(GL_STENCIL_VALUE_MASK, &v[3]);
        glGetIntegerv(GL_STENCIL_FAIL, &v[4]);
        glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &v[5]);
        glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &v[6]);
        glGetIntegerv(GL_ALPHA_TEST_FUNC, &v[7]);
        GLfloat ref = 0;
        glGetFloatv(GL_ALPHA_TEST_REF, &ref);
        GLboolean depth = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depth);
        std::string s;
        for (GLint x : v) s += std::to_string(x) + " ";
        return s + std::to_string(ref) + " " + std::to_string(depth) + " " +
               std::to_string(glIsEnabled(GL_STENCIL_TEST)) + std::to_string(glIsEnabled(GL_ALPHA_TEST));
    };
    const std::string before = snapshot();

    CCClippingNode* clip = CCClippingNode::create(square(CCPoint(100, 100), 100));
    clip->setAlphaThreshold(0.5f);
    clip->addChild(fill(ccc4(255, 0, 0, 255)));
    clip->visit();
    EXPECT_EQ(before, snapshot());

    // Switched off before: switched off after.
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_ALPHA_TEST);
    glDepthMask(GL_TRUE);
    const std::string off = snapshot();
    clip->visit();
    EXPECT_EQ(off, snapshot());
}

TEST_F(ClippingNodeTest, StencilFollowsTheClippingNodesLifecycle) {
    struct Recorder : CCNode {
        std::string* log;
        void onEnter() override {
            *log += "enter ";
            CCNode::onEnter();
        }
        void onEnterTransitionDidFinish() override {
            *log += "didFinish ";
            CCNode::onEnterTransitionDidFinish();
        }
        void onExitTransitionDidStart() override {
            *log += "didStart ";
            CCNode::onExitTransitionDidStart();
        }
        void onExit() override {
            *log += "exit ";
            CCNode::onExit();
        }
    };
    std::string log;
    auto* stencil = new Recorder();
    stencil->init();
    stencil->log = &log;
    CCClippingNode* clip = CCClippingNode::create(stencil);
    stencil->release();
    clip->onEnter();
    EXPECT_TRUE(stencil->isRunning());
    clip->onEnterTransitionDidFinish();
    clip->onExitTransitionDidStart();
    clip->onExit();
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_EQ("enter didFinish didStart exit ", log);

    // The setter keeps the node alive when set again.
    clip->setStencil(stencil);
    EXPECT_EQ(stencil, clip->getStencil());
    EXPECT_EQ(1u, stencil->retainCount());
}

}  // namespace
