// A push button: a title label over a nine-slice background, both chosen per control state (with
// the normal state as fallback), sized to the label plus margins or to a preferred size, and
// zoomed a little while pressed. Reports the touch events of the control base.
#pragma once

#include <string>

#include "controls/CCControl.h"

namespace tarra {
class CCString;
class CCSpriteFrame;
}  // namespace tarra

namespace tarra::extension {

class CCScale9Sprite;

// Tag of the zoom action run while the button is pressed.
constexpr int kZoomActionTag = 0xCCCB0001;

class CCControlButton : public CCControl {
public:
    static CCControlButton* create();
    static CCControlButton* create(CCNode* label, CCScale9Sprite* backgroundSprite);
    static CCControlButton* create(const std::string& title, const char* fontName, float fontSize);
    static CCControlButton* create(CCScale9Sprite* sprite);

    CCControlButton();
    ~CCControlButton() override;

    bool init() override;
    // The label must implement both the label and the colour interfaces (CCLabelTTF, CCLabelBMFont).
    virtual bool initWithLabelAndBackgroundSprite(CCNode* label, CCScale9Sprite* backgroundSprite);
    virtual bool initWithTitleAndFontNameAndFontSize(const std::string& title, const char* fontName,
                                                     float fontSize);
    virtual bool initWithBackgroundSprite(CCScale9Sprite* sprite);

    void needsLayout() override;
    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

    GLubyte getOpacity() override;
    void setOpacity(GLubyte opacity) override;
    const ccColor3B& getColor() override;
    void setColor(const ccColor3B& color) override;

    virtual CCString* getCurrentTitle() { return m_currentTitle; }
    virtual const ccColor3B& getCurrentTitleColor() { return m_currentTitleColor; }
    virtual CCNode* getTitleLabel() { return m_titleLabel; }
    virtual void setTitleLabel(CCNode* label);
    virtual CCScale9Sprite* getBackgroundSprite() { return m_backgroundSprite; }
    virtual void setBackgroundSprite(CCScale9Sprite* sprite);
    virtual CCSize getPreferredSize() { return m_preferredSize; }
    virtual void setPreferredSize(CCSize size);
    virtual bool getZoomOnTouchDown() { return m_zoomOnTouchDown; }
    virtual void setZoomOnTouchDown(bool zoom) { m_zoomOnTouchDown = zoom; }
    virtual CCPoint getLabelAnchorPoint() { return m_labelAnchorPoint; }
    virtual void setLabelAnchorPoint(CCPoint anchorPoint);
    virtual CCDictionary* getTitleDispatchTable() { return m_titleDispatchTable; }
    virtual void setTitleDispatchTable(CCDictionary* table);
    virtual CCDictionary* getTitleColorDispatchTable() { return m_titleColorDispatchTable; }
    virtual void setTitleColorDispatchTable(CCDictionary* table);
    virtual CCDictionary* getTitleLabelDispatchTable() { return m_titleLabelDispatchTable; }
    virtual void setTitleLabelDispatchTable(CCDictionary* table);
    virtual CCDictionary* getBackgroundSpriteDispatchTable() { return m_backgroundSpriteDispatchTable; }
    virtual void setBackgroundSpriteDispatchTable(CCDictionary* table);
    virtual int getVerticalMargin() { return m_verticalMargin; }
    virtual int getHorizontalOrigin() { return m_horizontalMargin; }
    virtual void setMargins(int marginH, int marginV);

    bool isPushed() { return m_isPushed; }
    void setAdjustBackgroundImage(bool adjustBackgroundImage);
    bool doesAdjustBackgroundImage() { return m_doesAdjustBackgroundImage; }

    virtual CCString* getTitleForState(CCControlState state);
    // A null title removes the state's own title.
    virtual void setTitleForState(CCString* title, CCControlState state);
    virtual const ccColor3B getTitleColorForState(CCControlState state);
    virtual void setTitleColorForState(ccColor3B color, CCControlState state);
    virtual CCNode* getTitleLabelForState(CCControlState state);
    virtual void setTitleLabelForState(CCNode* label, CCControlState state);
    virtual void setTitleTTFForState(const char* fntFile, CCControlState state);
    virtual const char* getTitleTTFForState(CCControlState state);
    virtual void setTitleTTFSizeForState(float size, CCControlState state);
    virtual float getTitleTTFSizeForState(CCControlState state);
    virtual void setTitleBMFontForState(const char* fntFile, CCControlState state);
    virtual const char* getTitleBMFontForState(CCControlState state);
    virtual CCScale9Sprite* getBackgroundSpriteForState(CCControlState state);
    virtual void setBackgroundSpriteForState(CCScale9Sprite* sprite, CCControlState state);
    virtual void setBackgroundSpriteFrameForState(CCSpriteFrame* spriteFrame, CCControlState state);

protected:
    // The entry of the state, else of the normal state, else null.
    static CCObject* entryForState(CCDictionary* table, CCControlState state);
    // Lays the button out again when the state is the current one.
    void layoutIfCurrent(CCControlState state);
    // Removes the state's node of the table from the button and the table.
    void removeStateNode(CCDictionary* table, CCControlState state);

    CCString* m_currentTitle = nullptr;
    ccColor3B m_currentTitleColor = {255, 255, 255};
    bool m_doesAdjustBackgroundImage = false;
    CCNode* m_titleLabel = nullptr;
    CCScale9Sprite* m_backgroundSprite = nullptr;
    CCSize m_preferredSize;
    bool m_zoomOnTouchDown = false;
    CCPoint m_labelAnchorPoint;
    bool m_isPushed = false;
    bool m_parentInited = false;
    CCDictionary* m_titleDispatchTable = nullptr;
    CCDictionary* m_titleColorDispatchTable = nullptr;
    CCDictionary* m_titleLabelDispatchTable = nullptr;
    CCDictionary* m_backgroundSpriteDispatchTable = nullptr;
    int m_verticalMargin = 2;
    int m_horizontalMargin = 8;
};

}  // namespace tarra::extension
