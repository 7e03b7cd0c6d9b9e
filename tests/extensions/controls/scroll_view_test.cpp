// Scroll view: offsets and insets, the drag threshold, deceleration and bounce-back stepped through
// the scheduler, pinching, touch bookkeeping and scissor clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ControlTest.h"
#include "controls/CCScrollView.h"
#include "scene/CCLayer.h"

namespace control_test {
namespace {

// Records each delegate callback as a word in call order, so a test can compare the exact
// sequence, such as {"zoom", "scroll"} for one pinch step.
class ScrollRecorder : public CCScrollViewDelegate {
public:
    void scrollViewDidScroll(CCScrollView*) override { calls.push_back("scroll"); }
    void scrollViewDidZoom(CCScrollView*) override { calls.push_back("zoom"); }
    std::vector<std::string> calls;
};

class ScrollViewTest : public ControlTest {
protected:
    // A 200 x 200 view at (100, 100) over a 400 x 600 container.
    CCScrollView* makeView(CCScrollViewDirection direction = kCCScrollViewDirectionBoth) {
        CCScrollView* view = CCScrollView::create(CCSize(200, 200));
        view->setPosition(CCPoint(100, 100));
        view->setContentSize(CCSize(400, 600));
        view->setDirection(direction);
        // The delegate is a fixture member, so it outlives every view a test builds with makeView.
        view->setDelegate(&delegate);
        return view;
    }
    ScrollRecorder delegate;
};

// Until a content size is set both insets are (0, 0). With a 200 x 200 view over 400 x 600
// content, the offset range is -200..0 on x and -400..0 on y (view size minus content size). The
// insets reach 40 points past each end: (-240, -440) and (40, 40).
TEST_F(ScrollViewTest, InsetsWaitForTheContentSize) {
    CCScrollView* view = CCScrollView::create(CCSize(200, 200));
    EXPECT_GEOM_EQ(view->getMinInset(), CCPoint(0, 0));
    EXPECT_GEOM_EQ(view->getMaxInset(), CCPoint(0, 0));
    view->setContentSize(CCSize(400, 600));
    EXPECT_GEOM_EQ(view->getContentSize(), CCSize(400, 600));
    EXPECT_GEOM_EQ(view->minContainerOffset(), CCPoint(-200, -400));
    EXPECT_GEOM_EQ(view->getMinInset(), CCPoint(-240, -440));
    EXPECT_GEOM_EQ(view->getMaxInset(), CCPoint(40, 40));
    // The layer itself keeps the view size.
    EXPECT_GEOM_EQ(view->CCNode::getContentSize(), CCSize(200, 200));
}

// Each case sets an offset directly, checks it, then relocates with animation. Bouncing keeps (50,
// -500) as given, and without bouncing it clamps to (0, -400). For 100 x 100 content the lower
// bound (100, 100) exceeds the upper bound (0, 0) and the clamp yields (100, 100). The relocation
// then puts x at 0 and leaves y at 100.
TEST_F(ScrollViewTest, OffsetsClampOnlyWithoutBouncing) {
    struct Case {
        const char* name;
        CCSize content;
        bool bounceable;
        CCPoint requested, expected, relocated;
    };
    const Case cases[] = {
        {"bouncing keeps any offset", CCSize(400, 600), true, CCPoint(50, -500), CCPoint(50, -500),
         CCPoint(0, -400)},
        {"clamped on both axes", CCSize(400, 600), false, CCPoint(50, -500), CCPoint(0, -400),
         CCPoint(0, -400)},
        {"narrow container", CCSize(100, 100), false, CCPoint(-30, -30), CCPoint(100, 100), CCPoint(0, 100)},
    };
    // Entering the scene before the loop lets each view added to it run, so advance steps its
    // relocation.
    scene->onEnter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCScrollView* view = CCScrollView::create(CCSize(200, 200));
        scene->addChild(view);
        view->setContentSize(c.content);
        view->setBounceable(c.bounceable);
        view->setDirection(kCCScrollViewDirectionVertical);  // direct offsets clamp both axes anyway
        view->setContentOffset(c.requested);
        EXPECT_GEOM_EQ(view->getContentOffset(), c.expected);
        // With both directions set, the relocation brings x back as well, e.g. 50 to 0 in the
        // first case.
        view->setDirection(kCCScrollViewDirectionBoth);
        // The relocation slides over 0.15 s, which no clamp applies to.
        view->relocateContainer(true);
        advance(0.2f);
        EXPECT_GEOM_EQ(view->getContentOffset(), c.relocated);
    }
}

// A 6.9-point move stays below the threshold. A 7-point move arms the drag but does not shift the
// container, and only later moves scroll it: 207 to 227 is a 20-point step, giving -180.
TEST_F(ScrollViewTest, DragNeedsSevenPointsAndTheFirstMoveOnlyArmsIt) {
    CCScrollView* view = makeView(kCCScrollViewDirectionVertical);
    view->setContentOffset(CCPoint(0, -200));
    run(view);
    began(200, 200);
    EXPECT_TRUE(view->isDragging());
    moved(200, 206.9f);
    EXPECT_FALSE(view->isTouchMoved());
    moved(200, 207);
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_GEOM_EQ(view->getContentOffset(), CCPoint(0, -200));
    moved(230, 227);  // vertical: x is ignored
    EXPECT_GEOM_EQ(view->getContentOffset(), CCPoint(0, -180));
    moved(230, 400);  // outside the view: the touch point follows, the container does not
    EXPECT_GEOM_EQ(view->getContentOffset(), CCPoint(0, -180));
    // The step is measured from the stored 400, not from 227: -180 + (250 - 400) = -330.
    moved(230, 250);
    EXPECT_GEOM_EQ(view->getContentOffset(), CCPoint(0, -330));
    // Ending the touch clears both the dragging and the touch-moved flags.
    ended(230, 250);
    EXPECT_FALSE(view->isDragging());
    EXPECT_FALSE(view->isTouchMoved());
}

TEST_F(ScrollViewTest, ReleasedDragDeceleratesThenBouncesBack) {
    CCScrollView* view = makeView(kCCScrollViewDirectionVertical);
    view->setContentOffset(CCPoint(0, -200));
    run(view);
    began(200, 150);
    moved(200, 160);  // arms the drag
    moved(200, 180);
    EXPECT_GEOM_EQ(view->getContentOffset(), CCPoint(0, -180));
    // The release keeps the last 20-point step, which seeds the deceleration.
    ended(200, 180);
    // Clearing drops the drag's notifications, so the count below covers only deceleration and
    // relocation.
    delegate.calls.clear();

    // Each frame moves by the last step, then shrinks it by 5 %: 20, 19, 18.05 ... (the first tick
    // of a new timer only starts it).
    advance(1.0f / 60);
    EXPECT_GEOM_EQ(view->getContentOffset(), CCPoint(0, -180));
    advance(1.0f / 60);
    EXPECT_GEOM_EQ(view->getContentOffset(), CCPoint(0, -160));
    advance(1.0f / 60);
    EXPECT_NEAR(view->getContentOffset().y, -141.0f, 1e-4);
    // The steps would sum to 400: it slides past the top inset (40), stops there and the animated
    // relocation brings it back to the top.
    advance(10);
    EXPECT_GEOM_EQ(view->getContentOffset(), CCPoint(0, 0));
    // Each frame of the slide and of the relocation reports a scroll, so more than three calls
    // arrive.
    EXPECT_GT(delegate.calls.size(), 3u);
}

// The drag moves -300 to -298. Steps of 2, 1.9 and so on, ending once a step is at most 1, add
// more than 2 and far less than the 40 (2 / 0.05) an endless slide would add. That end point lies
// inside -400..0, so no relocation follows and the second advance leaves y unchanged.
TEST_F(ScrollViewTest, DecelerationStopsInsideTheRangeWithoutRelocating) {
    CCScrollView* view = makeView(kCCScrollViewDirectionVertical);
    view->setContentOffset(CCPoint(0, -300));
    run(view);
    began(200, 150);
    moved(200, 160);
    moved(200, 162);  // a 2-point step: 2, 1.9 ... stops once it is at most 1
    ended(200, 162);
    advance(1);
    const float y = view->getContentOffset().y;
    EXPECT_GT(y, -298.0f + 2.0f);
    EXPECT_LT(y, -298.0f + 40.0f);
    advance(1);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, y);
}

