#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LabelTest.h"
#include "base/CCString.h"
#include "labels/CCLabelTTF.h"
#include "renderer/CCTexture2D.h"

using namespace tarra;
using tarra_test::Rgba;

namespace {

// Font metrics depend on the installed fonts: sizes are compared between labels, never pinned.
class LabelTTFTest : public tarra_test::LabelTest {};

TEST_F(LabelTTFTest, TheContentSizeIsTheRenderedText) {
    CCLabelTTF* one = CCLabelTTF::create("1", "MarkerFelt-Thin", 40);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->getHorizontalAlignment(), kCCTextAlignmentCenter);
    EXPECT_EQ(one->getVerticalAlignment(), kCCVerticalTextAlignmentTop);
    const CCSize size = one->getContentSize();
    EXPECT_GT(size.width, 0.0f);
    EXPECT_GE(size.height, 30.0f);
    EXPECT_TRUE(size.equals(one->getTexture()->getContentSize()));

    CCLabelTTF* longer = CCLabelTTF::create("1111", "MarkerFelt-Thin", 40);
    EXPECT_GT(longer->getContentSize().width, 2 * size.width);
    EXPECT_FLOAT_EQ(longer->getContentSize().height, size.height);
    CCLabelTTF* bigger = CCLabelTTF::create("1", "MarkerFelt-Thin", 80);
    EXPECT_GT(bigger->getContentSize().height, 1.5f * size.height);

    // Given dimensions are the box, whatever the text.
    CCLabelTTF* boxed = CCLabelTTF::create("1", "MarkerFelt-Thin", 40, CCSize(200, 100),
                                           kCCTextAlignmentRight, kCCVerticalTextAlignmentBottom);
    EXPECT_TRUE(boxed->getContentSize().equals(CCSize(200, 100)));

    // In points: at content scale 2 the text renders at twice the pixels and keeps its size.
    tarra_test::ContentScale::set(2.0f);
    CCLabelTTF* sharp = CCLabelTTF::create("1111", "MarkerFelt-Thin", 40);
    EXPECT_NEAR(sharp->getContentSize().height, longer->getContentSize().height, 2.0f);
    EXPECT_NEAR(sharp->getTexture()->getContentSizeInPixels().height,
                2 * longer->getTexture()->getContentSizeInPixels().height, 4.0f);
}

TEST_F(LabelTTFTest, OnlyChangesRenderAgain) {
    CCLabelTTF* label = CCLabelTTF::create("12", "Helvetica", 20);
    CCTexture2D* texture = label->getTexture();
    label->setString("12");
    label->setFontSize(20);
    label->setDimensions(CCSizeZero);
    label->setHorizontalAlignment(kCCTextAlignmentCenter);
    EXPECT_EQ(label->getTexture(), texture);
    label->setString("123");
    EXPECT_NE(label->getTexture(), texture);
    EXPECT_STREQ(label->getString(), "123");

    // A setting changed while there is no text waits for the next text.
    CCLabelTTF* empty = CCLabelTTF::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getHorizontalAlignment(), kCCTextAlignmentLeft);
    EXPECT_TRUE(empty->getContentSize().equals(CCSizeZero));
    CCTexture2D* before = empty->getTexture();
    empty->setFontSize(40);
    EXPECT_EQ(empty->getTexture(), before);
    EXPECT_FLOAT_EQ(empty->getFontSize(), 40.0f);
    empty->setString("12");
    EXPECT_FLOAT_EQ(empty->getContentSize().height,
                    CCLabelTTF::create("12", "Helvetica", 40)->getContentSize().height);
}

TEST_F(LabelTTFTest, DescriptionAndFontDefinitions) {
    CCLabelTTF* label = CCLabelTTF::create();
    EXPECT_STREQ(label->description()->getCString(), "<CCLabelTTF | FontName = Helvetica, FontSize = 12.0>");

    label->enableShadow(CCSize(2, 2), 0.5f, 1.0f);
    label->enableStroke(ccc3(255, 0, 0), 2.0f);
    std::unique_ptr<ccFontDefinition> definition(label->getFontDefinition());
    EXPECT_FALSE(definition->m_shadow.m_shadowEnabled);
    EXPECT_FALSE(definition->m_stroke.m_strokeEnabled);
    EXPECT_EQ(definition->m_fontName, "Helvetica");
    EXPECT_EQ(definition->m_fontSize, 12);

    definition->m_fontSize = 30;
    definition->m_dimensions = CCSize(120, 60);
    definition->m_alignment = kCCTextAlignmentRight;
    CCLabelTTF* made = CCLabelTTF::createWithFontDefinition("ab", *definition);
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(made->getFontSize(), 30.0f);
    EXPECT_EQ(made->getHorizontalAlignment(), kCCTextAlignmentRight);
    EXPECT_TRUE(made->getContentSize().equals(CCSize(120, 60)));
    label->setFontDefinition(nullptr);
    EXPECT_STREQ(label->getFontName(), "Helvetica");
}

// The label draws as the sprite it is; what is checked here is that its texture holds white text
// that the sprite colour tints. (Visiting the label itself under ctest makes LeakSanitizer's
// tracer crash at exit on this machine, outside any code of ours; the same texture drawn through
// a plain sprite does not.)
TEST_F(LabelTTFTest, TheTextureHoldsTheTextInTheSpriteColour) {
    CCLabelTTF* label = CCLabelTTF::create("MMMM", "Helvetica", 48);
    CCSprite* view = CCSprite::createWithTexture(label->getTexture());
    view->setAnchorPoint(CCPointZero);
    view->setPosition(CCPoint(100, 100));
    view->setColor(ccc3(0, 0, 255));
    view->visit();

    const CCSize size = label->getContentSize();
    const int w = int(size.width);
    const int h = int(size.height);
    std::vector<unsigned char> pixels(size_t(w) * h * 4);
    glReadPixels(100, 100, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int blue = 0;
    int other = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        if (pixels[i + 2] > 200 && pixels[i] < 30 && pixels[i + 1] < 30) ++blue;
        if (pixels[i] > 30 || pixels[i + 1] > 30) ++other;
    }
    EXPECT_GT(blue, 20);
    EXPECT_EQ(other, 0);
    EXPECT_TRUE(pixelNear(100 + int(size.width) + 10, 110, Rgba{0, 0, 0, 0}));
}

}  // namespace
