// A progress bar: one bar image showing a whole-number percentage of its length, growing from the
// left or the right end; cropped in sprite mode, shortened in nine-slice mode.
#pragma once

#include <string>

#include "editor/UIWidget.h"

namespace tarra::extension {

enum LoadingBarType { LOADINGBAR_TYPE_LEFT = 0, LOADINGBAR_TYPE_RIGHT = 1 };

class UILoadingBar : public UIWidget {
public:
    UILoadingBar();
    ~UILoadingBar() override;
    static UILoadingBar* create();

    void setDirection(int direction);
    int getDirection() const { return m_nBarType; }
    void loadTexture(const char* texture, TextureResType texType = TEX_TYPE_LOCAL);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_bScale9Enabled; }
    void setCapInsets(const CCRect& capInsets);
    void setPercent(int percent);
    int getPercent() const { return m_nPercent; }
    float getTotalLength() const { return m_fTotalLength; }

    void setIgnoreSize(bool ignore) override;
    CCNode* getRenderer() override;
    CCSize getContentSize() override;
    const char* getDescription() const override;

protected:
    void onSizeChanged() override;
    void initRenderer() override;
    UIWidget* newCloneInstance() override;
    void copyKindProperties(UIWidget* model) override;
    void fitBarToSize();
    void setScale9Scale();
    // Anchor point and, in sprite mode, flip of the bar for the direction.
    void applyDirectionLook();
    void positionBar();

    int m_nBarType = LOADINGBAR_TYPE_LEFT;
    int m_nPercent = 100;
    float m_fTotalLength = 0.0f;
    CCNode* m_pBarRenderer = nullptr;
    TextureResType m_eRenderBarTexType = TEX_TYPE_LOCAL;
    CCSize m_barRendererTextureSize;
    bool m_bScale9Enabled = false;
    bool m_bPrevIgnoreSize = true;
    CCRect m_capInsets;
    std::string m_strTextureFile;
};

}  // namespace tarra::extension
