// Colour and gradient layers: corners, colours, blending and what they draw.
#include <gtest/gtest.h>

#include <cmath>

#include "GLTest.h"
#include "HeadlessGL.h"
#include "base/CCPoolManager.h"
#include "director/CCConfiguration.h"
#include "director/CCDirector.h"
#include "math/GL/matrix.h"
#include "math/mat4.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCShaderCache.h"
#include "renderer/ccGLStateCache.h"
#include "scene/CCLayerColor.h"
#include "scene/CCLayerGradient.h"

using namespace tarra;
using tarra_test::Rgba;

namespace {

// Fixture that maps layer coordinates one-to-one onto pixels of the headless surface, so the draw
// test can look up pixels at the same coordinates it gave the layers.
class LayerColorTest : public tarra_test::GLTest {
protected:
    // Pushes an autorelease pool so objects created in the test are released by the pop in
    // TearDown. Invalidates the GL state cache so no state cached by an earlier test is trusted.
    // Then loads an orthographic projection spanning 0..kWidth by 0..kHeight with depth
    // -1024..1024. The model-view mode is selected last, so later matrix calls in the engine act
    // on the identity model-view.
    void SetUp() override {
        GLTest::SetUp();
        CCPoolManager::sharedPoolManager()->push();
        ccGLInvalidateStateCache();
        kmMat4 ortho;
        kmMat4OrthographicProjection(&ortho, 0, float(tarra_test::HeadlessGL::kWidth), 0,
                                     float(tarra_test::HeadlessGL::kHeight), -1024, 1024);
        kmGLMatrixMode(KM_GL_PROJECTION);
        kmGLLoadMatrix(&ortho);
        kmGLMatrixMode(KM_GL_MODELVIEW);
        kmGLLoadIdentity();
    }
    // Pops the test's pool first, then releases the director and purges the shader cache and
    // configuration, so the next test starts from fresh singletons and a cleared GL state cache.
    void TearDown() override {
        CCPoolManager::sharedPoolManager()->pop();
        CCDirector::sharedDirector()->release();
        CCShaderCache::purgeSharedShaderCache();
        CCConfiguration::purgeConfiguration();
        ccGLInvalidateStateCache();
    }

    // Checks each channel to within 1e-5, which absorbs float rounding in values such as 128/255.
    static void expectCorner(const ccColor4F& c, float r, float g, float b, float a) {
        EXPECT_NEAR(c.r, r, 1e-5);
        EXPECT_NEAR(c.g, g, 1e-5);
        EXPECT_NEAR(c.b, b, 1e-5);
        EXPECT_NEAR(c.a, a, 1e-5);
    }
};

// A 100 by 50 layer keeps its corners in the order (0,0), (w,0), (0,h), (w,h). Each corner colour
// is the byte divided by 255, so alpha 128 becomes about 0.502. The layer uses straight-alpha
// blending and the position-colour shader from the shared cache.
TEST_F(LayerColorTest, ColourLayerPlacesItsCornersAndColours) {
    CCLayerColor* layer = CCLayerColor::create(ccc4(255, 0, 0, 128), 100, 50);
    ASSERT_NE(layer, nullptr);
    // The pointer is read again after the resize below, so the test relies on the same vertex
    // array being updated in place.
    const ccVertex2F* v = layer->getSquareVertices();
    const float expected[4][2] = {{0, 0}, {100, 0}, {0, 50}, {100, 50}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].x, expected[i][0]) << i;
        EXPECT_EQ(v[i].y, expected[i][1]) << i;
        expectCorner(layer->getSquareColors()[i], 1, 0, 0, 128 / 255.0f);
    }
    EXPECT_EQ(layer->getBlendFunc().src, GLenum(GL_SRC_ALPHA));
    EXPECT_EQ(layer->getBlendFunc().dst, GLenum(GL_ONE_MINUS_SRC_ALPHA));
    EXPECT_TRUE(layer->getContentSize().equals(CCSize(100, 50)));
    EXPECT_EQ(layer->getShaderProgram(),
              CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionColor));

    // Only the far corner, index 3, carries both the width and the height, so it alone shows that
    // both setters took effect.
    layer->setWidth(30);
    layer->setHeight(20);
    EXPECT_EQ(v[3].x, 30);
    EXPECT_EQ(v[3].y, 20);

    // Opacity and colour reach the corners at once.
    layer->setOpacity(0);
    layer->setColor(ccc3(0, 255, 0));
    for (int i = 0; i < 4; ++i) expectCorner(layer->getSquareColors()[i], 0, 1, 0, 0);

    // Before an initialiser runs the blend pair is the premultiplied one.
    CCLayerColor bare;
    EXPECT_EQ(bare.getBlendFunc().src, GLenum(GL_ONE));
    EXPECT_EQ(bare.getBlendFunc().dst, GLenum(GL_ONE_MINUS_SRC_ALPHA));
}

// updateDisplayedOpacity(100) leaves the corner alpha at 200/255. The next setColor rewrites the
// corners, and only then does their alpha follow the displayed opacity.
TEST_F(LayerColorTest, CascadedOpacityLeavesTheCornersUntilTheLayerChangesItself) {
    CCLayerColor* layer = CCLayerColor::create(ccc4(255, 255, 255, 200), 10, 10);
    layer->updateDisplayedOpacity(100);
    expectCorner(layer->getSquareColors()[0], 1, 1, 1, 200 / 255.0f);
    layer->setColor(ccc3(255, 255, 255));
    EXPECT_NEAR(layer->getSquareColors()[0].a, layer->getDisplayedOpacity() / 255.0f, 1e-6);
}

