/*
 * Clips a node's children with the stencil buffer, giving each nesting level of clipping nodes its
 * own bit through a file-wide layer index. A visit first sets its bit to the "blocked" value over
 * the whole viewport. It then draws the stencil node into that bit only, and draws the children
 * where this bit and all enclosing bits are set. Last, it restores the stencil state it saved and
 * pops the layer. The stencil node is not a child, so enter and exit calls are forwarded to it by
 * hand.
 */
#include "scene/CCClippingNode.h"

#include "math/GL/matrix.h"
#include "renderer/CCDrawingPrimitives.h"
#include "renderer/CCGL.h"
#include "scene/ccCreate.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra {

namespace {

// Read once by the first initialised clipping node; -1 until then.
GLint s_stencilBits = -1;
// Nesting depth minus one while clipping nodes are being visited.
GLint s_layer = -1;

// Stencil state a clipped visit changes, with the values kept when a query writes nothing.
struct StencilState {
    GLboolean enabled = GL_FALSE;
    GLint writeMask = ~0;
    GLint func = GL_ALWAYS;
    GLint ref = 0;
    GLint valueMask = ~0;
    GLint fail = GL_KEEP;
    GLint passDepthFail = GL_KEEP;
    GLint passDepthPass = GL_KEEP;

    void save() {
        enabled = glIsEnabled(GL_STENCIL_TEST);
        glGetIntegerv(GL_STENCIL_WRITEMASK, &writeMask);
        glGetIntegerv(GL_STENCIL_FUNC, &func);
        glGetIntegerv(GL_STENCIL_REF, &ref);
        glGetIntegerv(GL_STENCIL_VALUE_MASK, &valueMask);
        glGetIntegerv(GL_STENCIL_FAIL, &fail);
        glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &passDepthFail);
        glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &passDepthPass);
    }
    void restore() const {
        glStencilFunc(GLenum(func), ref, GLuint(valueMask));
        glStencilOp(GLenum(fail), GLenum(passDepthFail), GLenum(passDepthPass));
        glStencilMask(GLuint(writeMask));
        // Only disabling is needed here: if the test was on before, visit has left it enabled.
        if (!enabled) glDisable(GL_STENCIL_TEST);
    }
};

struct AlphaTestState {
    GLboolean enabled = GL_FALSE;
    GLint func = GL_ALWAYS;
    GLfloat ref = 1.0f;

    void save() {
        enabled = glIsEnabled(GL_ALPHA_TEST);
        glGetIntegerv(GL_ALPHA_TEST_FUNC, &func);
        glGetFloatv(GL_ALPHA_TEST_REF, &ref);
    }
    void restore() const {
        glAlphaFunc(GLenum(func), ref);
        if (!enabled) glDisable(GL_ALPHA_TEST);
    }
};

// Writes the stencil over the whole viewport whatever the current transforms: identity matrices
// and a rectangle over all of clip space, so moved or scaled ancestors cannot leave parts of the
// window with a stale bit.
void drawFullViewportRect() {
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLPushMatrix();
    kmGLLoadIdentity();
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLPushMatrix();
    kmGLLoadIdentity();
    ccDrawSolidRect(CCPoint(-1, -1), CCPoint(1, 1), ccColor4F{1, 1, 1, 1});
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLPopMatrix();
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLPopMatrix();
}

}  // namespace

CCClippingNode* CCClippingNode::create() { return ccCreateInitialised<CCClippingNode>(); }

CCClippingNode* CCClippingNode::create(CCNode* stencil) {
    return ccAutoreleaseIfInitialised(new CCClippingNode(),
                                      [stencil](CCClippingNode* node) { return node->init(stencil); });
}

CCClippingNode::~CCClippingNode() { CC_SAFE_RELEASE(m_pStencil); }

bool CCClippingNode::init() { return init(nullptr); }

