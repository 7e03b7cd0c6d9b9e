// Start-up: the frame size picks the design resolution, the resource folder and the content scale.
#include <gtest/gtest.h>

#include "AppDelegate.h"
#include "GameSound.h"
#include "linux/CDOpenALDevice.h"

using tarra::CCSize;
using tarravel::AppDelegate;

TEST(AppDelegateTest, TheFirstRowWhoseStrictComparisonsHoldDecides) {
    struct Case {
        CCSize frame;
        CCSize design;
        float scale;
    };
    const Case cases[] = {
        {CCSize(1136, 640), CCSize(1136, 640), 1.0f},  // the game's own window
        {CCSize(1024, 768), CCSize(960, 640), 1.0666667f}, {CCSize(2048, 1536), CCSize(960, 640), 2.1333334f},
        {CCSize(1200, 769), CCSize(960, 640), 2.1333334f}, {CCSize(960, 640), CCSize(960, 640), 1.0f},
        {CCSize(480, 320), CCSize(960, 640), 0.5f},        {CCSize(2000, 320), CCSize(960, 640), 0.5f},
        {CCSize(961, 321), CCSize(1136, 640), 1.0f},
    };
    for (const Case& c : cases) {
        tarravel::ResolutionChoice choice = AppDelegate::ChooseResolution(c.frame);
        EXPECT_TRUE(choice.designSize.equals(c.design)) << c.frame.width << " x " << c.frame.height;
        EXPECT_FLOAT_EQ(choice.contentScale, c.scale) << c.frame.width << " x " << c.frame.height;
        EXPECT_EQ(choice.searchPath, "iphonehd");
    }
}

// The game ends by letting its application delegate go: every sound device the audio opened is
// closed by then.
TEST(AppDelegateTest, EndingTheGameClosesTheSoundDevices) {
    {
        AppDelegate app;
        tarravel::GameSound::PlayBackgroundMusic("sounds/camp.mp3", true);
        tarravel::GameSound::PlayEffect("sfx/coin.caf");
        ASSERT_EQ(tarra::cdOpenDeviceCount(), 2) << "music and effects each open a device";
    }
    EXPECT_EQ(tarra::cdOpenDeviceCount(), 0);
}
