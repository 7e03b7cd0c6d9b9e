// The drawing of a switch: the on image, the off image and their labels composed into a render
// texture at the strip position, drawn through a shader that takes its alpha from the mask image.
// The thumb is an ordinary child drawn over the composition.
#pragma once

#include <cstdint>

#include "actions/CCActionTween.h"
#include "sprites/CCSprite.h"

namespace tarra {
class CCLabelTTF;
class CCTexture2D;
}  // namespace tarra

namespace tarra::extension {

class CCControlSwitchSprite : public CCSprite, public CCActionTweenDelegate {
public:
    CCControlSwitchSprite();
    ~CCControlSwitchSprite() override;

    // Labels may be null.
    bool initWithMaskSprite(CCSprite* maskSprite, CCSprite* onSprite, CCSprite* offSprite,
                            CCSprite* thumbSprite, CCLabelTTF* onLabel, CCLabelTTF* offLabel);
    void draw() override;
    // Renders the strip at its current position into a fresh texture.
    void needsLayout();

    // Held between offPosition and onPosition.
    void setSliderXPosition(float sliderXPosition);
    float getSliderXPosition() { return m_sliderXPosition; }

    void updateTweenAction(float value, const char* key) override;

    virtual float getOnPosition() { return m_onPosition; }
    virtual void setOnPosition(float value) { m_onPosition = value; }
    virtual float getOffPosition() { return m_offPosition; }
    virtual void setOffPosition(float value) { m_offPosition = value; }
    virtual CCTexture2D* getMaskTexture() { return m_maskTexture; }
    virtual void setMaskTexture(CCTexture2D* texture);
    virtual uint32_t getTextureLocation() { return m_textureLocation; }
    virtual void setTextureLocation(uint32_t location) { m_textureLocation = location; }
    virtual uint32_t getMaskLocation() { return m_maskLocation; }
    virtual void setMaskLocation(uint32_t location) { m_maskLocation = location; }
    virtual CCSprite* getOnSprite() { return m_onSprite; }
    virtual void setOnSprite(CCSprite* sprite);
    virtual CCSprite* getOffSprite() { return m_offSprite; }
    virtual void setOffSprite(CCSprite* sprite);
    virtual CCSprite* getThumbSprite() { return m_thumbSprite; }
    virtual void setThumbSprite(CCSprite* sprite);
    virtual CCLabelTTF* getOnLabel() { return m_onLabel; }
    virtual void setOnLabel(CCLabelTTF* label);
    virtual CCLabelTTF* getOffLabel() { return m_offLabel; }
    virtual void setOffLabel(CCLabelTTF* label);

private:
    float m_sliderXPosition = 0;
    float m_onPosition = 0;
    float m_offPosition = 0;
    CCTexture2D* m_maskTexture = nullptr;
    uint32_t m_textureLocation = 0;
    uint32_t m_maskLocation = 0;
    CCSprite* m_onSprite = nullptr;
    CCSprite* m_offSprite = nullptr;
    CCSprite* m_thumbSprite = nullptr;
    CCLabelTTF* m_onLabel = nullptr;
    CCLabelTTF* m_offLabel = nullptr;
};

}  // namespace tarra::extension
