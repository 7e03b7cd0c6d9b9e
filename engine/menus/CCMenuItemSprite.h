// A menu item that shows one of up to three image nodes: the normal image, the selected image
// while a touch is on it, the disabled image while it is disabled. The images are children of the
// item (tags 1, 2 and 3) drawn from their bottom-left corner.
#pragma once

#include "menus/CCMenuItem.h"

namespace tarra {

class CCMenuItemSprite : public CCMenuItem {
public:
    static CCMenuItemSprite* create(CCNode* normalSprite, CCNode* selectedSprite,
                                    CCNode* disabledSprite = nullptr);
    static CCMenuItemSprite* create(CCNode* normalSprite, CCNode* selectedSprite, CCObject* target,
                                    SEL_MenuHandler selector);
    static CCMenuItemSprite* create(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite,
                                    CCObject* target, SEL_MenuHandler selector);

    bool initWithNormalSprite(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite,
                              CCObject* target, SEL_MenuHandler selector);

    virtual CCNode* getNormalImage();
    virtual void setNormalImage(CCNode* image);
    virtual CCNode* getSelectedImage();
    virtual void setSelectedImage(CCNode* image);
    virtual CCNode* getDisabledImage();
    virtual void setDisabledImage(CCNode* image);
    virtual void updateImagesVisibility();

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    // Puts image into the role held by slot: adds it as a child under the role's tag and removes
    // the node the role held before. False when the image cannot become this item's child.
    bool replaceImage(CCNode*& slot, CCNode* image, int tag);

    CCNode* m_pNormalImage = nullptr;
    CCNode* m_pSelectedImage = nullptr;
    CCNode* m_pDisabledImage = nullptr;
};

}  // namespace tarra
