// The loader library and the concrete loaders: which names each class applies, which it ignores
// and which fall through to the base loader.
#include <functional>

#include "../../engine/scene/DirectorGLTest.h"
#include "CCBReader/CCBReader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "CcbiWriter.h"
#include "base/CCString.h"
#include "controls/CCControlButton.h"
#include "controls/CCScale9Sprite.h"
#include "controls/CCScrollView.h"
#include "labels/CCLabelTTF.h"
#include "menus/CCMenuItemImage.h"
#include "particles/CCParticleSystemQuad.h"
#include "scene/CCLayerGradient.h"
#include "sprites/CCSprite.h"

namespace ccbi_test {
namespace {

using namespace tarra;
using namespace tarra::extension;
using tarra_test::CcbiWriter;

// Derives from DirectorGLTest rather than CcbiTest; TearDown resets the resolution scale that
// SpriteAndLabelProperties raises to 2.
class CcbiLoaders : public tarra_test::DirectorGLTest {
protected:
    void TearDown() override {
        CCBReader::setResolutionScale(1.0f);
        DirectorGLTest::TearDown();
    }
    // Passes no owner or assigner and a 480 x 320 parent size; output is captured only around the
    // read, so `log` holds just what the reader printed for this document.
    CCNode* read(const CcbiWriter& w) {
        auto* reader = new CCBReader(CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary());
        reader->autorelease();
        auto* data = new CCData(w.bytes.data(), w.bytes.size());
        testing::internal::CaptureStdout();
        CCNode* node = reader->readNodeGraphFromData(data, nullptr, CCSize(480, 320));
        log = testing::internal::GetCapturedStdout();
        data->release();
        return node;
    }
    // One node of `className` whose properties `props` writes (`count` of them), no children.
    CCNode* readOne(const std::vector<std::string>& cache, int count,
                    const std::function<void(CcbiWriter&)>& props) {
        CcbiWriter w;
        w.header(cache);
        w.noSequences();
        w.nodeStart(cache[0]);
        w.uint(0);
        w.uint(static_cast<uint32_t>(count));
        w.uint(0);
        props(w);
        w.uint(0);
        return read(w);
    }
    std::string log;
};

// The default library has a loader for each listed class and none for CCMenuItem or CCControl.
// Registering under a taken name keeps the first loader; unregistering twice is tolerated, and
// only then does a new registration take effect.
TEST_F(CcbiLoaders, DefaultLibraryRegistration) {
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    for (const char* name : {"CCNode", "CCLayer", "CCLayerColor", "CCLayerGradient", "CCSprite",
                             "CCLabelBMFont", "CCLabelTTF", "CCScale9Sprite", "CCScrollView", "CCBFile",
                             "CCMenu", "CCMenuItemImage", "CCControlButton", "CCParticleSystemQuad"}) {
        EXPECT_NE(library->getCCNodeLoader(name), nullptr) << name;
    }
    EXPECT_EQ(library->getCCNodeLoader("CCMenuItem"), nullptr);
    EXPECT_EQ(library->getCCNodeLoader("CCControl"), nullptr);
    CCNodeLoader* first = library->getCCNodeLoader("CCSprite");
    library->registerCCNodeLoader("CCSprite", CCNodeLoader::loader());
    EXPECT_EQ(library->getCCNodeLoader("CCSprite"), first);
    library->unregisterCCNodeLoader("CCSprite");
    library->unregisterCCNodeLoader("CCSprite");
    CCNodeLoader* second = CCNodeLoader::loader();
    library->registerCCNodeLoader("CCSprite", second);
    EXPECT_EQ(library->getCCNodeLoader("CCSprite"), second);
    // The shared library is the same object on each call; purging it afterwards keeps it from
    // outliving the test.
    EXPECT_EQ(CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary(),
              CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary());
    CCNodeLoaderLibrary::purgeSharedCCNodeLoaderLibrary();
}

// The gradient loader applies startColor, reports color as unexpected, and skips isMouseEnabled
// without any log line.
TEST_F(CcbiLoaders, GradientLayerKnowsNoColour) {
    CCNode* node =
        readOne({"CCLayerGradient", "startColor", "color", "isMouseEnabled"}, 3, [](CcbiWriter& w) {
            w.propHeader(13, "startColor");
            w.byte(10);
            w.byte(20);
            w.byte(30);
            w.propHeader(13, "color");
            w.byte(200);
            w.byte(200);
            w.byte(200);
            w.propHeader(9, "isMouseEnabled");
            w.boolean(true);
        });
    auto* layer = dynamic_cast<CCLayerGradient*>(node);
    ASSERT_NE(layer, nullptr) << log;
    EXPECT_EQ(layer->getStartColor().g, 20);
    EXPECT_NE(log.find("Unexpected property: 'color'!"), std::string::npos) << log;
    EXPECT_EQ(log.find("isMouseEnabled"), std::string::npos) << log;
}

TEST_F(CcbiLoaders, SpriteAndLabelProperties) {
    // The empty string is in the cache because the displayFrame record writes two empty strings;
    // flip writes x then y, so only flipX is set.
    CCNode* sprite = readOne({"CCSprite", "opacity", "flip", "displayFrame", ""}, 3, [](CcbiWriter& w) {
        w.propHeader(12, "opacity");
        w.byte(77);
        w.propHeader(15, "flip");
        w.boolean(true);
        w.boolean(false);
        w.propHeader(10, "displayFrame");  // no file: a null frame changes nothing
        w.str("");
        w.str("");
    });
    ASSERT_NE(dynamic_cast<CCSprite*>(sprite), nullptr) << log;
    EXPECT_EQ(static_cast<CCSprite*>(sprite)->getOpacity(), 77);
    EXPECT_TRUE(static_cast<CCSprite*>(sprite)->isFlipX());

    // At scale 2 the fontSize record of type 26 with scale type 1 becomes 12 x 2 = 24, and
    // alignment 2 maps to right.
    CCBReader::setResolutionScale(2.0f);
    CCNode* label =
        readOne({"CCLabelTTF", "string", "fontSize", "horizontalAlignment", "Hello"}, 3, [](CcbiWriter& w) {
            w.propHeader(18, "string");
            w.str("Hello");
            w.propHeader(26, "fontSize");
            w.real(12);
            w.uint(1);
            w.propHeader(20, "horizontalAlignment");
            w.sint(2);
        });
    auto* ttf = dynamic_cast<CCLabelTTF*>(label);
    ASSERT_NE(ttf, nullptr) << log;
    EXPECT_STREQ(ttf->getString(), "Hello");
    EXPECT_FLOAT_EQ(ttf->getFontSize(), 24);
    EXPECT_EQ(ttf->getHorizontalAlignment(), kCCTextAlignmentRight);
}

TEST_F(CcbiLoaders, ControlsAndParticles) {
    // The suffix after the bar in title|3 picks the control state, and the test expects 3 to be
    // CCControlStateDisabled; preferedSize sets a preferred width of 100.
    CCNode* button = readOne({"CCControlButton", "title|3", "preferedSize", "Off"}, 2, [](CcbiWriter& w) {
        w.propHeader(24, "title|3");
        w.str("Off");
        w.propHeader(1, "preferedSize");
        w.real(100);
        w.real(40);
        w.uint(0);
    });
    auto* control = dynamic_cast<CCControlButton*>(button);
    ASSERT_NE(control, nullptr) << log;
    ASSERT_NE(control->getTitleForState(CCControlStateDisabled), nullptr);
    EXPECT_STREQ(control->getTitleForState(CCControlStateDisabled)->getCString(), "Off");
    EXPECT_FLOAT_EQ(control->getPreferredSize().width, 100);

    // contentSize 300 is written first, then preferedSize 64 x 32; the content width ends up other
    // than 300.
    CCNode* nine = readOne({"CCScale9Sprite", "contentSize", "preferedSize"}, 2, [](CcbiWriter& w) {
        w.propHeader(1, "contentSize");
        w.real(300);
        w.real(300);
        w.uint(0);
        w.propHeader(1, "preferedSize");
        w.real(64);
        w.real(32);
        w.uint(0);
    });
    auto* scale9 = dynamic_cast<CCScale9Sprite*>(nine);
    ASSERT_NE(scale9, nullptr) << log;
    EXPECT_FLOAT_EQ(scale9->getPreferredSize().width, 64);
    EXPECT_NE(scale9->getContentSize().width, 300);

    // The life record carries a value and its variance: 2 s of life, 0.5 s of variation.
    CCNode* particles = readOne({"CCParticleSystemQuad", "life", "totalParticles"}, 2, [](CcbiWriter& w) {
        w.propHeader(8, "life");
        w.real(2.0f);
        w.real(0.5f);
        w.propHeader(6, "totalParticles");
        w.sint(10);
    });
    auto* quad = dynamic_cast<CCParticleSystemQuad*>(particles);
    ASSERT_NE(quad, nullptr) << log;
    EXPECT_FLOAT_EQ(quad->getLife(), 2.0f);
    EXPECT_FLOAT_EQ(quad->getLifeVar(), 0.5f);
}

// The scroll view takes contentSize as its view size (width 200), and direction 1 is vertical.
TEST_F(CcbiLoaders, ScrollViewContentSizeIsTheViewSize) {
    CCNode* node = readOne({"CCScrollView", "contentSize", "bounces", "direction"}, 3, [](CcbiWriter& w) {
        w.propHeader(1, "contentSize");
        w.real(200);
        w.real(100);
        w.uint(0);
        w.propHeader(9, "bounces");
        w.boolean(false);
        w.propHeader(20, "direction");
        w.sint(1);
    });
    auto* scroll = dynamic_cast<CCScrollView*>(node);
    ASSERT_NE(scroll, nullptr) << log;
    EXPECT_FLOAT_EQ(scroll->getViewSize().width, 200);
    EXPECT_FALSE(scroll->isBounceable());
    EXPECT_EQ(scroll->getDirection(), kCCScrollViewDirectionVertical);
}

// The block record names onPlay with target type 2; with no owner nothing is bound and nothing is
// reported, while isEnabled is still applied.
TEST_F(CcbiLoaders, MenuItemBlockWithoutOwnerBindsNothing) {
    CCNode* node = readOne({"CCMenuItemImage", "block", "onPlay", "isEnabled"}, 2, [](CcbiWriter& w) {
        w.propHeader(21, "block");
        w.str("onPlay");
        w.uint(2);
        w.propHeader(9, "isEnabled");
        w.boolean(false);
    });
    auto* item = dynamic_cast<CCMenuItemImage*>(node);
    ASSERT_NE(item, nullptr) << log;
    EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ(log.find("Unexpected"), std::string::npos) << log;
}

}  // namespace
}  // namespace ccbi_test
