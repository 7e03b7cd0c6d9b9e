// Layout container: linear and relative placement, parameter supply, size changes, background
// image and colour layers, clipping, cloning and the widget finder.
#include <gtest/gtest.h>

#include <string>

#include "GuiTest.h"
#include "controls/CCScale9Sprite.h"
#include "editor/UIRectClippingNode.h"
#include "editor/UIRootWidget.h"
#include "editor/UIWidgetFinder.h"
#include "scene/CCLayerColor.h"
#include "scene/CCLayerGradient.h"
#include "sprites/CCSprite.h"

namespace gui_test {
namespace {

// The image fixture used for the background tests. Its 64 x 64 size is what the texture-size check
// expects.
const std::string kImage = std::string(TARRA_FIXTURES_DIR) + "/sprites/sheet.png";  // 64 x 64

// Fixture with helpers that build layouts and children carrying one layout parameter each. Most
// tests run a fresh layout per case so that one case cannot affect another.
class LayoutTest : public GuiTest {
protected:
    static UILayout* layout(float width, float height, LayoutType type) {
        UILayout* l = UILayout::create();
        l->setSize(CCSize(width, height));
        l->setLayoutType(type);
        return l;
    }

    // A child of the given size and anchor with a linear parameter of the gravity and margin.
    static UIWidget* linearChild(UILayout* parent, CCSize size, CCPoint anchor, LinearGravity gravity,
                                 UIMargin margin = UIMargin()) {
        // The parameter is set before addChild. addChild keeps a parameter the child already has
        // and supplies one only when it is missing.
        UIWidget* child = sizedWidget(size.width, size.height);
        child->setAnchorPoint(anchor);
        UILinearLayoutParameter* parameter = UILinearLayoutParameter::create();
        parameter->setGravity(gravity);
        parameter->setMargin(margin);
        child->setLayoutParameter(parameter);
        parent->addChild(child);
        return child;
    }

