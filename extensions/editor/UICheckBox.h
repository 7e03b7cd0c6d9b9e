// A two-state box: a background box with a front cross shown while selected. A touch that ends
// on the box toggles the state and tells the selected-state listener which way it went.
#pragma once

#include <string>

#include "editor/UIWidget.h"

namespace tarra {
class CCSprite;
}

namespace tarra::extension {

// The value passed to the listener, telling which way the box was toggled.
enum CheckBoxEventType { CHECKBOX_STATE_EVENT_SELECTED = 0, CHECKBOX_STATE_EVENT_UNSELECTED = 1 };

// A member function of a CCObject subclass, called on the listener as (this box, event type).
typedef void (CCObject::*SEL_SelectedStateEvent)(CCObject*, CheckBoxEventType);
// Casts a subclass member pointer to the CCObject form stored by addEventListener.
#define checkboxselectedeventselector(_SELECTOR) (tarra::extension::SEL_SelectedStateEvent)(&_SELECTOR)

class UICheckBox : public UIWidget {
public:
    UICheckBox();
    ~UICheckBox() override;
    static UICheckBox* create();
    bool init() override;

    void loadTextures(const char* backGround, const char* backGroundSelected, const char* cross,
                      const char* backGroundDisabled, const char* frontCrossDisabled,
                      TextureResType texType = TEX_TYPE_LOCAL);
    void loadTextureBackGround(const char* backGround, TextureResType texType = TEX_TYPE_LOCAL);
    void loadTextureBackGroundSelected(const char* backGroundSelected,
                                       TextureResType texType = TEX_TYPE_LOCAL);
    void loadTextureFrontCross(const char* cross, TextureResType texType = TEX_TYPE_LOCAL);
    void loadTextureBackGroundDisabled(const char* backGroundDisabled,
                                       TextureResType texType = TEX_TYPE_LOCAL);
    void loadTextureFrontCrossDisabled(const char* frontCrossDisabled,
                                       TextureResType texType = TEX_TYPE_LOCAL);
    void setSelectedState(bool selected);
    bool getSelectedState() const { return m_bIsSelected; }
    // Holds one listener; a later call replaces the earlier pair. The target is not retained, so
    // it must outlive its registration.
    void addEventListener(CCObject* target, SEL_SelectedStateEvent selector);

    // The five images in drawing order.
    enum Image {
        BACKGROUND,
        BACKGROUND_SELECTED,
        FRONT_CROSS,
        BACKGROUND_DISABLED,
        FRONT_CROSS_DISABLED,
        // Not an image: it gives the slot count that sizes m_images and bounds the loops over it.
        IMAGE_COUNT
    };
    // No bounds check; only the five image values are valid indices.
    CCSprite* getImageRenderer(Image image) const { return m_images[image].sprite; }

    void setAnchorPoint(const CCPoint& pt) override;
    void setFlipX(bool flipX) override;
    void setFlipY(bool flipY) override;
    bool isFlipX() override;
    bool isFlipY() override;
    void onTouchEnded(const CCPoint& touchPoint) override;
    CCNode* getRenderer() override;
    CCSize getContentSize() override;
    const char* getDescription() const override;

protected:
    // The file and type are recorded so that copyKindProperties can load the same image into a
    // clone.
    struct BoxImage {
        CCSprite* sprite = nullptr;
        std::string file;
        TextureResType type = TEX_TYPE_LOCAL;
    };

    void onSizeChanged() override;
    void initRenderer() override;
    void onStateNormal() override;
    void onStatePressed() override;
    void onStateDisabled() override;
    UIWidget* newCloneInstance() override;
    void copyKindProperties(UIWidget* model) override;

    void loadImage(Image image, const char* fileName, TextureResType texType);
    void fitImage(Image image);
    void selectedEvent(CheckBoxEventType type);

    // Indexed by Image, which also fixes the order the sprites are added.
    BoxImage m_images[IMAGE_COUNT];
    // Starts true so that init's setSelectedState(false) is not skipped as a repeat.
    bool m_bIsSelected = true;
    CCObject* m_pSelectedStateEventListener = nullptr;
    // Called only when both this and the target are set.
    SEL_SelectedStateEvent m_pfnSelectedStateEventSelector = nullptr;
};

}  // namespace tarra::extension