TEST_F(ScrollViewTest, NewTouchStopsDeceleration) {
    CCScrollView* view = makeView(kCCScrollViewDirectionVertical);
    view->setContentOffset(CCPoint(0, -300));
    run(view);
    began(200, 150);
    moved(200, 160);
    moved(200, 200);
    ended(200, 200);
    // One tick only starts the deceleration timer. The new touch then stops it, so a whole second
    // later y is unchanged.
    advance(1.0f / 60);
    const float y = view->getContentOffset().y;
    began(200, 150);
    advance(1);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, y);
    ended(200, 150);
}

// Touches are given as (id, x, 640 - y), so (150..180, 150) lie inside the view's 100..300 box and
// (50, 50) lies outside it. Two touches make a pinch rather than a drag, a third is still
// accepted, and a fourth is refused.
TEST_F(ScrollViewTest, TouchesOutsideOrBeyondTheThirdAreRefused) {
    CCScrollView* view = makeView();
    run(view);
    tarra::CCTouch* touches[4];
    for (int i = 0; i < 4; ++i) {
        touches[i] = new tarra::CCTouch();
        touches[i]->setTouchInfo(i, 150.0f + float(i) * 10, 640 - 150.0f);
    }
    auto* outside = new tarra::CCTouch();
    outside->setTouchInfo(9, 50, 640 - 50);
    EXPECT_FALSE(view->ccTouchBegan(outside, nullptr));
    EXPECT_TRUE(view->ccTouchBegan(touches[0], nullptr));
    EXPECT_TRUE(view->ccTouchBegan(touches[1], nullptr));
    EXPECT_FALSE(view->isDragging());
    EXPECT_TRUE(view->ccTouchBegan(touches[2], nullptr));
    EXPECT_FALSE(view->ccTouchBegan(touches[3], nullptr));
    // Disabling touch lets go of all of them.
    view->setTouchEnabled(false);
    // ccTouchBegan is called directly here. With touch disabled and the held touches let go,
    // touches[3] is taken as a fresh single touch and starts a drag.
    EXPECT_TRUE(view->ccTouchBegan(touches[3], nullptr));
    EXPECT_TRUE(view->isDragging());
    view->ccTouchCancelled(touches[3], nullptr);
    EXPECT_FALSE(view->isDragging());
    // Each touch was made with new and is released once here, the refused one included.
    for (tarra::CCTouch* t : touches) t->release();
    outside->release();
}