    static UIWidget* relativeChild(UILayout* parent, CCSize size, RelativeAlign align, const char* name = "",
                                   const char* relativeTo = "", UIMargin margin = UIMargin()) {
        // An empty relative name leaves the child unnamed. An empty relativeTo ties it to the
        // layout rather than to a sibling.
        UIWidget* child = sizedWidget(size.width, size.height);
        UIRelativeLayoutParameter* parameter = UIRelativeLayoutParameter::create();
        parameter->setAlign(align);
        parameter->setRelativeName(name);
        parameter->setRelativeToWidgetName(relativeTo);
        parameter->setMargin(margin);
        child->setLayoutParameter(parameter);
        parent->addChild(child);
        return child;
    }
};

// The layout is 400 x 300 and both children are 100 x 50 with a centre anchor. Unmarked cases put
// the first child at 300 - 25 = 275 and the second 50 lower at 225. With margin (0, 10, 0, 5), the
// first drops by its top margin to 265, and the second sits at 265 - 25 - 5 - 25 = 210, so the
// first child's bottom margin also counts.
TEST_F(LayoutTest, VerticalStackRunsFromTheTopWithMarginsAndGravity) {
    struct Case {
        LinearGravity gravity;
        UIMargin firstMargin;
        CCPoint first, second;
    };
    const Case cases[] = {
        {LINEAR_GRAVITY_NONE, UIMargin(), CCPoint(50, 275), CCPoint(50, 225)},
        {LINEAR_GRAVITY_LEFT, UIMargin(), CCPoint(50, 275), CCPoint(50, 225)},
        {LINEAR_GRAVITY_TOP, UIMargin(), CCPoint(50, 275), CCPoint(50, 225)},
        {LINEAR_GRAVITY_NONE, UIMargin(0, 10, 0, 5), CCPoint(50, 265), CCPoint(50, 210)},
        {LINEAR_GRAVITY_RIGHT, UIMargin(), CCPoint(350, 275), CCPoint(350, 225)},
        {LINEAR_GRAVITY_CENTER_HORIZONTAL, UIMargin(), CCPoint(200, 275), CCPoint(200, 225)},
        // The left margin pushes every gravity right; the right margin plays no part.
        {LINEAR_GRAVITY_RIGHT, UIMargin(7, 0, 30, 0), CCPoint(357, 275), CCPoint(350, 225)},
    };
    // A fresh layout per case, so no case inherits children or parameters from another.
    for (const Case& c : cases) {
        UILayout* l = layout(400, 300, LAYOUT_LINEAR_VERTICAL);
        UIWidget* a = linearChild(l, CCSize(100, 50), CCPoint(0.5f, 0.5f), c.gravity, c.firstMargin);
        UIWidget* b = linearChild(l, CCSize(100, 50), CCPoint(0.5f, 0.5f), c.gravity);
        l->doLayout();
        EXPECT_GEOM_EQ(a->getPosition(), c.first);
        EXPECT_GEOM_EQ(b->getPosition(), c.second);
    }
}

// The layout is 300 x 100 and the children are 40 x 20 with anchor (0, 0). Top, none and right
// gravities give y = 100 - 20 = 80, bottom gives 0, and centre-vertical gives (100 - 20) / 2 = 40.
// The second child starts at the first child's right edge, 40, plus its 5 left margin, so at 45.
TEST_F(LayoutTest, HorizontalStackRunsFromTheLeft) {
    struct Case {
        LinearGravity gravity;
        float y;
    };
    const Case cases[] = {
        {LINEAR_GRAVITY_NONE, 80},
        {LINEAR_GRAVITY_TOP, 80},
        {LINEAR_GRAVITY_RIGHT, 80},
        {LINEAR_GRAVITY_BOTTOM, 0},
        {LINEAR_GRAVITY_CENTER_VERTICAL, 40},
    };
    for (const Case& c : cases) {
        UILayout* l = layout(300, 100, LAYOUT_LINEAR_HORIZONTAL);
        UIWidget* a = linearChild(l, CCSize(40, 20), CCPoint(0, 0), c.gravity);
        UIWidget* b = linearChild(l, CCSize(40, 20), CCPoint(0, 0), c.gravity, UIMargin(5, 0, 0, 0));
        l->doLayout();
        EXPECT_GEOM_EQ(a->getPosition(), CCPoint(0, c.y));
        EXPECT_GEOM_EQ(b->getPosition(), CCPoint(45, c.y));
    }
}

// Children added through the widget-level addChild get no parameter of the layout's kind. The
// layout pass leaves such children where they were placed.
TEST_F(LayoutTest, LinearPassSkipsChildrenWithoutALinearParameter) {
    UILayout* l = layout(400, 300, LAYOUT_LINEAR_VERTICAL);
    UIWidget* stacked = linearChild(l, CCSize(100, 50), CCPoint(0.5f, 0.5f), LINEAR_GRAVITY_NONE);
    UIWidget* loose = sizedWidget(10, 10, CCPoint(7, 8));
    loose->setLayoutParameter(UIRelativeLayoutParameter::create());
    // The widget version adds without supplying a parameter of the layout's kind.
    l->UIWidget::addChild(loose);
    l->doLayout();
    EXPECT_GEOM_EQ(stacked->getPosition(), CCPoint(50, 275));
    EXPECT_GEOM_EQ(loose->getPosition(), CCPoint(7, 8));

    // A relative pass neither fails nor waits for a child without a relative parameter.
    UILayout* relative = layout(400, 300, LAYOUT_RELATIVE);
    UIWidget* bare = sizedWidget(10, 10, CCPoint(7, 8));
    relative->UIWidget::addChild(bare);
    UIWidget* placed = relativeChild(relative, CCSize(20, 10), RELATIVE_PARENT_CENTER);
    relative->doLayout();
    EXPECT_GEOM_EQ(bare->getPosition(), CCPoint(7, 8));
    // RELATIVE_PARENT_CENTER puts the 20 x 10 child at the layout's centre, half of 400 x 300.
    EXPECT_GEOM_EQ(placed->getPosition(), CCPoint(200, 150));
}

// The layout is 200 x 100, the child is 20 x 10, and m is (left 1, top 2, right 4, bottom 6).
// Top-left gives x = 1 + 10 = 11 and y = 100 - 2 - 5 = 93. Bottom-right gives x = 200 - 4 - 10 =
// 186 and y = 6 + 5 = 11. RELATIVE_ALIGN_NONE places the child the same way as top-left.
TEST_F(LayoutTest, ParentAlignmentsPlaceChildrenAgainstTheLayoutEdges) {
    struct Case {
        RelativeAlign align;
        UIMargin margin;
        CCPoint position;
    };
    const UIMargin m(1, 2, 4, 6);
    const Case cases[] = {
        {RELATIVE_PARENT_CENTER, UIMargin(), CCPoint(100, 50)},
        {RELATIVE_PARENT_BOTTOM_RIGHT, UIMargin(0, 0, 4, 6), CCPoint(186, 11)},
        {RELATIVE_ALIGN_NONE, m, CCPoint(11, 93)},
        {RELATIVE_PARENT_TOP_LEFT, m, CCPoint(11, 93)},
        {RELATIVE_PARENT_TOP_CENTER, m, CCPoint(100, 93)},
        {RELATIVE_PARENT_TOP_RIGHT, m, CCPoint(186, 93)},
        {RELATIVE_PARENT_LEFT_CENTER, m, CCPoint(11, 50)},
        {RELATIVE_PARENT_CENTER, m, CCPoint(100, 50)},
        {RELATIVE_PARENT_RIGHT_CENTER, m, CCPoint(186, 50)},
        {RELATIVE_PARENT_BOTTOM_LEFT, m, CCPoint(11, 11)},
        {RELATIVE_PARENT_BOTTOM_CENTER, m, CCPoint(100, 11)},
    };
    for (const Case& c : cases) {
        UILayout* l = layout(200, 100, LAYOUT_RELATIVE);
        UIWidget* child = relativeChild(l, CCSize(20, 10), c.align, "", "", c.margin);
        l->doLayout();
        EXPECT_GEOM_EQ(child->getPosition(), c.position) << "align " << c.align;
    }
}

// Traced from the sibling's edges. ABOVE_LEFT gives x = 80 + 1 + 10 = 91 and y = 60 + 3 + 6 + 5 =
// 74. LEFT_OF gives x = 80 - 3 - 4 - 10 = 63. RIGHT_OF gives x = 120 + 3 + 1 + 10 = 134. BELOW
// gives y = 40 - 3 - 2 - 5 = 30.
TEST_F(LayoutTest, SiblingAlignmentsAddTheFacingMarginUnlessTheSiblingSitsOnThatSide) {
    // The sibling R is 40 x 20 centred at (100, 50) (edges 80..120, 40..60) with margin 3 on every
    // side; the child is 20 x 10 with margin (1, 2, 4, 6) (left, top, right, bottom).
    struct Case {
        RelativeAlign align;
        RelativeAlign siblingAlign;
        CCPoint position;
    };
    const Case cases[] = {
        {RELATIVE_ABOVE_LEFT, RELATIVE_PARENT_CENTER, CCPoint(91, 74)},
        {RELATIVE_ABOVE_CENTER, RELATIVE_PARENT_CENTER, CCPoint(100, 74)},
        {RELATIVE_ABOVE_RIGHT, RELATIVE_PARENT_CENTER, CCPoint(106, 74)},
        {RELATIVE_LEFT_OF_TOP, RELATIVE_PARENT_CENTER, CCPoint(63, 53)},
        {RELATIVE_LEFT_OF_CENTER, RELATIVE_PARENT_CENTER, CCPoint(63, 50)},
        {RELATIVE_LEFT_OF_BOTTOM, RELATIVE_PARENT_CENTER, CCPoint(63, 51)},
        {RELATIVE_RIGHT_OF_TOP, RELATIVE_PARENT_CENTER, CCPoint(134, 53)},
        {RELATIVE_RIGHT_OF_CENTER, RELATIVE_PARENT_CENTER, CCPoint(134, 50)},
        {RELATIVE_RIGHT_OF_BOTTOM, RELATIVE_PARENT_CENTER, CCPoint(134, 51)},
        {RELATIVE_BELOW_LEFT, RELATIVE_PARENT_CENTER, CCPoint(91, 30)},
        {RELATIVE_BELOW_CENTER, RELATIVE_PARENT_CENTER, CCPoint(100, 30)},
        {RELATIVE_BELOW_RIGHT, RELATIVE_PARENT_CENTER, CCPoint(106, 30)},
    };
    // Each case builds a new layout that holds the child and its sibling r.
    for (const Case& c : cases) {
        UILayout* l = layout(200, 100, LAYOUT_RELATIVE);
        // The child comes first: it waits one pass for the sibling it is tied to.
        UIWidget* child = relativeChild(l, CCSize(20, 10), c.align, "child", "r", UIMargin(1, 2, 4, 6));
        relativeChild(l, CCSize(40, 20), c.siblingAlign, "r", "", UIMargin(3, 3, 3, 3));
        l->doLayout();
        EXPECT_GEOM_EQ(child->getPosition(), c.position) << "align " << c.align;
    }

    // The sibling's facing margin is left out when the sibling sits against that side of the
    // layout; align 0 is not among the right-hand aligns, so it counts for right-of.
    struct SideCase {
        RelativeAlign align;
        RelativeAlign siblingAlign;
        CCPoint position;
    };
    const SideCase sides[] = {
        {RELATIVE_ABOVE_CENTER, RELATIVE_PARENT_TOP_CENTER, CCPoint(100, 102)},
        {RELATIVE_RIGHT_OF_CENTER, RELATIVE_PARENT_RIGHT_CENTER, CCPoint(207, 50)},
        {RELATIVE_RIGHT_OF_CENTER, RELATIVE_ALIGN_NONE, CCPoint(56, 87)},
    };
    // The sibling sits at the top centre with its top edge at 97, so ABOVE_CENTER gives 97 + 5 =
    // 102 with no sibling margin. At the right centre its right edge is 197, giving 197 + 10 =
    // 207. With align 0 its right edge is 43, giving 43 + 3 + 10 = 56 and y 87.
    for (const SideCase& s : sides) {
        UILayout* l = layout(200, 100, LAYOUT_RELATIVE);
        relativeChild(l, CCSize(40, 20), s.siblingAlign, "r", "", UIMargin(3, 3, 3, 3));
        UIWidget* child = relativeChild(l, CCSize(20, 10), s.align, "", "r");
        l->doLayout();
        EXPECT_GEOM_EQ(child->getPosition(), s.position) << "align " << s.align << " by " << s.siblingAlign;
    }
}

// Three kinds of unresolvable reference: an unknown name, a two-child cycle, and a child tied to
// itself. The test checks that doLayout returns and what each child ends up with.
TEST_F(LayoutTest, RelativeLayoutEndsOnUnknownNamesAndCycles) {
    UILayout* l = layout(200, 100, LAYOUT_RELATIVE);
    UIWidget* lost =
        relativeChild(l, CCSize(20, 10), RELATIVE_BELOW_LEFT, "", "nobody", UIMargin(1, 2, 4, 6));
    UIWidget* a = sizedWidget(20, 10, CCPoint(7, 7));
    UIWidget* b = sizedWidget(20, 10, CCPoint(9, 9));
    // a names b and b names a, so neither can be placed before the other.
    for (auto [w, name, to] : {std::tuple{a, "a", "b"}, std::tuple{b, "b", "a"}}) {
        UIRelativeLayoutParameter* p = UIRelativeLayoutParameter::create();
        p->setAlign(RELATIVE_RIGHT_OF_CENTER);
        p->setRelativeName(name);
        p->setRelativeToWidgetName(to);
        w->setLayoutParameter(p);
        l->addChild(w);
    }
    UIWidget* self = relativeChild(l, CCSize(20, 10), RELATIVE_ABOVE_LEFT, "me", "me");
    self->setPosition(CCPoint(3, 3));
    l->doLayout();
    // The child tied to "nobody" still gets a position rather than being left where it was.
    EXPECT_GEOM_EQ(lost->getPosition(), CCPoint(1, -2));
    // The cycle and the self reference never get placed; the pass ends and they stay put.
    EXPECT_GEOM_EQ(a->getPosition(), CCPoint(7, 7));
    EXPECT_GEOM_EQ(b->getPosition(), CCPoint(9, 9));
    EXPECT_GEOM_EQ(self->getPosition(), CCPoint(3, 3));
}

// An absolute layout supplies no parameter. Switching the type adds a parameter of the new kind
// only to children that lack one, so owned keeps its relative parameter throughout. A child added
// later gets the current kind at once.
TEST_F(LayoutTest, LayoutTypeSuppliesMissingParametersAndKeepsExistingOnes) {
    UILayout* l = layout(100, 100, LAYOUT_ABSOLUTE);
    UIWidget* bare = UIWidget::create();
    UIWidget* owned = UIWidget::create();
    UIRelativeLayoutParameter* mine = UIRelativeLayoutParameter::create();
    owned->setLayoutParameter(mine);
    l->addChild(bare);
    l->addChild(owned);
    EXPECT_EQ(bare->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE), nullptr);
    l->setLayoutType(LAYOUT_RELATIVE);
    EXPECT_NE(bare->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE), nullptr);
    EXPECT_EQ(owned->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE), mine);
    l->setLayoutType(LAYOUT_LINEAR_HORIZONTAL);
    EXPECT_NE(bare->getLayoutParameter(LAYOUT_PARAMETER_LINEAR), nullptr);
    EXPECT_EQ(owned->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE), mine);
    UIWidget* late = UIWidget::create();
    l->addChild(late);
    EXPECT_NE(late->getLayoutParameter(LAYOUT_PARAMETER_LINEAR), nullptr);
}

