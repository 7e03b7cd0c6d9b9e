/*
 * Starts the game on the shared director and GL view. The 960 x 640 design size is set first, then
 * the frame size picks one of five resolution records. The record supplies the search path and the
 * content scale, and for wide frames only it also supplies a 1136 x 640 design size. Going to the
 * background stops the animation and pauses the music and effects; coming back undoes those steps
 * in the same order.
 */
#include "AppDelegate.h"

#include <vector>

#include "GameSound.h"
#include "MenuScene.h"
#include "SimpleAudioEngine.h"
#include "director/CCDirector.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCEGLView.h"

using namespace tarra;

namespace tarravel {

namespace {
const ResolutionResource kSmall = {CCSize(480, 320), "iphonehd"};
const ResolutionResource kMedium = {CCSize(960, 640), "iphonehd"};
const ResolutionResource kWide = {CCSize(1136, 640), "iphonehd"};
const ResolutionResource kLarge = {CCSize(1024, 768), "iphonehd"};
const ResolutionResource kExtraLarge = {CCSize(2048, 1536), "iphonehd"};
const CCSize kDesignSize(960, 640);
}  // namespace

// The smaller ratio keeps the whole design inside the resource. For 1136 x 640 the ratios are 1
// and 1.183, giving 1. For 2048 x 1536 they are 2.4 and 2.133, giving 2.133. For 480 x 320 both
// are 0.5.
float AppDelegate::ContentScaleOf(const ResolutionResource& resource) {
    float h = resource.size.height / kDesignSize.height;
    float w = resource.size.width / kDesignSize.width;
    return h > w ? w : h;
}

ResolutionChoice AppDelegate::ChooseResolution(const CCSize& frame) {
    const ResolutionResource* resource = &kSmall;
    CCSize design = kDesignSize;
    if (frame.height > kLarge.size.height) {
        resource = &kExtraLarge;
    } else if (frame.height > kMedium.size.height) {
        resource = &kLarge;
    } else if (frame.height > kSmall.size.height && frame.width > kMedium.size.width) {
        resource = &kWide;
        design = kWide.size;
    } else if (frame.height > kSmall.size.height) {
        resource = &kMedium;
    }
    return {design, resource->directory, ContentScaleOf(*resource)};
}

AppDelegate::~AppDelegate() { TarraAudio::SimpleAudioEngine::end(); }

bool AppDelegate::applicationDidFinishLaunching() {
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    director->setOpenGLView(view);
    std::vector<std::string> searchPaths;
    view->setDesignResolutionSize(kDesignSize.width, kDesignSize.height, kResolutionNoBorder);
    ResolutionChoice choice = ChooseResolution(view->getFrameSize());
    // Only the wide branch changes the design size, so the view is set again only in that case.
    if (!choice.designSize.equals(kDesignSize)) {
        view->setDesignResolutionSize(choice.designSize.width, choice.designSize.height, kResolutionNoBorder);
    }
    searchPaths.push_back(choice.searchPath);
    director->setContentScaleFactor(choice.contentScale);
    CCFileUtils::sharedFileUtils()->setSearchPaths(searchPaths);
    director->setDisplayStats(false);
    // Thirty frames a second.
    director->setAnimationInterval(1.0 / 30);
    director->runWithScene(MenuScene::CreateScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    CCDirector::sharedDirector()->stopAnimation();
    GameSound::PauseBackgroundMusic();
    GameSound::PauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    CCDirector::sharedDirector()->startAnimation();
    GameSound::ResumeBackgroundMusic();
    GameSound::ResumeAllEffects();
}

}  // namespace tarravel
