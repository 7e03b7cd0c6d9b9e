/*
 * Creates an offscreen framebuffer whose colour attachment is a zero-filled texture, shows that
 * texture through a flipped child sprite, and reads it back into images or files.
 * initWithWidthAndHeight must succeed first, since begin, draw and newCCImage all use the texture
 * and framebuffer it makes. begin saves both matrices and the bound framebuffer, maps the view
 * onto the texture and binds the offscreen framebuffer; end undoes each step, so every begin needs
 * one end. The clearing forms go through clearBuffers, which puts GL's clear values back
 * afterwards. visit draws the sprite, then draw renders the other children into the texture when
 * auto draw is on.
 */
#include "scene/CCRenderTexture.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "base/ccUtils.h"
#include "director/CCConfiguration.h"
#include "director/CCDirector.h"
#include "effects/CCGrid.h"
#include "math/GL/matrix.h"
#include "math/mat4.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "platform/CCImage.h"
#include "scene/ccCreate.h"
#include "sprites/CCSprite.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra {

namespace {

// Lets unique_ptr hand the calloc or malloc buffers from allocatePixels back to free rather than
// delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using Bytes = std::unique_ptr<unsigned char, FreeDeleter>;

// w x h x 4 bytes, or null when the size overflows or the memory is not there.
Bytes allocatePixels(size_t w, size_t h, bool zeroed) {
    // Checks w * 4 * h against SIZE_MAX before multiplying, e.g. 1000 x 1000 passes and gives
    // 4,000,000 bytes; a zero width or height also returns null, so callers treat it as a failed
    // allocation.
    if (w == 0 || h == 0 || w > SIZE_MAX / 4 / h) return nullptr;
    const size_t bytes = w * h * 4;
    return Bytes(static_cast<unsigned char*>(zeroed ? std::calloc(bytes, 1) : std::malloc(bytes)));
}

}  // namespace

CCRenderTexture* CCRenderTexture::create(int w, int h) {
    return create(w, h, kCCTexture2DPixelFormat_RGBA8888, 0);
}

CCRenderTexture* CCRenderTexture::create(int w, int h, CCTexture2DPixelFormat format) {
    return create(w, h, format, 0);
}

// The new node goes to ccAutoreleaseIfInitialised with a lambda that runs the four-argument
// initialiser on it; the initialiser's bool decides the outcome.
CCRenderTexture* CCRenderTexture::create(int w, int h, CCTexture2DPixelFormat format,
                                         GLuint depthStencilFormat) {
    return ccAutoreleaseIfInitialised(new CCRenderTexture(), [=](CCRenderTexture* node) {
        return node->initWithWidthAndHeight(w, h, format, depthStencilFormat);
    });
}

// The sprite holds the texture's last reference, so releasing it also lets the texture go; the
// framebuffer is deleted unconditionally (GL ignores name 0), the depth renderbuffer only when one
// was made.
CCRenderTexture::~CCRenderTexture() {
    CC_SAFE_RELEASE(m_pSprite);
    CC_SAFE_RELEASE(m_pTextureCopy);
    glDeleteFramebuffers(1, &m_uFBO);
    if (m_uDepthRenderBufffer) glDeleteRenderbuffers(1, &m_uDepthRenderBufffer);
}

bool CCRenderTexture::initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat format) {
    return initWithWidthAndHeight(w, h, format, 0);
}