// Resizing the plain layout re-runs its layout pass, moving a to 200 - 10 = 190. The root widget
// is resized without a pass, so b stays at (1, 1). The clipping node and the content size follow
// the new size.
TEST_F(LayoutTest, OnlyAPlainLayoutRelaysItsChildrenWhenResized) {
    UILayout* plain = layout(100, 100, LAYOUT_LINEAR_VERTICAL);
    UIRootWidget* root = UIRootWidget::create();
    root->setLayoutType(LAYOUT_LINEAR_VERTICAL);
    UIWidget* a = linearChild(plain, CCSize(10, 10), CCPoint(0, 0), LINEAR_GRAVITY_NONE);
    UIWidget* b = linearChild(root, CCSize(10, 10), CCPoint(0, 0), LINEAR_GRAVITY_NONE);
    b->setPosition(CCPoint(1, 1));
    plain->setSize(CCSize(100, 200));
    root->setSize(CCSize(100, 200));
    EXPECT_GEOM_EQ(a->getPosition(), CCPoint(0, 190));
    EXPECT_GEOM_EQ(b->getPosition(), CCPoint(1, 1));
    EXPECT_STREQ(root->getDescription(), "RootWidget");
    EXPECT_GEOM_EQ(root->getSize(), CCSize(100, 200));
    EXPECT_GEOM_EQ(static_cast<UIRectClippingNode*>(plain->getContainerNode())->getClippingSize(),
                   CCSize(100, 200));
    EXPECT_GEOM_EQ(plain->getContentSize(), CCSize(100, 200));
}

