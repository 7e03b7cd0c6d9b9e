/*
 * Presents the GL view as a lazily made singleton over EAGLView. Rectangles given in points are
 * scaled by the frame zoom factor before the GL viewport and scissor calls, and end() stops the
 * frame timer, detaches the view and deletes this instance.
 */
#include "platform/linux/CCEGLView.h"

#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/EAGLView.h"
#include "renderer/CCGL.h"

namespace tarra {

namespace {
CCEGLView* s_sharedOpenGLView = nullptr;
}

CCEGLView* CCEGLView::sharedOpenGLView() {
    if (!s_sharedOpenGLView) s_sharedOpenGLView = new CCEGLView();
    return s_sharedOpenGLView;
}

CCEGLView::~CCEGLView() {
    if (s_sharedOpenGLView == this) s_sharedOpenGLView = nullptr;
}

void CCEGLView::end() {
    CCDirectorCaller::sharedDirectorCaller()->end();
    if (EAGLView* view = EAGLView::sharedEGLView()) view->removeFromSuperview();
    // The destructor clears the shared pointer, so the next sharedOpenGLView() makes a new one.
    delete this;
}

bool CCEGLView::isOpenGLReady() { return EAGLView::sharedEGLView() != nullptr; }

void CCEGLView::swapBuffers() {}

void CCEGLView::setIMEKeyboardState(bool) {}

float CCEGLView::zoomFactor() const {
    EAGLView* view = EAGLView::sharedEGLView();
    return view ? view->getFrameZoomFactor() : 1.0f;
}

void CCEGLView::setViewPortInPoints(float x, float y, float w, float h) {
    IntRect r = pointsToFrame(x, y, w, h, zoomFactor());
    glViewport(r.x, r.y, r.w, r.h);
}

void CCEGLView::setScissorInPoints(float x, float y, float w, float h) {
    IntRect r = pointsToFrame(x, y, w, h, zoomFactor());
    glScissor(r.x, r.y, r.w, r.h);
}

}  // namespace tarra
