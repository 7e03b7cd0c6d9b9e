/*
 * Keeps one process-wide record of the GL state the engine last set and skips GL calls that would
 * not change it. Each setter compares with s_cache, updates it and only then calls GL. Deleting a
 * program or texture clears the matching entry so a reused name reaches GL again.
 * ccGLInvalidateStateCache restores the unset values, after which the next request of each kind
 * always reaches GL.
 */
#include "renderer/ccGLStateCache.h"

#include "math/GL/matrix.h"

namespace tarra {

namespace {

// Marks an entry as nothing remembered, so the first request of each kind differs from it.
constexpr GLuint kUnset = 0xFFFFFFFFu;
// Units 0 to 15 are cached; higher units bypass the cache.
constexpr int kMaxActiveTexture = 16;

struct StateCache {
    GLuint currentProgram = kUnset;
    GLuint boundTextures[kMaxActiveTexture] = {kUnset, kUnset, kUnset, kUnset, kUnset, kUnset,
                                               kUnset, kUnset, kUnset, kUnset, kUnset, kUnset,
                                               kUnset, kUnset, kUnset, kUnset};
    GLenum blendingSource = kUnset;
    GLenum blendingDest = kUnset;
    bool vertexAttribPosition = false;
    bool vertexAttribColor = false;
    bool vertexAttribTexCoords = false;
    GLuint vao = 0;
    // Starts dirty, so the first check after start or invalidation reports a change.
    bool projectionDirty = true;
};

StateCache s_cache;

void applyBlending(GLenum sfactor, GLenum dfactor) {
    // (GL_ONE, GL_ZERO) is plain replacement, so blending is disabled instead of set.
    if (sfactor == GL_ONE && dfactor == GL_ZERO) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(sfactor, dfactor);
    }
}

void setAttribArray(bool& remembered, bool wanted, GLuint index) {
    // GL is touched only when the remembered enabled state differs from the wanted one.
    if (remembered == wanted) return;
    if (wanted) {
        glEnableVertexAttribArray(index);
    } else {
        glDisableVertexAttribArray(index);
    }
    remembered = wanted;
}

}  // namespace

unsigned int g_uNumberOfDraws = 0;

void ccGLInvalidateStateCache() {
    // Frees the matrix stacks, then reassigns defaults, unsetting every program, texture and blend
    // entry.
    kmGLFreeAll();
    s_cache = StateCache();
}

void ccGLUseProgram(GLuint program) {
    if (program != s_cache.currentProgram) {
        s_cache.currentProgram = program;
        glUseProgram(program);
    }
}

void ccGLDeleteProgram(GLuint program) {
    if (program == s_cache.currentProgram) s_cache.currentProgram = kUnset;
    glDeleteProgram(program);
}

void ccGLBlendFunc(GLenum sfactor, GLenum dfactor) {
    if (sfactor != s_cache.blendingSource || dfactor != s_cache.blendingDest) {
        s_cache.blendingSource = sfactor;
        s_cache.blendingDest = dfactor;
        applyBlending(sfactor, dfactor);
    }
}

void ccGLBlendResetToCache() {
    glBlendEquation(GL_FUNC_ADD);
    // Nothing remembered yet (start, invalidation): the unset marker is no blend factor, and
    // applying it would switch blending on with an invalid function.
    if (s_cache.blendingSource == kUnset) return;
    applyBlending(s_cache.blendingSource, s_cache.blendingDest);
}

void ccSetProjectionMatrixDirty() { s_cache.projectionDirty = true; }

bool ccIsProjectionMatrixDirty() { return s_cache.projectionDirty; }

void ccGLEnableVertexAttribs(unsigned int flags) {
    // The remembered attribute enables belong to VAO 0, so it is bound first; otherwise they would
    // change whichever VAO was bound.
    ccGLBindVAO(0);
    setAttribArray(s_cache.vertexAttribPosition, (flags & kCCVertexAttribFlag_Position) != 0,
                   kCCVertexAttrib_Position);
    setAttribArray(s_cache.vertexAttribColor, (flags & kCCVertexAttribFlag_Color) != 0,
                   kCCVertexAttrib_Color);
    setAttribArray(s_cache.vertexAttribTexCoords, (flags & kCCVertexAttribFlag_TexCoords) != 0,
                   kCCVertexAttrib_TexCoords);
}

void ccGLBindTexture2D(GLuint textureId) { ccGLBindTexture2DN(0, textureId); }

void ccGLBindTexture2DN(GLuint textureUnit, GLuint textureId) {
    // Units without a cache entry always reach GL.
    if (textureUnit < kMaxActiveTexture) {
        // Rebinding the name already cached for this unit does nothing.
        if (s_cache.boundTextures[textureUnit] == textureId) return;
        s_cache.boundTextures[textureUnit] = textureId;
    }
    glActiveTexture(GL_TEXTURE0 + textureUnit);
    glBindTexture(GL_TEXTURE_2D, textureId);
}

void ccGLDeleteTexture(GLuint textureId) { ccGLDeleteTextureN(0, textureId); }

void ccGLDeleteTextureN(GLuint textureUnit, GLuint textureId) {
    if (textureUnit < kMaxActiveTexture && s_cache.boundTextures[textureUnit] == textureId) {
        // Forgets the binding so a later texture reusing this name is bound again.
        s_cache.boundTextures[textureUnit] = kUnset;
    }
    glDeleteTextures(1, &textureId);
}

void ccGLBindVAO(GLuint vaoId) {
    // Same compare-then-call rule; 0 unbinds.
    if (s_cache.vao != vaoId) {
        s_cache.vao = vaoId;
        glBindVertexArrayAPPLE(vaoId);
    }
}

void ccGLEnable(ccGLServerState flags) { (void)flags; }

}  // namespace tarra
