/*
 * Tests the 2D texture class. It covers the static pixel conversions and format tables, GL unpack
 * alignment, and set-up from raw data, images and text, including the size limits. It also checks
 * how each pixel format samples when drawn. SetUp sets replace blending (ONE, ZERO), so drawing
 * through the texture's own program leaves exactly what GL sampled in the framebuffer, which
 * pixelNear then compares. Tests that change the class-wide default alpha format use
 * DefaultFormatScope so later tests see the old default.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "../platform/ImageEncoders.h"
#include "RendererTest.h"
#include "director/CCConfiguration.h"
#include "director/CCDirector.h"
#include "platform/CCImage.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCShaderCache.h"
#include "renderer/CCTexture2D.h"

using namespace tarra;
using tarra_test::Bytes;
using tarra_test::RendererTest;
using tarra_test::Rgba;

namespace {

// Wraps 8-bit-per-component raw pixels in a new image that the caller releases; callers pass width
// * height * 4 bytes, and the byte count given is the vector's size.
CCImage* rawImage(int width, int height, const Bytes& rgba, bool premultiplied = false) {
    CCImage* image = new CCImage();
    EXPECT_TRUE(image->initWithRawData(rgba.data(), int(rgba.size()), width, height, 8, premultiplied));
    return image;
}

// Restores the class-wide default alpha format when a test changes it.
struct DefaultFormatScope {
    // Member initialisers run before the constructor body, so the old default is saved before it
    // is replaced.
    CCTexture2DPixelFormat saved = CCTexture2D::defaultAlphaPixelFormat();
    explicit DefaultFormatScope(CCTexture2DPixelFormat f) { CCTexture2D::setDefaultAlphaPixelFormat(f); }
    ~DefaultFormatScope() { CCTexture2D::setDefaultAlphaPixelFormat(saved); }
};

uint16_t first16(const unsigned char* p) {
    uint16_t v;
    // memcpy avoids an unaligned read and yields the value in host byte order, as GL reads 16-bit
    // pixels.
    std::memcpy(&v, p, 2);
    return v;
}

}  // namespace

class TextureTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        tarra::ccGLBlendFunc(GL_ONE, GL_ZERO);
    }
};

TEST_F(TextureTest, ConversionsPackPixelsAsSpecified) {
    const unsigned char a[4] = {0xFF, 0x80, 0x10, 0x7F};
    const unsigned char b[4] = {0xFF, 0x80, 0x10, 0x80};
    // The result is allocated with new[] and freed with delete[]; the third argument says the
    // source has alpha. 4444 keeps the top four bits of each channel: FF, 80, 10, 7F give F, 8, 1,
    // 7, so 0xF817.
    unsigned char* out = CCTexture2D::convertPixels(a, 1, true, kCCTexture2DPixelFormat_RGBA4444);
    EXPECT_EQ(first16(out), 0xF817);
    delete[] out;
    out = CCTexture2D::convertPixels(b, 1, true, kCCTexture2DPixelFormat_RGB5A1);
    // Source b has alpha 0x80, so the one-bit alpha is set: R 31, G 16, B 2, A 1 pack to 0xFC05.
    // With a's 0x7F that bit would be clear.
    EXPECT_EQ(first16(out), 0xFC05);
    delete[] out;
    out = CCTexture2D::convertPixels(a, 1, true, kCCTexture2DPixelFormat_RGB565);
    // 565 keeps 5, 6 and 5 bits: R 31, G 0x80 >> 2 = 32, B 2 give 0xFC02, and the RGB source below
    // gives the same value.
    EXPECT_EQ(first16(out), 0xFC02);
    delete[] out;
    const unsigned char rgb[3] = {0xFF, 0x80, 0x10};
    out = CCTexture2D::convertPixels(rgb, 1, false, kCCTexture2DPixelFormat_RGB565);
    EXPECT_EQ(first16(out), 0xFC02);
    delete[] out;
    out = CCTexture2D::convertPixels(a, 1, true, kCCTexture2DPixelFormat_A8);
    // A8 keeps only the alpha byte.
    EXPECT_EQ(out[0], 0x7F);
    delete[] out;
    out = CCTexture2D::convertPixels(a, 1, true, kCCTexture2DPixelFormat_RGB888);
    EXPECT_EQ(Bytes(out, out + 3), (Bytes{0xFF, 0x80, 0x10}));
    delete[] out;
    for (CCTexture2DPixelFormat unconverted :
         {kCCTexture2DPixelFormat_RGBA8888, kCCTexture2DPixelFormat_I8, kCCTexture2DPixelFormat_AI88,
          kCCTexture2DPixelFormat_PVRTC4}) {
        // For these formats the helper returns null rather than a buffer.
        EXPECT_EQ(CCTexture2D::convertPixels(a, 1, true, unconverted), nullptr);
    }
    // An RGB source asked for RGB888 also gets null.
    EXPECT_EQ(CCTexture2D::convertPixels(rgb, 1, false, kCCTexture2DPixelFormat_RGB888), nullptr);
}

TEST_F(TextureTest, FormatNamesAndBitsPerPixel) {
    struct Case {
        int format;
        int bits;
        const char* name;
    };
    const Case cases[] = {{0, 32, "RGBA8888"}, {1, 32, "RGB888"}, {2, 16, "RGB565"},   {3, 8, "A8"},
                          {4, 8, "I8"},        {5, 16, "AI88"},   {6, 16, "RGBA4444"}, {7, 16, "RGB5A1"},
                          {8, 4, "PVRTC4"},    {9, 2, "PVRTC2"},  {12, -1, nullptr}};
    for (const Case& c : cases) {
        auto f = static_cast<CCTexture2DPixelFormat>(c.format);
        EXPECT_EQ(CCTexture2D::bitsPerPixelForFormat(f), c.bits) << c.format;
        const char* name = CCTexture2D::stringForFormat(f);
        if (c.name) {
            EXPECT_STREQ(name, c.name);
        } else {
            EXPECT_EQ(name, nullptr);
        }
    }
}

TEST_F(TextureTest, UnpackAlignmentFollowsTheRowLength) {
    struct Case {
        CCTexture2DPixelFormat format;
        unsigned width;
        GLint alignment;
    };
    // The alignment is the largest of 8, 4, 2 and 1 that divides the row's byte length. RGBA8888
    // at width 2 is 8 bytes, so 8; at width 3 it is 12, so 4. RGB888 at width 3 is 9, so 1; RGB565
    // at width 3 is 6, so 2; AI88 at width 2 is 4, so 4.
    const Case cases[] = {
        {kCCTexture2DPixelFormat_RGBA8888, 2, 8}, {kCCTexture2DPixelFormat_RGBA8888, 3, 4},
        {kCCTexture2DPixelFormat_RGB888, 3, 1},   {kCCTexture2DPixelFormat_RGB565, 3, 2},
        {kCCTexture2DPixelFormat_A8, 5, 1},       {kCCTexture2DPixelFormat_AI88, 2, 4},
    };
    // 64 bytes covers the largest case, 3 pixels * 4 bytes * 2 rows = 24.
    const Bytes pixels(64, 0x55);
    for (const Case& c : cases) {
        CCTexture2D* t = new CCTexture2D();
        ASSERT_TRUE(t->initWithData(pixels.data(), c.format, c.width, 2, CCSize(float(c.width), 2)));
        EXPECT_EQ(glInteger(GL_UNPACK_ALIGNMENT), c.alignment)
            << CCTexture2D::stringForFormat(c.format) << " x" << c.width;
        // No GL error means the upload accepted the alignment it was given.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        t->release();
    }
}

TEST_F(TextureTest, InitWithDataRecordsSizesAndTheTextureProgram) {
    const Bytes pixels(128 * 4 * 4, 0);
    CCTexture2D* t = new CCTexture2D();
    ASSERT_TRUE(t->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, 128, 4, CCSize(100, 3)));
    // maxS is the content width over the texture width, 100 / 128 = 0.78125, and maxT is 3 / 4.
    EXPECT_FLOAT_EQ(t->getMaxS(), 0.78125f);
    EXPECT_FLOAT_EQ(t->getMaxT(), 0.75f);
    EXPECT_NE(t->getName(), 0u);
    EXPECT_FALSE(t->hasPremultipliedAlpha());
    EXPECT_FALSE(t->hasMipmaps());
    EXPECT_EQ(t->getShaderProgram(),
              CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture));
    EXPECT_EQ(t->getContentSizeInPixels().width, 100);
    // The size in points is the pixel size divided by the director's content scale factor.
    EXPECT_EQ(t->getContentSize().width, 100 / CCDirector::sharedDirector()->getContentScaleFactor());
    const std::string text = t->description();
    // Dimensions are the texture's own 128 x 4, and the coordinates are maxS and maxT to two
    // decimals.
    EXPECT_EQ(text, "<CCTexture2D | Name = " + std::to_string(t->getName()) +
                        " | Dimensions = 128 x 4 | Coordinates = (0.78, 0.75)>");
    t->generateMipmap();
    EXPECT_TRUE(t->hasMipmaps());
    t->setAliasTexParameters();
    // setAliasTexParameters leaves the texture bound, so the parameter query below reads its
    // filter.
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), GLint(t->getName()));
    GLint minFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    // Nearest filtering, and since mipmaps now exist the minifying filter is the nearest-mipmap
    // variant.
    EXPECT_EQ(minFilter, GL_NEAREST_MIPMAP_NEAREST);
    t->release();
}

TEST_F(TextureTest, ImagesAtTheMaximumSizeLoadAndLargerOnesAreRefused) {
    const int maxSize = CCConfiguration::sharedConfiguration()->getMaxTextureSize();
    ASSERT_GT(maxSize, 0);
    // A single row exactly at the maximum width must load; one pixel more in either dimension, or
    // a null image, must be refused.
    CCImage* fits = rawImage(maxSize, 1, Bytes(size_t(maxSize) * 4, 0xFF));
    CCImage* tooWide = rawImage(maxSize + 1, 1, Bytes(size_t(maxSize + 1) * 4, 0xFF));
    CCImage* tooHigh = rawImage(1, maxSize + 1, Bytes(size_t(maxSize + 1) * 4, 0xFF));
    CCTexture2D* t = new CCTexture2D();
    EXPECT_TRUE(t->initWithImage(fits));
    t->release();
    for (CCImage* image : {tooWide, tooHigh, static_cast<CCImage*>(nullptr)}) {
        t = new CCTexture2D();
        testing::internal::CaptureStdout();
        EXPECT_FALSE(t->initWithImage(image));
        testing::internal::GetCapturedStdout();
        // The name stays 0, so no GL texture was created for a refused image.
        EXPECT_EQ(t->getName(), 0u);
        t->release();
    }
    fits->release();
    tooWide->release();
    tooHigh->release();
}

// Every upload format, drawn through the texture's own program with blending off: the framebuffer
// shows what GL sampled.
TEST_F(TextureTest, EveryPixelFormatUploadsAndSamplesAsExpected) {
    const Bytes source = {0xFF, 0x80, 0x10, 0x7F};
    struct Case {
        CCTexture2DPixelFormat format;
        Rgba expected;
    };
    // Expected samples: 565 green 32 of 63 expands to about 0x82. 4444 nibbles 8, 1, 7 expand to
    // 0x88, 0x11, 0x77. For 5A1, alpha 0x7F has its top bit clear, giving alpha 0, and green 16 of
    // 31 expands to about 0x84. A8 samples with black colour.
    const Case cases[] = {
        {kCCTexture2DPixelFormat_RGBA8888, {0xFF, 0x80, 0x10, 0x7F}},
        {kCCTexture2DPixelFormat_RGB888, {0xFF, 0x80, 0x10, 0xFF}},
        {kCCTexture2DPixelFormat_RGB565, {0xFF, 0x82, 0x10, 0xFF}},
        {kCCTexture2DPixelFormat_A8, {0, 0, 0, 0x7F}},
        {kCCTexture2DPixelFormat_RGBA4444, {0xFF, 0x88, 0x11, 0x77}},
        {kCCTexture2DPixelFormat_RGB5A1, {0xFF, 0x84, 0x10, 0x00}},
    };
    // Each rectangle is 20 wide and x steps by 30, so draws never overlap.
    int x = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(CCTexture2D::stringForFormat(c.format));
        // initWithImage converts to the default alpha format, so every case uploads the same
        // source in a different format.
        DefaultFormatScope scope(c.format);
        CCImage* image = rawImage(1, 1, source);
        CCTexture2D* t = new CCTexture2D();
        ASSERT_TRUE(t->initWithImage(image));
        EXPECT_EQ(t->getPixelFormat(), c.format);
        t->drawInRect(CCRect(float(x), 10, 20, 20));
        // A tolerance of 3 absorbs rounding when narrow channels are expanded back to 8 bits.
        EXPECT_TRUE(pixelNear(x + 10, 20, c.expected, 3));
        t->release();
        image->release();
        x += 30;
    }
    // Luminance formats come only from raw data.
    const unsigned char i8[1] = {0x40};
    const unsigned char ai88[2] = {0x40, 0xC0};
    CCTexture2D* lum = new CCTexture2D();
    // I8 samples as opaque grey at its value; AI88 below gives grey with its second byte as alpha.
    ASSERT_TRUE(lum->initWithData(i8, kCCTexture2DPixelFormat_I8, 1, 1, CCSize(1, 1)));
    lum->drawInRect(CCRect(400, 10, 20, 20));
    EXPECT_TRUE(pixelNear(410, 20, Rgba{0x40, 0x40, 0x40, 0xFF}));
    lum->release();
    CCTexture2D* lumAlpha = new CCTexture2D();
    ASSERT_TRUE(lumAlpha->initWithData(ai88, kCCTexture2DPixelFormat_AI88, 1, 1, CCSize(1, 1)));
    lumAlpha->drawInRect(CCRect(430, 10, 20, 20));
    EXPECT_TRUE(pixelNear(440, 20, Rgba{0x40, 0x40, 0x40, 0xC0}));
    lumAlpha->release();
}

TEST_F(TextureTest, TexturedQuadKeepsTheImageUpright) {
    // Image rows top first: red, green / blue, white.
    const Bytes png = tarra_test::encodePngRGBA(
        2, 2, Bytes{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    CCImage* image = new CCImage();
    ASSERT_TRUE(image->initWithImageData(png.data(), int(png.size()), CCImage::kFmtPng));
    CCTexture2D* t = new CCTexture2D();
    ASSERT_TRUE(t->initWithImage(image));
    // Nearest filtering gives each quadrant its texel's exact colour with no mixing at the edges.
    t->setAliasTexParameters();
    EXPECT_TRUE(t->hasPremultipliedAlpha());
    // 200 x 200 at (100, 100); framebuffer y grows upward, so y = 250 is the upper half and shows
    // the image's first row drawn on top.
    t->drawInRect(CCRect(100, 100, 200, 200));
    EXPECT_TRUE(pixelNear(150, 250, Rgba{255, 0, 0, 255}));  // top left
    EXPECT_TRUE(pixelNear(250, 250, Rgba{0, 255, 0, 255}));  // top right
    EXPECT_TRUE(pixelNear(150, 150, Rgba{0, 0, 255, 255}));  // bottom left
    EXPECT_TRUE(pixelNear(250, 150, Rgba{255, 255, 255, 255}));
    EXPECT_TRUE(pixelNear(50, 50, Rgba{0, 0, 0, 0}));

    t->drawAtPoint(CCPoint(400, 100));  // its own 2 x 2 pixel size
    // In the 2 x 2 draw, (400, 101) is the upper-left pixel and (401, 100) the lower-right.
    EXPECT_TRUE(pixelNear(400, 101, Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(401, 100, Rgba{255, 255, 255, 255}));
    t->release();
    image->release();
}

TEST_F(TextureTest, PremultipliedTextureBlendsWithOneOneMinusSourceAlpha) {
    // Opaque blue background, so the blend result can be checked.
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const Bytes png = tarra_test::encodePngRGBA(1, 1, Bytes{255, 0, 0, 128});
    CCImage* image = new CCImage();
    ASSERT_TRUE(image->initWithImageData(png.data(), int(png.size()), CCImage::kFmtPng));
    CCTexture2D* t = new CCTexture2D();
    ASSERT_TRUE(t->initWithImage(image));
    // The PNG's alpha was premultiplied at load: (255, 0, 0, 128) became (128, 0, 0, 128).
    ASSERT_TRUE(t->hasPremultipliedAlpha());
    // With ONE, ONE_MINUS_SRC_ALPHA: R = 128 + 0 = 128, B = 0 + 255 * 127 / 255 = 127, A = 128 +
    // 255 * 127 / 255 = 255.
    ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    t->drawInRect(CCRect(10, 10, 20, 20));
    // (128, 0, 0, 128) over opaque blue.
    EXPECT_TRUE(pixelNear(20, 20, Rgba{128, 0, 127, 255}));
    // Puts the replace blend back.
    ccGLBlendFunc(GL_ONE, GL_ZERO);
    t->release();
    image->release();
}

TEST_F(TextureTest, JpegTextureIsNotPremultiplied) {
    Bytes rgb(4 * 4 * 3, 0x80);
    // JPEG has no alpha, so nothing is premultiplied. The image is 4 pixels wide, so content and
    // texture widths match and maxS is 1.
    const Bytes jpg = tarra_test::encodeJpegRGB(4, 4, rgb);
    CCImage* image = new CCImage();
    ASSERT_TRUE(image->initWithImageData(jpg.data(), int(jpg.size()), CCImage::kFmtJpg));
    CCTexture2D* t = new CCTexture2D();
    ASSERT_TRUE(t->initWithImage(image));
    EXPECT_EQ(t->getPixelFormat(), kCCTexture2DPixelFormat_RGBA8888);
    EXPECT_FLOAT_EQ(t->getMaxS(), 1.0f);
    EXPECT_FALSE(t->hasPremultipliedAlpha());
    t->release();
    image->release();
}

TEST_F(TextureTest, EtcAndABadTextAlignmentAreRefused) {
    CCTexture2D* t = new CCTexture2D();
    // Refused before any GL texture exists; the name check below covers this call and the ETC one.
    EXPECT_FALSE(t->initWithString("hi", "Arial", 12, CCSize(0, 0), 1, 3));  // bad vertical alignment
    testing::internal::CaptureStdout();
    // ETC data is refused here; the output is captured to keep the message out of the log.
    EXPECT_FALSE(t->initWithETCFile("any.pkm"));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(t->getName(), 0u);
    t->release();
}

// Sizes from a scene file: an infinite, huge or NaN box or font size is refused or rendered as
// far as it is meaningful, never converted out of the int range. The sanitizer's float-cast check
// is what fails here.
TEST_F(TextureTest, TextSizesBeyondTheIntRangeAreHandled) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        CCSize box;
        float fontSize;
    } cases[] = {
        {CCSize(inf, 10), 12},         {CCSize(10, inf), 12}, {CCSize(-inf, 0), 12},
        {CCSize(3e9f, 3e9f), 12},      {CCSize(0, 0), inf},   {CCSize(0, 0), -1e12f},
        {CCSize(0, 0), std::nanf("")},
    };
    testing::internal::CaptureStdout();
    // Only survival matters, so results are ignored: each box or font size is either refused or
    // rendered without a float-to-int conversion out of range.
    for (const Case& c : cases) {
        CCTexture2D* t = new CCTexture2D();
        t->initWithString("hi", "Arial", c.fontSize, c.box, 0, 0);
        t->release();
    }
    testing::internal::GetCapturedStdout();
}

TEST_F(TextureTest, TextTextureTakesTheRenderedBitmap) {
    CCImage* image = new CCImage();
    // Renders the same string directly, so the texture's size can be compared with the bitmap's.
    ASSERT_TRUE(image->initWithString("hi", 0, 0, CCImage::kAlignTop, "Arial", 12));
    CCTexture2D* t = new CCTexture2D();
    ASSERT_TRUE(t->initWithString("hi", "Arial", 12));
    EXPECT_NE(t->getName(), 0u);
    // The texture keeps the rendered bitmap's size in pixels.
    EXPECT_EQ(t->getContentSizeInPixels().width, float(image->getWidth()));
    EXPECT_EQ(t->getContentSizeInPixels().height, float(image->getHeight()));
    EXPECT_TRUE(t->hasPremultipliedAlpha());
    t->release();
    image->release();

    CCTexture2D* empty = new CCTexture2D();
    // An empty string must be refused.
    EXPECT_FALSE(empty->initWithString("", "Arial", 12));
    empty->release();
}
