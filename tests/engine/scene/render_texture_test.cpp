/*
 * Exercises the render texture. It covers drawing into its framebuffer between begin and end, the
 * GL state end must hand back, reading the result as images and drawing it back through its
 * sprite. It also covers automatic drawing of children, content scaling, accessors and failed
 * creation. The fixture supplies a 16 x 16 green square at the origin, a pixel reader for images
 * and a viewport query. TemporaryCacheHome points XDG_CACHE_HOME at a scratch folder for the save
 * check and puts the variable back when it goes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DirectorGLTest.h"
#include "platform/CCFileUtils.h"
#include "platform/CCImage.h"
#include "scene/CCDrawNode.h"
#include "scene/CCRenderTexture.h"
#include "sprites/CCSprite.h"

using namespace tarra;
using tarra_test::Rgba;
using namespace tarra_test::colors;

namespace {

// While it lives, the caches directory (where saveToFile names its file) is a fresh temporary
// folder rather than one in the user's home; the folder goes with it.
class TemporaryCacheHome {
public:
    TemporaryCacheHome() {
        std::string pattern = testing::TempDir() + "tarra_cache_XXXXXX";
        // mkdtemp fills in the XXXXXX in place. If it fails, m_dir stays empty, which the save
        // check asserts against.
        if (mkdtemp(&pattern[0])) m_dir = pattern;
        if (const char* old = getenv("XDG_CACHE_HOME")) m_old = old;
        setenv("XDG_CACHE_HOME", m_dir.c_str(), 1);
    }
    ~TemporaryCacheHome() {
        // An old value that was empty is treated as absent and unset.
        if (m_old.empty()) {
            unsetenv("XDG_CACHE_HOME");
        } else {
            setenv("XDG_CACHE_HOME", m_old.c_str(), 1);
        }
        // The error_code overload reports failure instead of throwing from a destructor.
        std::error_code ignored;
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ignored);
    }
    // The class is not copyable, so just one object restores the variable and removes the folder.
    TemporaryCacheHome(const TemporaryCacheHome&) = delete;
    TemporaryCacheHome& operator=(const TemporaryCacheHome&) = delete;

    const std::string& path() const { return m_dir; }

private:
    std::string m_dir;
    std::string m_old;
};

class RenderTextureTest : public tarra_test::DirectorGLTest {
protected:
    // A green 16 x 16 square at the origin.
    static CCDrawNode* greenSquare() {
        CCDrawNode* node = CCDrawNode::create();
        const CCPoint pts[4] = {{0, 0}, {0, 16}, {16, 16}, {16, 0}};
        // The square is filled green, with a zero-width, transparent border.
        node->drawPolygon(pts, 4, ccColor4F{0, 1, 0, 1}, 0, ccColor4F{0, 0, 0, 0});
        return node;
    }
    static Rgba imagePixel(CCImage* image, int x, int row) {
        // Pixels are 4 bytes each in rows of the image's width. Row 0 is the first row of the
        // data, which newImage's flip argument decides.
        const unsigned char* p = image->getData() + (size_t(row) * image->getWidth() + size_t(x)) * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    }
    static std::array<GLint, 4> viewport() {
        std::array<GLint, 4> v{};
        glGetIntegerv(GL_VIEWPORT, v.data());
        return v;
    }
};

TEST_F(RenderTextureTest, BeginClearEndRestoresTheWindowState) {
    CCRenderTexture* rt = CCRenderTexture::create(64, 32);
    ASSERT_NE(nullptr, rt);
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    // The window's clear colour, viewport and framebuffer binding are noted before begin, and end
    // must hand all three back.
    const std::array<GLint, 4> windowViewport = viewport();

    rt->beginWithClear(1, 0, 0, 1);
    GLint fbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    EXPECT_NE(0, fbo);
    // Inside begin/end, the viewport covers exactly the 64 x 32 texture.
    EXPECT_EQ((std::array<GLint, 4>{0, 0, 64, 32}), viewport());
    greenSquare()->visit();
    rt->end();

    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    EXPECT_EQ(0, fbo);
    EXPECT_EQ(windowViewport, viewport());
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ((std::array<GLfloat, 4>{0.25f, 0.5f, 0.75f, 1.0f}),
              (std::array<GLfloat, 4>{clear[0], clear[1], clear[2], clear[3]}));
    // Nothing reached the window.
    EXPECT_TRUE(pixelNear(5, 5, kNone));

    // Read back: with flip the top row comes first, without it the bottom row.
    CCImage* flipped = rt->newImage(true);
    ASSERT_NE(nullptr, flipped);
    EXPECT_EQ(64, flipped->getWidth());
    EXPECT_EQ(32, flipped->getHeight());
    // The square covers rows 0..15 counted from the bottom. Flipped, bottom row 5 is image row 31
    // - 5 = 26.
    EXPECT_EQ(kGreen, imagePixel(flipped, 5, 31 - 5));
    EXPECT_EQ(kRed, imagePixel(flipped, 5, 5));
    // x = 40 is right of the 16-wide square, so it shows the red clear.
    EXPECT_EQ(kRed, imagePixel(flipped, 40, 31 - 5));
    flipped->release();

    CCImage* raw = rt->newImage(false);
    ASSERT_NE(nullptr, raw);
    EXPECT_EQ(kGreen, imagePixel(raw, 5, 5));
    EXPECT_EQ(kRed, imagePixel(raw, 5, 31 - 5));
    raw->release();

    // Drawn back through its sprite, upright, centred on the node's position.
    rt->setPosition(CCPoint(300, 300));
    rt->visit();
    // Centred on (300, 300), the 64 x 32 node spans 268..332 by 284..316, with the square at its
    // bottom-left as in the texture.
    EXPECT_TRUE(pixelNear(300 - 32 + 5, 300 - 16 + 5, kGreen));
    EXPECT_TRUE(pixelNear(300 - 32 + 5, 300 + 16 - 5, kRed));
    EXPECT_TRUE(pixelNear(300 + 32 - 5, 300 - 16 + 5, kRed));
    // 340 lies past the sprite's right edge at 332.
    EXPECT_TRUE(pixelNear(300 + 40, 300, kNone));
}

TEST_F(RenderTextureTest, ClearReplacesTheContents) {
    CCRenderTexture* rt = CCRenderTexture::create(8, 8);
    rt->clear(1, 0, 0, 1);
    rt->clear(0, 0, 1, 0.5f);
    // glClear writes without blending, so the second clear replaces the red entirely. Alpha 0.5
    // reads as 127 or 128.
    CCImage* image = rt->newImage();
    ASSERT_NE(nullptr, image);
    const Rgba p = imagePixel(image, 3, 3);
    EXPECT_EQ(0, p.r);
    EXPECT_EQ(255, p.b);
    EXPECT_NEAR(128, p.a, 1);
    image->release();
}

TEST_F(RenderTextureTest, AutoDrawRendersChildrenIntoTheTextureOnly) {
    CCRenderTexture* rt = CCRenderTexture::create(64, 64);
    rt->addChild(greenSquare());
    rt->setPosition(CCPoint(600, 300));

    // Auto draw off: the child is never drawn, neither on screen nor into the texture.
    rt->visit();
    EXPECT_TRUE(pixelNear(5, 5, kNone));
    EXPECT_TRUE(pixelNear(600 - 32 + 5, 300 - 32 + 5, kNone));

    rt->setAutoDraw(true);
    // With auto draw on, each visit clears the texture with these flags and this colour, then
    // renders the children into it.
    rt->setClearFlags(GL_COLOR_BUFFER_BIT);
    rt->setClearColor(ccColor4F{1, 0, 0, 1});
    rt->visit();
    // The sprite shows last frame's texture: still empty. The window's origin saw nothing.
    EXPECT_TRUE(pixelNear(5, 5, kNone));
    // The second visit shows the texture filled by the first: green at the bottom-left and the red
    // clear elsewhere.
    rt->visit();
    EXPECT_TRUE(pixelNear(600 - 32 + 5, 300 - 32 + 5, kGreen));
    EXPECT_TRUE(pixelNear(600 + 32 - 5, 300 + 32 - 5, kRed));
    EXPECT_TRUE(pixelNear(5, 5, kNone));
}

TEST_F(RenderTextureTest, SizesFollowTheContentScaleFactor) {
    CCDirector* director = CCDirector::sharedDirector();
    director->setContentScaleFactor(2.0f);
    CCRenderTexture* rt = CCRenderTexture::create(100, 50);
    // The factor is reset before the ASSERT, so a failure cannot leave factor 2 for later tests.
    director->setContentScaleFactor(1.0f);
    ASSERT_NE(nullptr, rt);
    CCTexture2D* texture = rt->getSprite()->getTexture();
    // 100 x 50 points at factor 2 makes 200 x 100 pixels.
    EXPECT_EQ(200u, texture->getPixelsWide());
    EXPECT_EQ(100u, texture->getPixelsHigh());
    EXPECT_TRUE((texture->getContentSizeInPixels()).equals(CCSize(200, 100)));
    EXPECT_EQ(-1.0f, rt->getSprite()->getScaleY());
    const ccBlendFunc blend = rt->getSprite()->getBlendFunc();
    // ONE with ONE_MINUS_SRC_ALPHA is the blend for premultiplied alpha.
    EXPECT_EQ(GLenum(GL_ONE), blend.src);
    EXPECT_EQ(GLenum(GL_ONE_MINUS_SRC_ALPHA), blend.dst);
}

TEST_F(RenderTextureTest, AccessorsAndFailures) {
    CCRenderTexture* rt =
        CCRenderTexture::create(4, 4, kCCTexture2DPixelFormat_RGBA8888, GL_DEPTH24_STENCIL8);
    ASSERT_NE(nullptr, rt);
    rt->setClearStencil(2.9f);
    // The stencil value is kept as an integer, so 2.9 becomes 2.
    EXPECT_EQ(2, rt->getClearStencil());
    // Saving writes nothing on this platform and says so.
    {
        // Scoped so that the variable and the folder are restored before the creation checks
        // below.
        TemporaryCacheHome cache;
        ASSERT_FALSE(cache.path().empty());
        EXPECT_FALSE(rt->saveToFile("rt.png", kCCImageFormatPNG));
        EXPECT_FALSE(std::filesystem::exists(CCFileUtils::sharedFileUtils()->getWritablePath() + "rt.png"));
    }

    // A texture the GL cannot hold, or no pixels at all, is a failed creation, not a broken node.
    EXPECT_EQ(nullptr, CCRenderTexture::create(0, 10));
    EXPECT_EQ(nullptr, CCRenderTexture::create(-4, 10));
    EXPECT_EQ(nullptr, CCRenderTexture::create(1 << 20, 4));
}

}  // namespace
