/*
 * Checks the shared shader cache. Every built-in key must give one linked program with the
 * model-view-projection uniform, and replacing a key must change only later lookups. Reloading
 * must rebuild programs inside the same objects, purging must force new objects, and the
 * length-texture program must draw a disc. All tests share one process-wide cache, so any test
 * that swaps or retains a program puts it back or balances its retain before it returns.
 */
#include <string>

#include "RendererTest.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCShaderCache.h"
#include "renderer/ccTypes.h"

using namespace tarra;
using tarra_test::RendererTest;
using tarra_test::Rgba;

namespace {

// Keys walked by the first test; each must name a cached program that links and exposes the matrix
// uniform.
const char* const kBuiltInKeys[] = {
    kCCShader_PositionTextureColor, kCCShader_PositionTextureColorAlphaTest, kCCShader_PositionColor,
    kCCShader_PositionTexture,      kCCShader_PositionTexture_uColor,        kCCShader_PositionTextureA8Color,
    kCCShader_Position_uColor,      kCCShader_PositionLengthTexureColor,     kCCShader_ControlSwitch,
};

// Asks GL directly for the link result of the program's current name, so a failed link shows as
// something other than GL_TRUE whatever the wrapper reports.
GLint linkStatus(CCGLProgram* p) {
    GLint status = 0;
    glGetProgramiv(p->getProgram(), GL_LINK_STATUS, &status);
    return status;
}

}  // namespace

class ShaderCacheTest : public RendererTest {};

TEST_F(ShaderCacheTest, AllBuiltInProgramsCompileAndLink) {
    CCShaderCache* cache = CCShaderCache::sharedShaderCache();
    for (const char* key : kBuiltInKeys) {
        SCOPED_TRACE(key);
        CCGLProgram* p = cache->programForKey(key);
        ASSERT_NE(p, nullptr);
        // A second lookup must return the same pointer, which shows programs are built once and
        // then served from the cache.
        EXPECT_EQ(cache->programForKey(key), p);
        EXPECT_EQ(linkStatus(p), GL_TRUE);
        EXPECT_NE(p->getUniformLocation(kCCUniformMVPMatrix), -1);
    }
    EXPECT_EQ(cache->programForKey("NoSuchShader"), nullptr);
    EXPECT_EQ(cache->programForKey(nullptr), nullptr);
    // The attribute must sit at the location the engine's vertex setup uses, or texture
    // coordinates would be read from the wrong array.
    EXPECT_EQ(glGetAttribLocation(cache->programForKey(kCCShader_PositionLengthTexureColor)->getProgram(),
                                  "a_texcoord"),
              kCCVertexAttrib_TexCoords);
}

TEST_F(ShaderCacheTest, AddProgramReplacesForLaterLookupsOnly) {
    CCShaderCache* cache = CCShaderCache::sharedShaderCache();
    CCGLProgram* old = cache->programForKey(kCCShader_PositionColor);
    // The count is now 2, the cache's reference plus this one.
    old->retain();  // a node holding it
    CCGLProgram* replacement = new CCGLProgram();
    cache->addProgram(replacement, kCCShader_PositionColor);
    EXPECT_EQ(cache->programForKey(kCCShader_PositionColor), replacement);
    // Replacing the key released the cache's reference to the old program, so only the test's
    // retain is left and anything already holding the old program keeps a live object.
    EXPECT_EQ(old->retainCount(), 1u);
    // The replacement starts at 1 from new and the cache's retain makes it 2, so this release
    // leaves the cache as the only owner.
    replacement->release();
    // Put the built-in back for the other tests.
    cache->addProgram(old, kCCShader_PositionColor);
    old->release();
}

TEST_F(ShaderCacheTest, ReloadRebuildsInPlaceExceptTheSwitchProgram) {
    CCShaderCache* cache = CCShaderCache::sharedShaderCache();
    CCGLProgram* textured = cache->programForKey(kCCShader_PositionTextureColor);
    CCGLProgram* control = cache->programForKey(kCCShader_ControlSwitch);
    const GLuint texturedName = textured->getProgram();
    const GLuint controlName = control->getProgram();
    cache->reloadDefaultShaders();
    EXPECT_EQ(cache->programForKey(kCCShader_PositionTextureColor), textured);
    // The same object now carries a new GL program name, so nodes holding the pointer use the
    // rebuilt program without another lookup.
    EXPECT_NE(textured->getProgram(), texturedName);
    EXPECT_EQ(linkStatus(textured), GL_TRUE);
    // The control-switch program is left out of the reload and keeps its old name.
    EXPECT_EQ(control->getProgram(), controlName);
    // The old names were forgotten, not deleted (a lost context would have taken them).
    glDeleteProgram(texturedName);
}

TEST_F(ShaderCacheTest, PurgeBuildsNewProgramsOnTheNextRequest) {
    CCGLProgram* before = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture);
    before->retain();
    // The retain keeps the old program alive so its pointer and count can be compared after the
    // cache that held it is gone.
    CCShaderCache::purgeSharedShaderCache();
    CCGLProgram* after = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture);
    EXPECT_NE(after, before);
    EXPECT_EQ(before->retainCount(), 1u);
    before->release();
}

// Type 7 draws a disc of radius 1 in texture-coordinate space, colour premultiplied.
TEST_F(ShaderCacheTest, LengthTextureProgramDrawsADisc) {
    CCGLProgram* p = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionLengthTexureColor);
    p->use();
    p->setUniformsForBuiltins();
    // Blending set to replace, so the framebuffer holds the fragment colour unchanged.
    ccGLBlendFunc(GL_ONE, GL_ZERO);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    // A 100 x 100 square at (100, 100) whose texture coordinates run from -1 to 1.
    const ccV2F_C4B_T2F quad[4] = {
        {{100, 100}, {255, 0, 0, 128}, {-1, -1}},
        {{200, 100}, {255, 0, 0, 128}, {1, -1}},
        {{100, 200}, {255, 0, 0, 128}, {-1, 1}},
        {{200, 200}, {255, 0, 0, 128}, {1, 1}},
    };
    // Stride is one whole vertex, so each attribute is read from the same interleaved array.
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, sizeof(ccV2F_C4B_T2F),
                          &quad[0].vertices);
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ccV2F_C4B_T2F),
                          &quad[0].colors);
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, sizeof(ccV2F_C4B_T2F),
                          &quad[0].texCoords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // At (0.5, 0.5) the length is about 0.71, inside radius 1, and red 255 at alpha 128
    // premultiplies to 128. At (0.8, 0.8) the length is about 1.13, so that pixel stays clear.
    EXPECT_TRUE(pixelNear(175, 175, Rgba{128, 0, 0, 128}));  // coordinates (0.5, 0.5): inside
    EXPECT_TRUE(pixelNear(190, 190, Rgba{0, 0, 0, 0}));      // coordinates (0.8, 0.8): outside
}