bool CCClippingNode::init(CCNode* stencil) {
    setStencil(stencil);
    m_fAlphaThreshold = 1.0f;
    m_bInverted = false;
    // Queried once for the whole program. A context without a stencil buffer stores 0, not -1, so
    // it is never asked again and every visit draws unclipped.
    if (s_stencilBits == -1) {
        GLint bits = 0;
        glGetIntegerv(GL_STENCIL_BITS, &bits);
        s_stencilBits = bits;
    }
    return true;
}

void CCClippingNode::setStencil(CCNode* stencil) { ccReplaceRetained(m_pStencil, stencil); }

void CCClippingNode::onEnter() {
    CCNode::onEnter();
    if (m_pStencil) m_pStencil->onEnter();
}

void CCClippingNode::onEnterTransitionDidFinish() {
    CCNode::onEnterTransitionDidFinish();
    if (m_pStencil) m_pStencil->onEnterTransitionDidFinish();
}

void CCClippingNode::onExitTransitionDidStart() {
    if (m_pStencil) m_pStencil->onExitTransitionDidStart();
    CCNode::onExitTransitionDidStart();
}

void CCClippingNode::onExit() {
    if (m_pStencil) m_pStencil->onExit();
    CCNode::onExit();
}

void CCClippingNode::visit() {
    if (s_stencilBits < 1) {
        CCNode::visit();
        return;
    }
    // With no visible stencil no bit is written: a normal node shows none of its children and an
    // inverted one shows all of them.
    if (!m_pStencil || !m_pStencil->isVisible()) {
        if (m_bInverted) CCNode::visit();
        return;
    }
    // Every bit is taken by enclosing clipping nodes: draw unclipped.
    if (s_layer + 1 == s_stencilBits) {
        CCNode::visit();
        return;
    }

    ++s_layer;
    // Layer 0 uses bit 1 and layer 2 uses bit 4; maskAndLower adds the bits of the enclosing
    // levels, e.g. 4 | 3 = 7.
    const GLuint mask = 1u << s_layer;
    const GLuint maskAndLower = mask | (mask - 1);

    StencilState saved;
    saved.save();

    glEnable(GL_STENCIL_TEST);
    glStencilMask(mask);
    // The clear honours the stencil write mask set just above, so only this level's bit is
    // touched.
    glClear(GL_STENCIL_BUFFER_BIT);

    GLboolean depthWriteMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWriteMask);
    glDepthMask(GL_FALSE);

    glStencilFunc(GL_NEVER, GLint(mask), mask);
    // With GL_NEVER every fragment fails, so only the fail operation acts: no colour is drawn, and
    // the rectangle writes 0 into the bit (or the bit itself when inverted).
    glStencilOp(m_bInverted ? GL_REPLACE : GL_ZERO, GL_KEEP, GL_KEEP);
    drawFullViewportRect();

    glStencilFunc(GL_NEVER, GLint(mask), mask);
    // The stencil shapes write the opposite value, so in either mode the bit ends up set exactly
    // where children may draw.
    glStencilOp(m_bInverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);

    // E.g. a threshold of 0.5 discards stencil fragments with alpha of 0.5 or less before the
    // stencil operation, so those pixels keep the rectangle's value.
    const bool alphaTest = m_fAlphaThreshold < 1.0f;
    AlphaTestState savedAlpha;
    if (alphaTest) {
        savedAlpha.save();
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, m_fAlphaThreshold);
    }

    kmGLPushMatrix();
    transform();
    m_pStencil->visit();
    kmGLPopMatrix();

    if (alphaTest) savedAlpha.restore();
    glDepthMask(depthWriteMask);

    // Children pass only where every bit up to this level is set: at layer 1 the reference and
    // mask are both 3, so a pixel blocked by the enclosing level fails.
    glStencilFunc(GL_EQUAL, GLint(maskAndLower), maskAndLower);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    CCNode::visit();

    saved.restore();
    // Popping after the restore lets a sibling clipping node visited next reuse the same bit.
    --s_layer;
}

}  // namespace tarra