// The test area runs from the clipping node's lower-left corner over the full 100 x 50, edges
// included. Half a unit past either side misses.
TEST_F(LayoutTest, HitTestUsesTheLowerLeftCornerWhateverTheAnchor) {
    UILayout* l = layout(100, 50, LAYOUT_ABSOLUTE);
    l->setPosition(CCPoint(200, 100));
    l->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // The clipping node's space starts at its lower-left corner; the anchor moves that corner.
    const CCPoint corner = l->getContainerNode()->convertToWorldSpace(CCPoint());
    EXPECT_TRUE(l->hitTest(corner));
    EXPECT_TRUE(l->hitTest(corner + CCPoint(100, 50)));
    EXPECT_FALSE(l->hitTest(corner + CCPoint(100.5f, 10)));
    EXPECT_FALSE(l->hitTest(corner + CCPoint(-0.5f, 10)));
}

// The opacity set before any colour layer exists is applied when the solid layer is made. That
// layer sits at z -2 and follows size changes. Switching to a gradient replaces the solid layer,
// so the container keeps one child, and BG_COLOR_NONE removes it.
TEST_F(LayoutTest, BackgroundColourLayersFollowTheColourType) {
    UILayout* l = layout(120, 80, LAYOUT_ABSOLUTE);
    l->setBackGroundColorOpacity(77);  // stored only while there is no layer
    l->setBackGroundColor(tarra::ccColor3B{10, 20, 30});
    l->setBackGroundColorType(BG_COLOR_SOLID);
    tarra::CCLayerColor* solid = l->getColorRender();
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->getOpacity(), 77);
    EXPECT_EQ(solid->getColor().g, 20);
    EXPECT_EQ(solid->getZOrder(), -2);
    EXPECT_GEOM_EQ(solid->getContentSize(), CCSize(120, 80));
    l->setSize(CCSize(50, 40));
    EXPECT_GEOM_EQ(solid->getContentSize(), CCSize(50, 40));

    l->setBackGroundColor(tarra::ccColor3B{1, 2, 3}, tarra::ccColor3B{4, 5, 6});
    l->setBackGroundColorType(BG_COLOR_GRADIENT);
    EXPECT_EQ(l->getColorRender(), nullptr);
    ASSERT_NE(l->getGradientRender(), nullptr);
    EXPECT_EQ(l->getGradientRender()->getStartColor().b, 3);
    EXPECT_EQ(l->getGradientRender()->getEndColor().b, 6);
    EXPECT_EQ(l->getGradientRender()->getOpacity(), 77);
    EXPECT_EQ(l->getContainerNode()->getChildren()->count(), 1u);
    l->setBackGroundColorType(BG_COLOR_NONE);
    EXPECT_EQ(l->getGradientRender(), nullptr);
    EXPECT_EQ(l->getContainerNode()->getChildren()->count(), 0u);
}

