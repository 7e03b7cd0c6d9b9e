// Fixture for scene tests that draw through the director: the headless context behind a GL view
// of 1136 x 640 points, a 2D projection of one unit per pixel and an autorelease pool per test.
#pragma once

#include "../renderer/RendererTest.h"
#include "director/CCDirector.h"
#include "platform/linux/CCEGLView.h"

namespace tarra_test {

namespace colors {
const Rgba kNone{0, 0, 0, 0};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
}  // namespace colors

class DirectorGLTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        tarra::CCDirector* director = tarra::CCDirector::sharedDirector();
        if (!director->getOpenGLView()) {
            tarra::CCEGLView* view = tarra::CCEGLView::sharedOpenGLView();
            view->setFrameSize(float(HeadlessGL::kWidth), float(HeadlessGL::kHeight));
            view->setDesignResolutionSize(float(HeadlessGL::kWidth), float(HeadlessGL::kHeight),
                                          tarra::kResolutionExactFit);
            director->setOpenGLView(view);
        }
        director->setProjection(tarra::kCCDirectorProjection2D);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
};

}  // namespace tarra_test
