/*
 * Tests CCLabelAtlas, which draws each character of its text as one quad cut from a grid of equal
 * cells in an image. A character's cell is its distance from a start character, counted across
 * each row and then down. Labels are made either from an image, cell size and start character, as
 * digits() does, or from a plist configuration. The checks read drawn pixels, the texture and
 * vertex coordinates of the atlas quads, quad counts after the text changes, the displayed colour
 * under opacity, and the log line written for each map that cannot be used.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../sprites/SpriteTest.h"
#include "labels/CCLabelAtlas.h"
#include "renderer/CCTextureAtlas.h"

using namespace tarra;
using tarra_test::Rgba;
using tarra_test::spriteFixture;

namespace {

// digits.png: 8x8 cells for "./0123456789" from '.', four per row, three rows (32x24 pixels).
// A cell is (code, 0, 255) with a white top row, so each character shows which cell it took.
class LabelAtlasTest : public tarra_test::SpriteTest {
protected:
    // Cells are 8 by 8 and start at '.', so '.' is cell 0, '/' is cell 1 and '0' is cell 2.
    CCLabelAtlas* digits(const char* text) {
        return CCLabelAtlas::create(text, spriteFixture("digits.png").c_str(), 8, 8, '.');
    }
};

TEST_F(LabelAtlasTest, DigitsAreDrawnFromTheirCells) {
    CCLabelAtlas* label = CCLabelAtlas::create("0123/9", "digits.plist");
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(CCPointZero);
    label->setPosition(CCPoint(100, 300));
    label->setScale(4);
    // Nearest sampling keeps each one-texel marker row free of the cell above it.
    label->getTexture()->setAliasTexParameters();
    label->visit();

    const char* text = "0123/9";
    for (int i = 0; text[i]; ++i) {
        SCOPED_TRACE(text[i]);
        // At scale 4 each character is 32 pixels wide and x 116 falls inside the first one. y 312
        // lies 3 texels above the cell's bottom, where the red channel holds the character code. y
        // 330 lands in the top texel row, which is white.
        EXPECT_TRUE(pixelNear(116 + 32 * i, 312, Rgba{uint8_t(text[i]), 0, 255, 255}));
        EXPECT_TRUE(pixelNear(116 + 32 * i, 330, Rgba{255, 255, 255, 255}));
    }
    // Just right of the sixth character nothing is drawn.
    EXPECT_TRUE(pixelNear(100 + 32 * 6 + 4, 312, Rgba{0, 0, 0, 0}));
}

TEST_F(LabelAtlasTest, TheColourTintsEveryCharacter) {
    CCLabelAtlas* label = digits("00");
    label->setAnchorPoint(CCPointZero);
    label->setScale(4);
    label->setColor(ccc3(255, 0, 0));
    label->visit();
    // The red tint keeps only the red channel: for '0' that is its code, 48, and the white top row
    // becomes pure red at x 48 in the second character.
    EXPECT_TRUE(pixelNear(16, 12, Rgba{48, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(48, 30, Rgba{255, 0, 0, 255}));
}

TEST_F(LabelAtlasTest, CellsAreCountedAcrossThenDown) {
    CCLabelAtlas* label = digits("0/ ");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getItemsPerRow(), 4u);
    EXPECT_EQ(label->getItemsPerColumn(), 3u);
    const ccV3F_C4B_T2F_Quad* quads = label->getTextureAtlas()->getQuads();
    // '0' is cell 2 of the first row.
    EXPECT_FLOAT_EQ(quads[0].tl.texCoords.u, 16 / 32.f);
    EXPECT_FLOAT_EQ(quads[0].tl.texCoords.v, 0.f);
    EXPECT_FLOAT_EQ(quads[0].br.texCoords.u, 24 / 32.f);
    EXPECT_FLOAT_EQ(quads[0].br.texCoords.v, 8 / 24.f);
    // '/' is cell 1.
    EXPECT_FLOAT_EQ(quads[1].tl.texCoords.u, 8 / 32.f);
    // ' ' lies below '.', so it wraps round to cell 242: column 2, row 60.
    EXPECT_FLOAT_EQ(quads[2].tl.texCoords.u, 16 / 32.f);
    EXPECT_FLOAT_EQ(quads[2].tl.texCoords.v, 60 * 8 / 24.f);
    // The third quad starts at x 16, after two 8-wide characters, and is one cell high.
    EXPECT_FLOAT_EQ(quads[2].bl.vertices.x, 16.f);
    EXPECT_FLOAT_EQ(quads[2].tr.vertices.y, 8.f);
}

TEST_F(LabelAtlasTest, AShorterTextDrawsOnlyItsOwnQuads) {
    CCLabelAtlas* label = digits("01234");
    // Five 8-wide characters give a 40 by 8 content size.
    EXPECT_TRUE(label->getContentSize().equals(CCSize(40, 8)));
    label->setString("7");
    EXPECT_STREQ(label->getString(), "7");
    EXPECT_EQ(label->getQuadsToDraw(), 1u);
    // The atlas keeps all five quads for reuse; only the count drawn drops to one.
    EXPECT_EQ(label->getTextureAtlas()->getTotalQuads(), 5u);
    EXPECT_TRUE(label->getContentSize().equals(CCSize(8, 8)));
    label->setString("0123456789");
    // A longer text grows the atlas to ten quads.
    EXPECT_EQ(label->getTextureAtlas()->getTotalQuads(), 10u);
}

TEST_F(LabelAtlasTest, OpacityPremultipliesTheShownColourOnly) {
    CCLabelAtlas* label = digits("1");
    ASSERT_TRUE(label->isOpacityModifyRGB());  // PNG textures are premultiplied
    label->setOpacity(128);
    // The stored colour stays white; only the displayed colour is scaled by 128/255, so 255
    // becomes 128.
    EXPECT_EQ(label->getColor().r, 255);
    EXPECT_EQ(label->getDisplayedColor().r, 128);
    EXPECT_EQ(label->getDisplayedColor().b, 128);
}

TEST_F(LabelAtlasTest, UnusableMapsFailWithALogLine) {
    struct Case {
        const char* what;
        // std::function lets lambdas of different types share one case table.
        std::function<CCLabelAtlas*()> make;
        const char* reason;
    };
    const Case cases[] = {
        {"missing image", [] { return CCLabelAtlas::create("1", "nowhere.png", 8, 8, '.'); }, "nowhere.png"},
        {"zero item width",
         [] { return CCLabelAtlas::create("1", spriteFixture("digits.png").c_str(), 0, 8, 46); }, "no area"},
        {"cell wider than the image",
         [] { return CCLabelAtlas::create("1", spriteFixture("digits.png").c_str(), 64, 8, 46); },
         "smaller than one"},
        {"configuration with a zero size", [] { return CCLabelAtlas::create("1", "bad_charmap.plist"); },
         "bad_charmap.plist"},
        {"missing configuration", [] { return CCLabelAtlas::create("1", "no_such_map.plist"); },
         "no_such_map.plist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCLabelAtlas* label = nullptr;
        const std::string log = tarra_test::capturedLog([&] { label = c.make(); });
        EXPECT_EQ(label, nullptr);
        // Each reason is a fragment of the log line, either the failing file name or a phrase.
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
    }
}

}  // namespace
