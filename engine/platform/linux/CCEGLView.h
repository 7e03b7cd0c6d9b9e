// The engine's GL view on this platform: the GL view protocol over the one EAGLView window.
#pragma once

#include "platform/CCEGLViewProtocol.h"

namespace tarra {

class CCEGLView : public CCEGLViewProtocol {
public:
    // Created on first use; end() destroys it.
    static CCEGLView* sharedOpenGLView();

    // Stops the frame timer, detaches the window and deletes this view.
    void end() override;
    bool isOpenGLReady() override;
    // Empty: the frame timer presents the frame after each tick.
    void swapBuffers() override;
    void setIMEKeyboardState(bool open) override;
    // As the protocol's, also multiplied by the window's zoom factor.
    void setViewPortInPoints(float x, float y, float w, float h) override;
    void setScissorInPoints(float x, float y, float w, float h) override;

    ~CCEGLView() override;

private:
    CCEGLView() = default;
    float zoomFactor() const;
};

}  // namespace tarra