// A null or empty path loads nothing. A loaded image is centred at half the layout size, (100,
// 50), at z -1, which is above the colour layer. A tint from setColor is replaced when the image
// is reloaded.
TEST_F(LayoutTest, BackgroundImageTakesTheLayoutColourWhenLoaded) {
    UILayout* l = layout(200, 100, LAYOUT_ABSOLUTE);
    l->setBackGroundImage(nullptr);
    l->setBackGroundImage("");
    EXPECT_EQ(l->getBackGroundImage(), nullptr);
    l->setBackGroundImage(kImage.c_str());
    auto* image = dynamic_cast<tarra::CCSprite*>(l->getBackGroundImage());
    ASSERT_NE(image, nullptr);
    EXPECT_GEOM_EQ(l->getBackGroundImageTextureSize(), CCSize(64, 64));
    EXPECT_GEOM_EQ(image->getPosition(), CCPoint(100, 50));
    EXPECT_EQ(image->getZOrder(), -1);

    l->setColor(tarra::ccColor3B{255, 0, 0});
    EXPECT_EQ(image->getColor().g, 0);
    // The layout's own colour stays white, so a newly loaded image is white again.
    l->setBackGroundImage(kImage.c_str());
    EXPECT_EQ(image->getColor().g, 255);

    // With scale-9 on, the image becomes a scale-9 sprite stretched to the layout's 200 x 100.
    // Removing it resets the texture size to zero.
    l->setBackGroundImageScale9Enabled(true);
    EXPECT_NE(dynamic_cast<CCScale9Sprite*>(l->getBackGroundImage()), nullptr);
    EXPECT_GEOM_EQ(l->getBackGroundImage()->getContentSize(), CCSize(200, 100));
    l->removeBackGroundImage();
    EXPECT_EQ(l->getBackGroundImage(), nullptr);
    EXPECT_GEOM_EQ(l->getBackGroundImageTextureSize(), CCSize());

    UILayout* empty = layout(10, 10, LAYOUT_ABSOLUTE);
    // Turning scale-9 on for a layout with no image still creates an empty scale-9 node.
    empty->setBackGroundImageScale9Enabled(true);
    EXPECT_NE(dynamic_cast<CCScale9Sprite*>(empty->getBackGroundImage()), nullptr);
}