TEST_F(ScrollViewTest, PinchNotifiesZoomButKeepsTheDefaultScale) {
    CCScrollView* view = makeView();
    run(view);
    auto* a = new tarra::CCTouch();
    auto* b = new tarra::CCTouch();
    a->setTouchInfo(0, 150, 640 - 200);
    b->setTouchInfo(1, 250, 640 - 200);
    view->ccTouchBegan(a, nullptr);
    view->ccTouchBegan(b, nullptr);
    b->setTouchInfo(1, 290, 640 - 200);
    view->ccTouchMoved(b, nullptr);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1.0f);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"zoom", "scroll"}));
    view->ccTouchEnded(a, nullptr);
    view->ccTouchEnded(b, nullptr);

    // Two touches on one spot give no length to scale against: the move is ignored.
    delegate.calls.clear();
    a->setTouchInfo(0, 150, 640 - 200);
    b->setTouchInfo(1, 150, 640 - 200);
    view->ccTouchBegan(a, nullptr);
    view->ccTouchBegan(b, nullptr);
    b->setTouchInfo(1, 190, 640 - 200);
    view->ccTouchMoved(b, nullptr);
    EXPECT_TRUE(delegate.calls.empty());
    a->release();
    b->release();
}

// (100, -900) lies outside -200..0 and -400..0 with bouncing off, yet the animated move reaches it
// exactly.
TEST_F(ScrollViewTest, AnimatedOffsetIgnoresTheClampAndReportsEveryFrame) {
    CCScrollView* view = makeView();
    view->setBounceable(false);
    run(view);
    view->setContentOffset(CCPoint(100, -900), true);
    advance(0.2f);
    EXPECT_GEOM_EQ(view->getContentOffset(), CCPoint(100, -900));
    // At least nine scroll notifications in 0.2 s show the delegate is told on each animation
    // frame.
    EXPECT_GE(delegate.calls.size(), 9u);
    const size_t calls = delegate.calls.size();
    advance(0.1f);
    EXPECT_EQ(delegate.calls.size(), calls);  // the per-frame notification ended with the move
}

TEST_F(ScrollViewTest, AnimatedZoomTweensTowardsTheLimit) {
    CCScrollView* view = makeView();
    run(view);
    // 0.5 is below the lower limit of 1, so the tween ends at 1 and reports a zoom on the way.
    view->setZoomScale(0.5f, true);
    advance(0.2f);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1.0f);  // limits are 1..1
    EXPECT_NE(std::find(delegate.calls.begin(), delegate.calls.end(), "zoom"), delegate.calls.end());
}

