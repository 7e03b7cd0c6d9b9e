// A colour picker: a panel with a hue ring and a saturation/brightness square, all drawn from
// "extensions/CCControlColourPickerSpriteSheet.plist". The chosen colour is the layer's colour;
// every change made by touch sends the value-changed event.
#pragma once

#include "controls/CCControl.h"
#include "controls/CCControlUtils.h"

namespace tarra {
class CCSprite;
}

namespace tarra::extension {

class CCControlHuePicker;
class CCControlSaturationBrightnessPicker;

class CCControlColourPicker : public CCControl {
public:
    static CCControlColourPicker* create();

    CCControlColourPicker();
    ~CCControlColourPicker() override;

    virtual CCControlSaturationBrightnessPicker* getcolourPicker() { return m_colourPicker; }
    virtual void setcolourPicker(CCControlSaturationBrightnessPicker* picker);
    virtual CCControlHuePicker* getHuePicker() { return m_huePicker; }
    virtual void setHuePicker(CCControlHuePicker* picker);
    virtual CCSprite* getBackground() { return m_background; }
    virtual void setBackground(CCSprite* sprite);

    bool init() override;
    // Moves both pickers to the colour; sends no event.
    void setColor(const ccColor3B& colour) override;
    void setEnabled(bool enabled) override;
    bool ccTouchBegan(CCTouch*, CCEvent*) override { return false; }

    void onHueChanged(CCObject* sender, CCControlEvent event);
    void onSaturationBrightnessChanged(CCObject* sender, CCControlEvent event);
    ccHSVColor getHSV() const { return m_hsv; }

protected:
    void updatePickersFromHSV();
    void updateHueAndTint();
    void applyHSVToLayerColour();

    ccHSVColor m_hsv;
    CCControlSaturationBrightnessPicker* m_colourPicker = nullptr;
    CCControlHuePicker* m_huePicker = nullptr;
    CCSprite* m_background = nullptr;
};

}  // namespace tarra::extension
