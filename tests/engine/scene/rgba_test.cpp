// Colour and opacity cascade through coloured nodes and layers.
#include "Recording.h"
#include "scene/CCLayerRGBA.h"
#include "scene/CCNodeRGBA.h"

using namespace tarra;

namespace {

class ColourCascade : public scene_test::SceneTest {};

TEST_F(ColourCascade, DisplayedOpacityIsTheTruncatedProduct) {
    struct Case {
        GLubyte parent;
        GLubyte child;
        GLubyte displayed;
    };
    // Each row is parent x child / 255, truncated: 128 x 200 / 255 = 100.4 gives 100, and 254 x 1
    // / 255 = 0.996 gives 0.
    const Case cases[] = {{128, 200, 100}, {254, 1, 0}, {255, 255, 255}, {0, 255, 0}, {255, 17, 17}};
    for (const Case& tc : cases) {
        SCOPED_TRACE(testing::Message() << int(tc.parent) << " x " << int(tc.child));
        CCNodeRGBA* parent = CCNodeRGBA::create();
        CCNodeRGBA* child = CCNodeRGBA::create();
        parent->addChild(child);
        // Cascade is on before the parent's value is set, so the parent's setter pushes the
        // product to the child.
        parent->setCascadeOpacityEnabled(true);
        child->setOpacity(tc.child);
        parent->setOpacity(tc.parent);
        EXPECT_EQ(child->getDisplayedOpacity(), tc.displayed);
        // The child's own opacity is kept, and only its displayed value changes.
        EXPECT_EQ(child->getOpacity(), tc.child);
    }
}

TEST_F(ColourCascade, ColourComponentsMultiplySeparately) {
    CCNodeRGBA* parent = CCNodeRGBA::create();
    CCNodeRGBA* child = CCNodeRGBA::create();
    parent->addChild(child);
    parent->setCascadeColorEnabled(true);
    child->setColor(ccc3(255, 128, 0));
    parent->setColor(ccc3(128, 255, 255));
    const ccColor3B& shown = child->getDisplayedColor();
    // Red is 255 x 128 / 255 = 128, green is 128 x 255 / 255 = 128, and blue stays 0.
    EXPECT_EQ(shown.r, 128);
    EXPECT_EQ(shown.g, 128);
    EXPECT_EQ(shown.b, 0);
    EXPECT_TRUE(ccc3BEqual(child->getColor(), ccc3(255, 128, 0)));
}

TEST_F(ColourCascade, SetOnAChildInheritsOnlyFromACascadingParent) {
    CCNodeRGBA* parent = CCNodeRGBA::create();
    CCNodeRGBA* child = CCNodeRGBA::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setCascadeOpacityEnabled(true);

    child->setOpacity(200);
    EXPECT_EQ(child->getDisplayedOpacity(), 200) << "parent does not cascade: 255 is used";

    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 200) << "switching cascading on recomputes nothing";
    child->setOpacity(200);
    // Now the child's setter reads the parent's 128: 200 x 128 / 255 = 100.4, truncated to 100.
    EXPECT_EQ(child->getDisplayedOpacity(), 100);
}

TEST_F(ColourCascade, ParentWithoutCascadeLeavesChildrenAlone) {
    CCNodeRGBA* parent = CCNodeRGBA::create();
    CCNodeRGBA* child = CCNodeRGBA::create();
    parent->addChild(child);
    parent->setOpacity(10);
    EXPECT_EQ(parent->getDisplayedOpacity(), 10);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
}

TEST_F(ColourCascade, PlainNodeStopsTheCascadeAndLayersTakePart) {
    CCLayerRGBA* top = CCLayerRGBA::create();
    CCNode* plain = CCNode::create();
    CCNodeRGBA* underPlain = CCNodeRGBA::create();
    CCNodeRGBA* direct = CCNodeRGBA::create();
    CCNodeRGBA* grandchild = CCNodeRGBA::create();
    top->addChild(plain);
    plain->addChild(underPlain);
    top->addChild(direct);
    direct->addChild(grandchild);
    top->setCascadeOpacityEnabled(true);
    direct->setCascadeOpacityEnabled(true);
    direct->setOpacity(102);

    top->setOpacity(102);
    // The plain node passes nothing on, so a coloured node under it keeps 255.
    EXPECT_EQ(underPlain->getDisplayedOpacity(), 255);
    EXPECT_EQ(direct->getDisplayedOpacity(), 40) << "102 x 102 / 255 = 40.8, truncated";
    // direct cascades its 40 to the grandchild, whose own 255 leaves it at 40.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 40);
}

TEST_F(ColourCascade, ChildAddedLaterKeepsItsValuesUntilTheNextChange) {
    CCNodeRGBA* parent = CCNodeRGBA::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(51);
    CCNodeRGBA* child = CCNodeRGBA::create();
    parent->addChild(child);
    // Adding a child pushes nothing, so it keeps 255 until the parent updates.
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    // The parent's displayed value becomes 51 x 255 / 255 = 51 and passes down: 255 x 51 / 255 =
    // 51.
    parent->updateDisplayedOpacity(255);
    EXPECT_EQ(child->getDisplayedOpacity(), 51);
}

TEST_F(ColourCascade, InitRestoresDefaultsAndOpacityModifyRgbIsOff) {
    CCLayerRGBA* layer = CCLayerRGBA::create();
    layer->setOpacityModifyRGB(true);
    // The setter leaves the flag off.
    EXPECT_FALSE(layer->isOpacityModifyRGB());
    layer->setCascadeColorEnabled(true);
    layer->setColor(ccc3(1, 2, 3));
    // Calling init again on a live layer puts the cascade flag, displayed colour and opacity back
    // to their defaults.
    ASSERT_TRUE(layer->init());
    EXPECT_FALSE(layer->isCascadeColorEnabled());
    EXPECT_TRUE(ccc3BEqual(layer->getDisplayedColor(), ccWHITE));
    EXPECT_EQ(layer->getOpacity(), 255);

    CCRGBAProtocol* asProtocol = CCNodeRGBA::create();
    asProtocol->setOpacity(9);
    // The same calls work through the protocol pointer, and with no parent the displayed value
    // equals the set 9.
    EXPECT_EQ(asProtocol->getDisplayedOpacity(), 9);
}

}  // namespace