// Offset (-100, -100) shows container x and y 100..300. A 20 x 20 node with anchor (0, 0) counts
// as visible when its box touches that rect. At 80 it spans 80..100 and meets the left edge, while
// at 79 it ends at 99. At 300 it starts on the right edge, and at 301 it is past it.
TEST_F(ScrollViewTest, NodeVisibilityCountsTouchingEdges) {
    CCScrollView* view = makeView();
    view->setContentOffset(CCPoint(-100, -100));  // visible rect (100, 100, 200, 200)
    struct Case {
        CCPoint position;
        bool visible;
    };
    const Case cases[] = {{CCPoint(150, 150), true},
                          {CCPoint(300, 300), true},
                          {CCPoint(301, 150), false},
                          {CCPoint(80, 80), true},
                          {CCPoint(79, 150), false}};
    for (const Case& c : cases) {
        tarra::CCNode* node = tarra::CCNode::create();
        node->setContentSize(CCSize(20, 20));
        view->addChild(node);  // lands in the container with anchor (0, 0)
        node->setPosition(c.position);
        EXPECT_EQ(node->getParent(), view->getContainer());
        EXPECT_EQ(view->isNodeVisible(node), c.visible) << menu_test::describe(c.position);
    }
}

// Setting the current container again keeps it parented to the view with its children, and passing
// nullptr leaves the container as it was.
TEST_F(ScrollViewTest, SettingTheSameContainerKeepsItAlive) {
    CCScrollView* view = makeView();
    tarra::CCNode* container = view->getContainer();
    tarra::CCNode* child = tarra::CCNode::create();
    view->addChild(child);
    view->setContainer(container);
    ASSERT_EQ(view->getContainer(), container);
    EXPECT_EQ(container->getParent(), view);
    EXPECT_EQ(child->getParent(), container);
    view->setContainer(nullptr);
    EXPECT_EQ(view->getContainer(), container);
}

// A second handler for type 0 replaces the first (8, not 7), and unregistering type 1 leaves 0.
TEST_F(ScrollViewTest, ScriptHandlersAreRecordedByType) {
    CCScrollView* view = makeView();
    view->registerScriptHandler(7, 0);
    view->registerScriptHandler(8, 0);
    view->registerScriptHandler(9, 1);
    EXPECT_EQ(view->getScriptHandler(0), 8);
    EXPECT_EQ(view->getScriptHandler(1), 9);
    view->unregisterScriptHandler(1);
    EXPECT_EQ(view->getScriptHandler(1), 0);
}

// The 100 x 100 view at (100, 100) clips the 400 x 400 red sprite to x and y 100..200. So (150,
// 150) is red, (90, 150) and (150, 205) are clear, and the scissor test is off again after the
// visit.
TEST_F(ScrollViewTest, DrawingIsClippedToTheViewInsideAnEnclosingScissor) {
    CCScrollView* view = CCScrollView::create(CCSize(100, 100));
    view->setPosition(CCPoint(100, 100));
    tarra::CCSprite* content = solidSprite(400, 400, tarra_test::colors::kRed);
    view->addChild(content);
    content->setPosition(CCPoint(-100, -100));
    scene->addChild(view);
    scene->visit();
    EXPECT_TRUE(pixelNear(150, 150, tarra_test::colors::kRed));
    EXPECT_TRUE(pixelNear(90, 150, tarra_test::colors::kNone));
    EXPECT_TRUE(pixelNear(150, 205, tarra_test::colors::kNone));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));

    // An enclosing scissor over x 0..130 cuts the view further and is put back afterwards.
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    tarra::CCDirector::sharedDirector()->getOpenGLView()->setScissorInPoints(0, 0, 130, 640);
    scene->visit();
    // The enclosing scissor state and rectangle are restored after the view's own clipping. The
    // view drew only where both overlap, x 100..130, so x 120 is red and x 140 stays clear.
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_GEOM_EQ(tarra::CCDirector::sharedDirector()->getOpenGLView()->getScissorRect(),
                   CCRect(0, 0, 130, 640));
    glDisable(GL_SCISSOR_TEST);
    EXPECT_TRUE(pixelNear(120, 150, tarra_test::colors::kRed));
    EXPECT_TRUE(pixelNear(140, 150, tarra_test::colors::kNone));
}

}  // namespace
}  // namespace control_test