// The red 300 x 300 child reaches well beyond its 100 x 100 clip parent. Pixels are sampled inside
// and outside the clip rectangle with clipping off, with clipping on, and after a resize.
TEST_F(LayoutTest, ClippingCutsChildrenAtTheLayoutRectangle) {
    UILayout* clip = layout(100, 100, LAYOUT_ABSOLUTE);
    clip->setPosition(CCPoint(100, 100));
    UILayout* red = layout(300, 300, LAYOUT_ABSOLUTE);
    red->setBackGroundColorType(BG_COLOR_SOLID);
    red->setBackGroundColor(tarra::ccColor3B{255, 0, 0});
    clip->addChild(red);
    run(clip->getContainerNode());

    scene->visit();
    EXPECT_TRUE(pixelNear(150, 150, tarra_test::colors::kRed));
    EXPECT_TRUE(pixelNear(300, 300, tarra_test::colors::kRed));

    clip->setClippingEnabled(true);
    // Colour and stencil are cleared before each visit so that no pixel or stencil value from the
    // previous frame remains.
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    scene->visit();
    EXPECT_TRUE(pixelNear(150, 150, tarra_test::colors::kRed));
    EXPECT_TRUE(pixelNear(300, 300, tarra_test::colors::kNone));

    // The stencil follows a size change.
    clip->setSize(CCSize(250, 250));
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    scene->visit();
    EXPECT_TRUE(pixelNear(300, 300, tarra_test::colors::kRed));
    EXPECT_TRUE(pixelNear(360, 360, tarra_test::colors::kNone));

    // Disabled: nothing of the layout is drawn.
    clip->setEnabled(false);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    scene->visit();
    EXPECT_TRUE(pixelNear(150, 150, tarra_test::colors::kNone));
}