// Start is red and end is blue, so at each corner the red channel equals the start weight and the
// blue channel equals one minus it. low is about 0.146 and high about 0.854, and the two add up to
// 1.
TEST_F(LayerColorTest, GradientCornersFollowTheVector) {
    const float c = std::sqrt(2.0f);
    const float low = (c - 1) / (2 * c), high = (c + 1) / (2 * c);
    struct Case {
        const char* name;
        CCPoint vector;
        bool compressed;
        float startWeight[4];  // share of the start colour at corners (0,0), (w,0), (0,h), (w,h)
    } cases[] = {
        {"down, compressed", CCPoint(0, -1), true, {0, 0, 1, 1}},
        {"down, plain", CCPoint(0, -1), false, {low, low, high, high}},
        {"diagonal, compressed", CCPoint(1, 1), true, {1, 0.5f, 0.5f, 0}},
        {"diagonal, plain", CCPoint(1, 1), false, {1, 0.5f, 0.5f, 0}},
        {"right", CCPoint(3, 0), true, {1, 0, 1, 0}},
    };
    // create leaves compressed interpolation on, and each case then sets its own flag before the
    // corners are read, so the setter must recompute the colours. The diagonal cases expect the
    // same weights with and without compression. The "right" case, with a vector of length 3,
    // still expects full weights of 1 and 0.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CCLayerGradient* layer =
            CCLayerGradient::create(ccc4(255, 0, 0, 255), ccc4(0, 0, 255, 255), k.vector);
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(layer->isCompressedInterpolation());
        layer->setCompressedInterpolation(k.compressed);
        for (int i = 0; i < 4; ++i) {
            float w = k.startWeight[i];
            expectCorner(layer->getSquareColors()[i], w, 0, 1 - w, 1);
        }
    }
}

// With no vector given, the gradient points down, (0,-1), so the top corner (index 2) takes the
// start colour and the bottom corner (index 0) takes the end colour.
TEST_F(LayerColorTest, GradientOpacitiesAndTheZeroVector) {
    CCLayerGradient* layer = CCLayerGradient::create(ccc4(255, 255, 255, 255), ccc4(0, 0, 0, 0));
    EXPECT_TRUE(layer->getVector().equals(CCPoint(0, -1)));
    layer->setOpacity(128);
    // Start alpha 255 x 128/255 / 255 at the top, end alpha 0 at the bottom.
    expectCorner(layer->getSquareColors()[2], 1, 1, 1, 128 / 255.0f);
    expectCorner(layer->getSquareColors()[0], 0, 0, 0, 0);

    // A zero vector gives every corner the start colour, still scaled by the layer opacity of 128.
    layer->setVector(CCPointZero);
    for (int i = 0; i < 4; ++i) expectCorner(layer->getSquareColors()[i], 1, 1, 1, 128 / 255.0f);

    // Both end opacities are set to 255, but the corner alpha stays 128/255 because the layer
    // opacity of 128 still scales them. Bottom corner 0 is white and top corner 3 is the new green
    // end colour.
    layer->setVector(CCPoint(0, 1));
    layer->setEndColor(ccc3(0, 255, 0));
    layer->setEndOpacity(255);
    layer->setStartOpacity(255);
    EXPECT_EQ(layer->getEndColor().g, 255);
    // Upwards: the bottom corners take the start colour.
    expectCorner(layer->getSquareColors()[0], 1, 1, 1, 128 / 255.0f);
    expectCorner(layer->getSquareColors()[3], 0, 1, 0, 128 / 255.0f);

    // With no arguments, both the start and end opacities default to fully opaque.
    CCLayerGradient* plain = CCLayerGradient::create();
    EXPECT_EQ(plain->getStartOpacity(), 255);
    EXPECT_EQ(plain->getEndOpacity(), 255);
}

// The background is cleared to opaque blue. Pixel (50,50) lies inside the red layer at
// (10,10)-(210,110), and (5,5) lies outside it.
TEST_F(LayerColorTest, LayersDrawTheirColoursBlendedOverTheBackground) {
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    CCLayerColor* solid = CCLayerColor::create(ccc4(255, 0, 0, 255), 200, 100);
    solid->setPosition(CCPoint(10, 10));
    solid->visit();
    // Half-transparent green over the blue background.
    CCLayerColor* glass = CCLayerColor::create(ccc4(0, 255, 0, 128), 100, 100);
    glass->setPosition(CCPoint(400, 10));
    glass->visit();
    // Opaque white at the top to opaque black at the bottom.
    CCLayerGradient* gradient = CCLayerGradient::create(ccc4(255, 255, 255, 255), ccc4(0, 0, 0, 255));
    gradient->setContentSize(CCSize(100, 256));
    gradient->setPosition(CCPoint(600, 100));
    gradient->visit();

    EXPECT_TRUE(pixelNear(50, 50, Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(5, 5, Rgba{0, 0, 255, 255}));
    // The destination alpha blends too: 0.5 x 0.5 + 1 x 0.5.
    EXPECT_TRUE(pixelNear(450, 50, Rgba{0, 128, 127, 191}, 3));
    // The gradient is 256 high at y = 100, so at an offset y from its bottom the grey level is
    // about y: 250, 128 and 5. The tolerance is 4.
    EXPECT_TRUE(pixelNear(650, 100 + 250, Rgba{250, 250, 250, 255}, 4));
    EXPECT_TRUE(pixelNear(650, 100 + 128, Rgba{128, 128, 128, 255}, 4));
    EXPECT_TRUE(pixelNear(650, 100 + 5, Rgba{5, 5, 5, 255}, 4));
    // Catches any GL error raised by the three draws.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