bool CCRenderTexture::initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat format,
                                             GLuint depthStencilFormat) {
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    // Points become pixels, e.g. with scale 2 a width of 100 becomes 200; the truncating cast can
    // turn tiny sizes into 0, which the next check refuses.
    w = static_cast<int>(float(w) * scale);
    h = static_cast<int>(float(h) * scale);
    if (w <= 0 || h <= 0) {
        CCLog("CCRenderTexture: cannot make a texture of %d x %d pixels", w, h);
        return false;
    }

    // The binding is recorded here so it can be restored once the new framebuffer has been set up.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_nOldFBO);

    unsigned int powW = static_cast<unsigned int>(w);
    unsigned int powH = static_cast<unsigned int>(h);
    // Without NPOT support the storage rounds up to powers of two, e.g. 300 x 200 becomes 512 x
    // 256, while contentSize keeps the 300 x 200 part that is used.
    if (!CCConfiguration::sharedConfiguration()->supportsNPOT()) {
        powW = static_cast<unsigned int>(ccNextPOT(powW));
        powH = static_cast<unsigned int>(ccNextPOT(powH));
    }

    // Refused before any allocation: the GL could not hold it and the framebuffer would be incomplete.
    const int maxSize = CCConfiguration::sharedConfiguration()->getMaxTextureSize();
    // A maximum of 0 or less skips the check.
    if (maxSize > 0 && (powW > unsigned(maxSize) || powH > unsigned(maxSize))) {
        CCLog("CCRenderTexture: %u x %u pixels exceed the maximum texture size %d", powW, powH, maxSize);
        return false;
    }

    // Zero-filled so the texture starts with every byte zero; the same buffer seeds the optional
    // copy and is freed on every return path.
    Bytes data = allocatePixels(powW, powH, true);
    if (!data) {
        CCLog("CCRenderTexture: out of memory for %u x %u pixels", powW, powH);
        return false;
    }

    m_ePixelFormat = format;
    const CCSize contentSize(static_cast<float>(w), static_cast<float>(h));
    // The nothrow form lets a failed allocation return false instead of throwing.
    m_pTexture = new (std::nothrow) CCTexture2D();
    if (!m_pTexture) return false;
    if (!m_pTexture->initWithData(data.get(), m_ePixelFormat, powW, powH, contentSize)) {
        CCLog("CCRenderTexture: cannot make a texture of %u x %u pixels", powW, powH);
        CC_SAFE_RELEASE_NULL(m_pTexture);
        return false;
    }

    GLint oldRBO = 0;
    // Saved because attaching a depth renderbuffer rebinds GL_RENDERBUFFER; it is restored
    // alongside the framebuffer below.
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &oldRBO);

    // When this extension is reported, a second texture of the same size is made; begin clears it
    // through the framebuffer before switching back to the real texture. If its init fails the
    // copy is dropped and begin skips that step.
    if (CCConfiguration::sharedConfiguration()->hasGLExtension("GL_QCOM")) {
        m_pTextureCopy = new CCTexture2D();
        if (!m_pTextureCopy->initWithData(data.get(), m_ePixelFormat, powW, powH, contentSize)) {
            CC_SAFE_RELEASE_NULL(m_pTextureCopy);
        }
    }

    glGenFramebuffers(1, &m_uFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, m_uFBO);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_pTexture->getName(), 0);

    // Any nonzero format gets a renderbuffer attached as depth; only GL_DEPTH24_STENCIL8 is also
    // attached as stencil, so other formats get no stencil attachment.
    if (depthStencilFormat != 0) {
        glGenRenderbuffers(1, &m_uDepthRenderBufffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_uDepthRenderBufffer);
        glRenderbufferStorage(GL_RENDERBUFFER, depthStencilFormat, GLsizei(powW), GLsizei(powH));
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  m_uDepthRenderBufffer);
        if (depthStencilFormat == GL_DEPTH24_STENCIL8) {
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      m_uDepthRenderBufffer);
        }
    }

    m_pTexture->setAliasTexParameters();

    // The sprite takes the second reference; dropping the creation one leaves it the owner.
    setSprite(CCSprite::createWithTexture(m_pTexture));
    m_pTexture->release();
    if (m_pSprite) {
        // GL rows run bottom up: flip so the texture shows upright.
        m_pSprite->setScaleY(-1);
        // Premultiplied-alpha blending: the source colour is added whole and the destination is
        // scaled by one minus the source alpha.
        m_pSprite->setBlendFunc(ccBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
    }

    // Restores the bindings saved earlier, so init leaves the renderbuffer and framebuffer
    // bindings as it found them.
    glBindRenderbuffer(GL_RENDERBUFFER, GLuint(oldRBO));
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(m_nOldFBO));

    m_bAutoDraw = false;
    if (!m_pSprite) {
        CCLog("CCRenderTexture: cannot make the sprite that shows the texture");
        // The creation reference was already dropped above, so the pointer is cleared and nothing
        // later reaches the texture through it.
        m_pTexture = nullptr;
        return false;
    }
    // The sprite is a child, but draw skips it and visit visits it directly.
    addChild(m_pSprite);
    return true;
}