// The clone keeps the layout type, clipping, colour layer and widget type. The child comes across
// without its parameter, and the layout pass still centres it at x 50, as NONE gravity would, not
// at 350.
TEST_F(LayoutTest, CloneCopiesTheLayoutKindAndRunsALayoutPass) {
    UILayout* model = layout(400, 300, LAYOUT_LINEAR_VERTICAL);
    model->setClippingEnabled(true);
    model->setBackGroundColorType(BG_COLOR_SOLID);
    model->setBackGroundColor(tarra::ccColor3B{9, 8, 7});
    linearChild(model, CCSize(100, 50), CCPoint(0.5f, 0.5f), LINEAR_GRAVITY_RIGHT);
    auto* copy = dynamic_cast<UILayout*>(model->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getLayoutType(), LAYOUT_LINEAR_VERTICAL);
    EXPECT_TRUE(copy->isClippingEnabled());
    ASSERT_NE(copy->getColorRender(), nullptr);
    EXPECT_EQ(copy->getColorRender()->getColor().r, 9);
    EXPECT_EQ(copy->getWidgetType(), WIDGET_TYPE_CONTAINER);
    ASSERT_EQ(copy->getChildren()->count(), 1u);
    // The cloned child had no parameter copied: the layout supplied a new one and placed it.
    EXPECT_GEOM_EQ(childAt(copy, 0)->getPosition(), CCPoint(50, 275));
}

// Tag, name and action-tag searches check the start widget first and then descend depth-first, so
// deep, under the earlier branch, beats later for tag 2. The relative-name search looks only at
// the start widget's direct children, so the grandchild deep is not found. A null start gives
// null.
TEST_F(LayoutTest, FinderSearchesDepthFirstAndRelativeNamesOnlyAmongChildren) {
    UILayout* root = layout(10, 10, LAYOUT_RELATIVE);
    UILayout* branch = layout(10, 10, LAYOUT_RELATIVE);
    UIWidget* deep = UIWidget::create();
    UIWidget* later = UIWidget::create();
    root->addChild(branch);
    branch->addChild(deep);
    root->addChild(later);
    root->setTag(1);
    deep->setTag(2);
    later->setTag(2);
    deep->setActionTag(40);
    later->setName("later");
    static_cast<UIRelativeLayoutParameter*>(deep->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE))
        ->setRelativeName("deep");
    static_cast<UIRelativeLayoutParameter*>(later->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE))
        ->setRelativeName("later");
    EXPECT_EQ(UIWidgetFinder::seekWidgetByTag(root, 1), root);
    EXPECT_EQ(UIWidgetFinder::seekWidgetByTag(root, 2), deep);
    EXPECT_EQ(UIWidgetFinder::seekWidgetByTag(nullptr, 2), nullptr);
    EXPECT_EQ(UIWidgetFinder::seekWidgetByName(root, "later"), later);
    EXPECT_EQ(UIWidgetFinder::seekActionWidgetByActionTag(root, 40), deep);
    EXPECT_EQ(UIWidgetFinder::seekWidgetByRelativeName(root, "later"), later);
    EXPECT_EQ(UIWidgetFinder::seekWidgetByRelativeName(root, "deep"), nullptr);
    EXPECT_EQ(UIWidgetFinder::seekWidgetByRelativeName(nullptr, "deep"), nullptr);
}

}  // namespace
}  // namespace gui_test
