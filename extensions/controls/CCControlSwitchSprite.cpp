/*
 * A sprite whose texture shows the on and off sprites and their labels side by side, shifted left
 * by the slider x. On each layout they are redrawn into a render texture the size of the mask.
 * draw binds that strip and the mask to texture units 0 and 1 for a two-texture shader, and the
 * thumb, the only real child, is drawn on top at the seam. setSliderXPosition clamps x between the
 * off and on positions and lays out again, and updateTweenAction lets a tween drive it.
 */
#include "controls/CCControlSwitchSprite.h"

#include <cstddef>

#include "labels/CCLabelTTF.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCTexture2D.h"
#include "renderer/ccGLStateCache.h"
#include "renderer/ccShaders.h"
#include "scene/CCRenderTexture.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra::extension {

CCControlSwitchSprite::CCControlSwitchSprite() = default;

CCControlSwitchSprite::~CCControlSwitchSprite() {
    CC_SAFE_RELEASE(m_onSprite);
    CC_SAFE_RELEASE(m_offSprite);
    CC_SAFE_RELEASE(m_thumbSprite);
    CC_SAFE_RELEASE(m_onLabel);
    CC_SAFE_RELEASE(m_offLabel);
    CC_SAFE_RELEASE(m_maskTexture);
}

bool CCControlSwitchSprite::initWithMaskSprite(CCSprite* maskSprite, CCSprite* onSprite, CCSprite* offSprite,
                                               CCSprite* thumbSprite, CCLabelTTF* onLabel,
                                               CCLabelTTF* offLabel) {
    // The mask must have a texture because the sprite's first texture and its size both come from
    // it.
    if (!maskSprite || !onSprite || !offSprite || !thumbSprite || !maskSprite->getTexture()) {
        CCLog("CCControlSwitchSprite: a mask with a texture, an on, an off and a thumb sprite are required");
        return false;
    }
    if (!CCSprite::initWithTexture(maskSprite->getTexture())) return false;

    m_onPosition = 0;
    // At the off end the thumb's centre is half its width from the left edge: with on width 100
    // and thumb width 40, off is -80 and the thumb x is 100 - 80 = 20.
    m_offPosition = thumbSprite->getContentSize().width / 2 - onSprite->getContentSize().width;
    m_sliderXPosition = m_onPosition;

    setOnSprite(onSprite);
    setOffSprite(offSprite);
    setThumbSprite(thumbSprite);
    setOnLabel(onLabel);
    setOffLabel(offLabel);
    // Only the thumb joins the tree; the on and off sprites and the labels are drawn through visit
    // into the render texture.
    addChild(m_thumbSprite);
    setMaskTexture(maskSprite->getTexture());

    auto* program = new CCGLProgram();
    program->initWithVertexShaderByteArray(ccPositionTextureColor_vert, ccExSwitchMask_frag);
    setShaderProgram(program);
    program->release();
    // Attributes are bound before link, because bindings take effect only when the program links;
    // this makes them match the indices used in draw.
    program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    program->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
    program->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
    program->link();
    program->updateUniforms();
    // Cached for draw, which points u_texture at unit 0 and u_mask at unit 1.
    m_textureLocation = uint32_t(program->getUniformLocationForName("u_texture"));
    m_maskLocation = uint32_t(program->getUniformLocationForName("u_mask"));

    setContentSize(m_maskTexture->getContentSize());
    needsLayout();
    return true;
}

void CCControlSwitchSprite::setMaskTexture(CCTexture2D* texture) {
    ccReplaceRetained(m_maskTexture, texture);
}
void CCControlSwitchSprite::setOnSprite(CCSprite* sprite) { ccReplaceRetained(m_onSprite, sprite); }
void CCControlSwitchSprite::setOffSprite(CCSprite* sprite) { ccReplaceRetained(m_offSprite, sprite); }
void CCControlSwitchSprite::setThumbSprite(CCSprite* sprite) { ccReplaceRetained(m_thumbSprite, sprite); }
void CCControlSwitchSprite::setOnLabel(CCLabelTTF* label) { ccReplaceRetained(m_onLabel, label); }
void CCControlSwitchSprite::setOffLabel(CCLabelTTF* label) { ccReplaceRetained(m_offLabel, label); }

