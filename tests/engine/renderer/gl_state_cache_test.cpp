// The cache is observed through GL itself: state changed behind its back stays changed when the
// cache believes the request is already in effect, and is restored when the request reaches GL.
#include "RendererTest.h"
#include "math/mat4.h"
#include "renderer/ccGLStateCache.h"

using namespace tarra;
using tarra_test::RendererTest;

class GLStateCacheTest : public RendererTest {};

namespace {

// Links a program from a vertex stage alone. The shader is deleted right after attaching because
// GL keeps an attached shader alive until its program is deleted.
GLuint linkedProgram() {
    const char* vs = "void main() { gl_Position = vec4(0.0); }";
    GLuint shader = glCreateShader(GL_VERTEX_SHADER);
    glShaderSource(shader, 1, &vs, nullptr);
    glCompileShader(shader);
    GLuint program = glCreateProgram();
    glAttachShader(program, shader);
    glLinkProgram(program);
    glDeleteShader(shader);
    return program;
}

}  // namespace

TEST_F(GLStateCacheTest, ProgramIsSetOnceUntilDeleted) {
    const GLuint a = linkedProgram();
    const GLuint b = linkedProgram();
    const GLuint c = linkedProgram();
    // The first request for a program reaches GL.
    ccGLUseProgram(a);
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), GLint(a));
    // Changed behind the cache, which still believes a is current.
    glUseProgram(b);
    ccGLUseProgram(a);  // remembered: nothing issued
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), GLint(b));
    // Deleting a program other than the remembered one keeps a remembered.
    ccGLDeleteProgram(c);  // another program: still remembered
    ccGLUseProgram(a);
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), GLint(b));

    ccGLUseProgram(b);
    glUseProgram(0);
    ccGLDeleteProgram(b);  // the current one: forgotten, so the same name reaches GL again
    // Drains pending errors so the next check sees only what the following call raises.
    while (glGetError() != GL_NO_ERROR) {
    }
    ccGLUseProgram(b);
    // The error shows the deleted name reached glUseProgram, proving the cache had forgotten b.
    EXPECT_NE(glGetError(), GLenum(GL_NO_ERROR));  // GL saw the deleted name
    ccGLDeleteProgram(a);
    ccGLUseProgram(0);
}

TEST_F(GLStateCacheTest, OneZeroBlendPairDisablesBlending) {
    // The pair ONE, ZERO is treated as no blending: the cache disables GL_BLEND instead of setting
    // that function.
    ccGLBlendFunc(GL_ONE, GL_ZERO);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    ccGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Any other pair enables blending and becomes GL's blend function.
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(glInteger(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(glInteger(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);

    glDisable(GL_BLEND);
    ccGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);  // same pair: nothing issued
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    glBlendEquation(GL_FUNC_SUBTRACT);
    ccGLBlendResetToCache();  // reapplies the remembered pair and the add equation
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(glInteger(GL_BLEND_EQUATION_RGB), GL_FUNC_ADD);
    ccGLBlendFunc(GL_ONE, GL_ZERO);
}

TEST_F(GLStateCacheTest, BlendResetWithNothingRememberedLeavesBlendingAlone) {
    // The fixture has just invalidated the cache: no pair is remembered.
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glBlendEquation(GL_FUNC_SUBTRACT);
    while (glGetError() != GL_NO_ERROR) {
    }
    ccGLBlendResetToCache();
    // With no remembered pair the reset raises no GL error, leaves blending off and keeps the
    // source factor. It still returns the equation to add.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(glInteger(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(glInteger(GL_BLEND_EQUATION_RGB), GL_FUNC_ADD);
}

TEST_F(GLStateCacheTest, TexturesAreCachedPerUnitAndActivateTheirUnit) {
    GLuint t[3];
    glGenTextures(3, t);
    // The N variant makes unit 3 active before binding, and the binding is recorded for that unit.
    ccGLBindTexture2DN(3, t[0]);
    EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE3);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), GLint(t[0]));

    // Without a unit argument, binding uses unit 0 and switches the active unit back to it.
    ccGLBindTexture2D(t[1]);
    EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), GLint(t[1]));

    glBindTexture(GL_TEXTURE_2D, t[2]);
    ccGLBindTexture2D(t[1]);  // remembered on unit 0: nothing issued
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), GLint(t[2]));

    // Deleting through the cache forgets the name, so a new texture that GL gives the same name is
    // still bound when requested.
    ccGLDeleteTexture(t[1]);
    GLuint again;
    glGenTextures(1, &again);  // GL may reuse the deleted name
    ccGLBindTexture2D(again);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), GLint(again));
    ccGLDeleteTexture(again);
    // The unit-3 record is cleared with the matching N variant.
    ccGLDeleteTextureN(3, t[0]);
    glDeleteTextures(1, &t[2]);
}

TEST_F(GLStateCacheTest, VertexAttribsFollowTheFlagsOnVAOZero) {
    GLuint vao;
    glGenVertexArrays(1, &vao);
    ccGLBindVAO(vao);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    EXPECT_EQ(glInteger(GL_VERTEX_ARRAY_BINDING), 0);
    GLint enabled[3];
    for (GLuint i = 0; i < 3; ++i) glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled[i]);
    // All three attribute arrays are enabled, checked on the VAO 0 that GL reports as bound.
    EXPECT_EQ(enabled[0] + enabled[1] + enabled[2], 3);

    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | 0x100);  // unknown bits ignored
    for (GLuint i = 0; i < 3; ++i) glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled[i]);
    // Attributes whose flags are absent are turned off, so only position stays enabled.
    EXPECT_EQ(enabled[0], 1);
    EXPECT_EQ(enabled[1], 0);
    EXPECT_EQ(enabled[2], 0);

    glBindVertexArray(vao);
    ccGLBindVAO(0);  // remembered 0 already: nothing issued
    EXPECT_EQ(glInteger(GL_VERTEX_ARRAY_BINDING), GLint(vao));
    glBindVertexArray(0);
    // Disables all three attributes again.
    ccGLEnableVertexAttribs(0);
    glDeleteVertexArrays(1, &vao);
}

TEST_F(GLStateCacheTest, InvalidationForgetsEverythingAndRebuildsTheMatrixStacks) {
    GLuint tex;
    glGenTextures(1, &tex);
    ccGLBindTexture2D(tex);
    ccGLBlendFunc(GL_SRC_ALPHA, GL_ONE);
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLTranslatef(5, 6, 7);

    // Undone behind the cache before invalidation, so only requests that actually reach GL can
    // restore them.
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
    ccGLInvalidateStateCache();
    // Invalidation marks the projection matrix dirty.
    EXPECT_TRUE(ccIsProjectionMatrixDirty());
    ccGLBindTexture2D(tex);
    ccGLBlendFunc(GL_SRC_ALPHA, GL_ONE);
    // Both requests match what the cache held before, yet they reach GL because invalidation
    // forgot them.
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), GLint(tex));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));

    kmMat4 projection;
    kmGLGetMatrix(KM_GL_PROJECTION, &projection);
    // The projection stack was rebuilt, so the earlier translation is gone.
    EXPECT_TRUE(kmMat4IsIdentity(&projection));
    ccGLDeleteTexture(tex);
    ccGLBlendFunc(GL_ONE, GL_ZERO);
}
