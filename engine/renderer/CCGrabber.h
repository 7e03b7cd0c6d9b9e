// Redirects drawing into a texture through a framebuffer object.
#pragma once

#include "base/CCObject.h"
#include "renderer/CCGL.h"

namespace tarra {

class CCTexture2D;

class CCGrabber : public CCObject {
public:
    CCGrabber();
    ~CCGrabber() override;

    // Attaches the texture as the framebuffer's colour target.
    void grab(CCTexture2D* texture);
    // Switches drawing to the framebuffer, cleared to transparent black.
    void beforeRender(CCTexture2D* texture);
    // Restores the framebuffer and clear colour saved by beforeRender.
    void afterRender(CCTexture2D* texture);

    GLuint getFBO() const { return m_FBO; }

private:
    CCGrabber(const CCGrabber&) = delete;
    CCGrabber& operator=(const CCGrabber&) = delete;

    GLuint m_FBO = 0;
    GLint m_oldFBO = 0;
    GLfloat m_oldClearColor[4] = {0, 0, 0, 0};
};

}  // namespace tarra