void CCControlSwitchSprite::updateTweenAction(float value, const char*) { setSliderXPosition(value); }

void CCControlSwitchSprite::setSliderXPosition(float sliderXPosition) {
    // With off -80 and on 0, -100 becomes -80 and 10 becomes 0.
    if (sliderXPosition <= m_offPosition) sliderXPosition = m_offPosition;
    if (sliderXPosition >= m_onPosition) sliderXPosition = m_onPosition;
    m_sliderXPosition = sliderXPosition;
    needsLayout();
}

void CCControlSwitchSprite::needsLayout() {
    if (!m_onSprite || !m_offSprite || !m_thumbSprite || !m_maskTexture) return;
    const CCSize onSize = m_onSprite->getContentSize();
    const CCSize offSize = m_offSprite->getContentSize();
    const CCSize maskSize = m_maskTexture->getContentSize();
    const float thumbWidth = m_thumbSprite->getContentSize().width;

    m_onSprite->setPosition(CCPoint(onSize.width / 2 + m_sliderXPosition, onSize.height / 2));
    m_offSprite->setPosition(
        CCPoint(onSize.width + offSize.width / 2 + m_sliderXPosition, offSize.height / 2));
    m_thumbSprite->setPosition(CCPoint(onSize.width + m_sliderXPosition, maskSize.height / 2));
    if (m_onLabel) {
        // Each label sits a sixth of the thumb width away from the thumb, on its own sprite's
        // side.
        m_onLabel->setPosition(CCPoint(m_onSprite->getPosition().x - thumbWidth / 6, onSize.height / 2));
    }
    if (m_offLabel) {
        m_offLabel->setPosition(CCPoint(m_offSprite->getPosition().x + thumbWidth / 6, offSize.height / 2));
    }

    // The size is cut to whole pixels, and any part of the strip beyond the mask's bounds falls
    // outside the render texture.
    CCRenderTexture* strip = CCRenderTexture::create(int(maskSize.width), int(maskSize.height));
    // If the render texture cannot be made, the positions are updated but the old strip texture
    // stays.
    if (!strip) return;
    strip->begin();
    m_onSprite->visit();
    m_offSprite->visit();
    if (m_onLabel) m_onLabel->visit();
    if (m_offLabel) m_offLabel->visit();
    strip->end();

    setTexture(strip->getSprite()->getTexture());
    // The render texture's image is upside down relative to the sprite, so it is flipped back.
    setFlipY(true);
}

void CCControlSwitchSprite::draw() {
    ccGLEnable(static_cast<ccGLServerState>(getGLServerState()));
    CCGLProgram* program = getShaderProgram();
    program->use();
    program->setUniformsForBuiltins();

    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    ccGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    ccGLBindTexture2DN(0, getTexture() ? getTexture()->getName() : 0);
    glUniform1i(GLint(m_textureLocation), 0);
    ccGLBindTexture2DN(1, m_maskTexture ? m_maskTexture->getName() : 0);
    glUniform1i(GLint(m_maskLocation), 1);

    constexpr GLsizei kStride = sizeof(ccV3F_C4B_T2F);
    // The quad's four vertices lie back to back from tl, so one strided pointer per attribute
    // covers the whole triangle strip.
    const char* base = reinterpret_cast<const char*>(&m_sQuad.tl);
    glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, kStride,
                          base + offsetof(ccV3F_C4B_T2F, vertices));
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          base + offsetof(ccV3F_C4B_T2F, colors));
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, kStride,
                          base + offsetof(ccV3F_C4B_T2F, texCoords));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Leaves unit 0 as the active unit for later drawing.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace tarra::extension