void CCRenderTexture::setSprite(CCSprite* sprite) { ccReplaceRetained(m_pSprite, sprite); }

void CCRenderTexture::begin() {
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLPushMatrix();
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLPushMatrix();

    CCDirector* director = CCDirector::sharedDirector();
    director->setProjection(director->getProjection());

    const CCSize texSize = m_pTexture->getContentSizeInPixels();
    const CCSize winSize = director->getWinSizeInPixels();
    // For example, a 1024 x 768 window and a 256 x 256 texture give ratios 4 and 3, so the
    // projection spans x from -0.25 to 0.25 and y from -1/3 to 1/3.
    const float widthRatio = winSize.width / texSize.width;
    const float heightRatio = winSize.height / texSize.height;

    glViewport(0, 0, GLsizei(texSize.width), GLsizei(texSize.height));

    // Maps the window's coordinate space onto the texture: its bottom-left texSize pixels fill it.
    kmMat4 orthoMatrix;
    kmMat4OrthographicProjection(&orthoMatrix, -1.0f / widthRatio, 1.0f / widthRatio, -1.0f / heightRatio,
                                 1.0f / heightRatio, -1, 1);
    kmGLMultMatrix(&orthoMatrix);

    // Read again here rather than reusing init's value, so end goes back to whichever framebuffer
    // was bound when this begin ran.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_nOldFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, m_uFBO);

    // Clears the copy texture through the framebuffer, then reattaches the real texture so drawing
    // lands in it.
    if (m_pTextureCopy && CCConfiguration::sharedConfiguration()->hasGLExtension("GL_QCOM")) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_pTextureCopy->getName(),
                               0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_pTexture->getName(), 0);
    }
}

// Each clear value named in flags is read, replaced, used by glClear and written back; buffers not
// in flags keep both their contents and their clear values.
void CCRenderTexture::clearBuffers(GLbitfield flags, const ccColor4F& color, float depthValue,
                                   int stencilValue) {
    GLfloat clearColor[4] = {0, 0, 0, 0};
    GLfloat depthClearValue = 0;
    GLint stencilClearValue = 0;
    if (flags & GL_COLOR_BUFFER_BIT) {
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
        glClearColor(color.r, color.g, color.b, color.a);
    }
    if (flags & GL_DEPTH_BUFFER_BIT) {
        glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depthClearValue);
        glClearDepth(depthValue);
    }
    if (flags & GL_STENCIL_BUFFER_BIT) {
        glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &stencilClearValue);
        glClearStencil(stencilValue);
    }

    glClear(flags);

    if (flags & GL_COLOR_BUFFER_BIT) glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    if (flags & GL_DEPTH_BUFFER_BIT) glClearDepth(depthClearValue);
    if (flags & GL_STENCIL_BUFFER_BIT) glClearStencil(stencilClearValue);
}

void CCRenderTexture::beginWithClear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a, 0, 0, GL_COLOR_BUFFER_BIT);
}

void CCRenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue) {
    beginWithClear(r, g, b, a, depthValue, 0, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void CCRenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue) {
    beginWithClear(r, g, b, a, depthValue, stencilValue,
                   GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Every shorter form lands here, and the flags decide which values are used: the four-float form
// passes only GL_COLOR_BUFFER_BIT, so its depth and stencil zeros are ignored.
void CCRenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue,
                                     GLbitfield flags) {
    begin();
    clearBuffers(flags, ccColor4F{r, g, b, a}, depthValue, stencilValue);
}

// Reverses begin: the saved framebuffer first, then the director's viewport, then the projection
// and modelview matrices begin pushed are popped.
void CCRenderTexture::end() {
    CCDirector* director = CCDirector::sharedDirector();
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(m_nOldFBO));
    director->setViewport();
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLPopMatrix();
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLPopMatrix();
}

void CCRenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

// Clears only the depth, inside its own begin/end pair, leaving the colour untouched.
void CCRenderTexture::clearDepth(float depthValue) {
    begin();
    clearBuffers(GL_DEPTH_BUFFER_BIT, ccColor4F{0, 0, 0, 0}, depthValue, 0);
    end();
}

void CCRenderTexture::clearStencil(int stencilValue) {
    clearBuffers(GL_STENCIL_BUFFER_BIT, ccColor4F{0, 0, 0, 0}, 0, stencilValue);
}

// Replaces CCNode's visit: only the sprite is visited here, under this node's transform; the other
// children reach the screen only through the texture, when draw renders them.
void CCRenderTexture::visit() {
    if (!m_visible) return;
    kmGLPushMatrix();
    const bool grid = m_grid && m_grid->isActive();
    if (grid) {
        m_grid->beforeDraw();
        transformAncestors();
    }
    transform();
    if (m_pSprite) m_pSprite->visit();
    draw();
    if (grid) m_grid->afterDraw(this);
    kmGLPopMatrix();
    m_orderOfArrival = 0;
}

// Uses the stored clear flags and values on every frame; with flags 0 the texture keeps its
// earlier content and new drawing builds up on it.
void CCRenderTexture::draw() {
    if (!m_bAutoDraw) return;
    begin();
    if (m_uClearFlags) clearBuffers(m_uClearFlags, m_sClearColor, m_fClearDepth, m_nClearStencil);

    // Children are visited in the order sortAllChildren leaves them, the sprite excepted.
    sortAllChildren();
    if (m_children) {
        // Every child but the sprite, into the texture.
        const unsigned int n = m_children->count();
        for (unsigned int i = 0; i < n; ++i) {
            auto* child = static_cast<CCNode*>(m_children->objectAtIndex(i));
            if (child != m_pSprite) child->visit();
        }
    }
    end();
}

// Reads back only the content rectangle, not the padded storage: 300 x 200 content in a 512 x 256
// texture gives a 300 x 200 image.
CCImage* CCRenderTexture::newCCImage(bool flipImage) {
    if (!m_pTexture) return nullptr;

    const CCSize size = m_pTexture->getContentSizeInPixels();
    const int w = static_cast<int>(size.width);
    const int h = static_cast<int>(size.height);
    Bytes buffer = allocatePixels(size_t(w), size_t(h), false);
    Bytes tempData = allocatePixels(size_t(w), size_t(h), false);
    if (!buffer || !tempData) {
        CCLog("CCRenderTexture: out of memory reading back %d x %d pixels", w, h);
        return nullptr;
    }

    begin();
    // Alignment 1 keeps the packed rows exactly w * 4 bytes long, matching rowBytes below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, tempData.get());
    end();

    const size_t rowBytes = size_t(w) * 4;
    const unsigned char* pixels = tempData.get();
    // GL returns the bottom row first; the flip copies row h-1-i to row i, so with h = 3 rows 2,
    // 1, 0 become rows 0, 1, 2. Without it, tempData goes in as read and buffer is left unused.
    if (flipImage) {
        for (int i = 0; i < h; ++i) {
            std::memcpy(buffer.get() + size_t(i) * rowBytes, tempData.get() + size_t(h - 1 - i) * rowBytes,
                        rowBytes);
        }
        pixels = buffer.get();
    }

    auto* image = new CCImage();
    // On failure the half-made image is released, so the caller gets either a working image or
    // null.
    if (!image->initWithImageData(pixels, w * h * 4, CCImage::kFmtRawData, w, h, 8)) {
        CCLog("CCRenderTexture: cannot make an image of %d x %d pixels", w, h);
        image->release();
        return nullptr;
    }
    return image;
}

// The path is used exactly as given; the other form puts it under the writable directory instead.
bool CCRenderTexture::saveToFile(const char* szFilePath) {
    CCImage* image = newCCImage(true);
    if (!image) return false;
    const bool saved = image->saveToFile(szFilePath, false);
    image->release();
    return saved;
}

// The format argument is ignored; name is appended straight to the writable path, with no
// separator added here.
bool CCRenderTexture::saveToFile(const char* name, tCCImageFormat format) {
    (void)format;
    CCImage* image = newCCImage(true);
    if (!image) return false;
    const std::string fullPath = CCFileUtils::sharedFileUtils()->getWritablePath() + name;
    const bool saved = image->saveToFile(fullPath.c_str(), true);
    image->release();
    return saved;
}

}  // namespace tarra
