// The container widget ("Layout" in widget files): a rectangle that can clip its children, show a
// background image (plain or nine-slice) and a solid or gradient background colour, and place its
// children by absolute positions, a vertical or horizontal stack, or relative alignments. Scroll,
// list and page views and the root widget derive from it.
#pragma once

#include <string>

#include "editor/UIWidget.h"

namespace tarra {
class CCLayerColor;
class CCLayerGradient;
}  // namespace tarra

namespace tarra::extension {

enum LayoutType {
    LAYOUT_ABSOLUTE = 0,
    LAYOUT_LINEAR_VERTICAL = 1,
    LAYOUT_LINEAR_HORIZONTAL = 2,
    LAYOUT_RELATIVE = 3,
};

enum BackGroundColorType {
    BG_COLOR_NONE = 0,
    BG_COLOR_SOLID = 1,
    BG_COLOR_GRADIENT = 2,
};

class UILayout : public UIWidget {
public:
    static UILayout* create();

    UILayout();
    ~UILayout() override;

    virtual void setClippingEnabled(bool enabled);
    virtual bool isClippingEnabled();
    virtual void setLayoutType(LayoutType type);
    virtual LayoutType getLayoutType() const;
    // Places the children by the layout type; absolute layouts leave them where they are.
    virtual void doLayout();
    virtual void setClippingEnable(bool enabled);

    // Supplies a missing parameter of the layout's kind; no layout pass runs.
    bool addChild(UIWidget* child) override;
    void setColor(const ccColor3B& color) override;
    void setOpacity(GLubyte opacity) override;
    // The rectangle (0, 0, size) in the render node's space: the anchor plays no part.
    bool hitTest(const CCPoint& pt) override;
    CCSize getContentSize() override;
    const char* getDescription() const override;
    bool init() override;

    void onSizeChanged() override;
    void initRenderer() override;
    UIWidget* newCloneInstance() override;
    void copyKindProperties(UIWidget* model) override;
    void cloneChildrenFrom(UIWidget* model) override;

    // Gives the child a parameter of the layout's kind when it has none.
    void supplyMissingLayoutParameter(UIWidget* child);

    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return m_bBackGroundScale9Enabled; }
    void setBackGroundImage(const char* fileName, TextureResType texType = TEX_TYPE_LOCAL);
    void setBackGroundImageCapInsets(const CCRect& capInsets);
    void removeBackGroundImage();
    const CCSize& getBackGroundImageTextureSize() const { return m_backGroundImageTextureSize; }
    CCNode* getBackGroundImage() const { return m_pBackGroundImage; }

    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return m_colorType; }
    void setBackGroundColor(const ccColor3B& color);
    void setBackGroundColor(const ccColor3B& startColor, const ccColor3B& endColor);
    void setBackGroundColorOpacity(GLubyte opacity);
    void setBackGroundColorVector(const CCPoint& vector);
    CCLayerColor* getColorRender() const { return m_pColorRender; }
    CCLayerGradient* getGradientRender() const { return m_pGradientRender; }

protected:
    void doLinearVerticalLayout();
    void doLinearHorizontalLayout();
    void doRelativeLayout();
    void addBackGroundImageNode();

    bool m_bClippingEnabled = false;
    bool m_bBackGroundScale9Enabled = false;
    CCNode* m_pBackGroundImage = nullptr;
    std::string m_strBackGroundImageFileName;
    CCRect m_backGroundImageCapInsets;
    BackGroundColorType m_colorType = BG_COLOR_NONE;
    TextureResType m_eBGImageTexType = TEX_TYPE_LOCAL;
    CCLayerColor* m_pColorRender = nullptr;
    CCLayerGradient* m_pGradientRender = nullptr;
    ccColor3B m_cColor{255, 255, 255};
    ccColor3B m_gStartColor{255, 255, 255};
    ccColor3B m_gEndColor{255, 255, 255};
    CCPoint m_alongVector{0.0f, -1.0f};
    GLubyte m_nCOpacity = 255;
    CCSize m_backGroundImageTextureSize;
    LayoutType m_eLayoutType = LAYOUT_ABSOLUTE;
};

}  // namespace tarra::extension
