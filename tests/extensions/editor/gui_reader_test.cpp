// Widget files read into widget trees: the version switch, the document walk, both properties
// readers' options and images, and files that are missing or malformed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "WidgetTest.h"
#include "base/CCArray.h"
#include "director/CCDirector.h"
#include "editor/GUIReader.h"
#include "editor/UIButton.h"
#include "editor/UICheckBox.h"
#include "editor/UIImageView.h"
#include "editor/UILabel.h"
#include "editor/UILabelAtlas.h"
#include "editor/UILabelBMFont.h"
#include "editor/UILayout.h"
#include "editor/UILayoutParameter.h"
#include "editor/UIListViewEx.h"
#include "editor/UILoadingBar.h"
#include "editor/UIPageView.h"
#include "editor/UIScrollView.h"
#include "editor/UISlider.h"
#include "editor/UITextField.h"

namespace {

using namespace widget_test;
using tarra::CCSize;

// Predicate formatter for EXPECT_PRED_FORMAT2: succeeds when CCSize::equals holds, otherwise
// prints both expressions with their widths and heights.
testing::AssertionResult sizeEq(const char* a, const char* b, const CCSize& x, const CCSize& y) {
    if (x.equals(y)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << a << " is (" << x.width << ", " << x.height << "), " << b << " is ("
                                       << y.width << ", " << y.height << ")";
}
// The same for points, printing both x and y on failure.
testing::AssertionResult pointEq(const char* a, const char* b, const CCPoint& x, const CCPoint& y) {
    if (x.equals(y)) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << a << " is (" << x.x << ", " << x.y << "), " << b << " is (" << y.x << ", " << y.y << ")";
}
// Wrappers so a failing size or point check shows both values instead of a bare false.
#define EXPECT_SIZE(a, b) EXPECT_PRED_FORMAT2(sizeEq, a, b)
#define EXPECT_POINT(a, b) EXPECT_PRED_FORMAT2(pointEq, a, b)

constexpr const char* kV0250 = "0.2.4.0";
constexpr const char* kV0300 = "0.3.0.0";

// Each test gets its own folder holding a copy of the 64 × 64 test image as local.png, so
// documents can name images relative to the file they sit beside.
class GuiReaderTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The process id keeps concurrent test binaries from sharing one folder.
        dir = testing::TempDir() + "gui_reader_" + std::to_string(getpid()) + "/";
        std::string command = "mkdir -p '" + dir + "'";
        ASSERT_EQ(0, std::system(command.c_str()));
        copyFile(fixture("labels/test.png"), dir + "local.png");
    }
    void TearDown() override {
        // The reader is a shared object that keeps per-file design sizes and the last file path;
        // purging it keeps one test's state from reaching the next.
        GUIReader::purge();
        std::string command = "rm -rf '" + dir + "'";
        (void)std::system(command.c_str());
        WidgetTest::TearDown();
    }

    // Copies the bytes unchanged through the input stream's buffer.
    static void copyFile(const std::string& from, const std::string& to) {
        std::ifstream in(from, std::ios::binary);
        std::ofstream out(to, std::ios::binary);
        out << in.rdbuf();
    }
    // Writes the text into the test folder, replacing any earlier file of that name, and answers
    // the full path the reader is given.
    std::string write(const char* name, const std::string& text) {
        std::ofstream(dir + name, std::ios::binary) << text;
        return dir + name;
    }
    // A document with the given version (none when null), design size and widget tree.
    std::string document(const char* version, const std::string& tree, float width = 480,
                         float height = 320) {
        std::string text = "{";
        if (version) text += std::string("\"version\":\"") + version + "\",";
        text += "\"designWidth\":" + std::to_string(width) + ",\"designHeight\":" + std::to_string(height);
        text += ",\"widgetTree\":" + tree + "}";
        return text;
    }
    // Reads the tree of one node (with the given version) and retains the root for the test.
    UIWidget* read(const char* version, const std::string& tree, const char* name = "ui.json") {
        // The reader logs to stdout; capturing it into log lets tests check messages and keeps the
        // run quiet.
        testing::internal::CaptureStdout();
        UIWidget* root =
            GUIReader::shared()->createWidgetFromFile(write(name, document(version, tree)).c_str());
        log = testing::internal::GetCapturedStdout();
        // Attaching the container node to the running scene keeps the root alive after the
        // autorelease pool drains.
        if (root) scene->addChild(root->getContainerNode());
        return root;
    }
    // A panel root holding the one node; answers that child (or null when none was attached).
    UIWidget* readChild(const char* version, const std::string& node) {
        // The wrapping Panel is 100 × 100 with no layout type, so no layout pass overrides the
        // child's own position or size.
        UIWidget* root = read(version,
                              "{\"classname\":\"Panel\",\"options\":{\"width\":100,\"height\":100},"
                              "\"children\":[" +
                                  node + "]}");
        // Null when the file failed or the reader dropped the node, e.g. for an unknown class
        // name.
        if (root == nullptr || root->getChildren()->count() == 0) return nullptr;
        return childAt(root, 0);
    }
    // Children are stored as CCObject; the cast relies on the reader attaching only widgets.
    static UIWidget* childAt(UIWidget* parent, unsigned int index) {
        return static_cast<UIWidget*>(parent->getChildren()->objectAtIndex(index));
    }

    // Ends with a slash, so file names append directly.
    std::string dir;
    // Stdout of the most recent read.
    std::string log;
};

TEST(GuiReaderVersionTest, VersionTextsReadAsIntegers) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"0.2.4.0", 240},
        {"0.2.5.0", 250},
        {"0.3.0.0", 300},
        {"1.0.0.0", 1000},
        {"1.2", 0},
        {"1.2.3", 0},
        {"1.2.3.4.5", 1234},
        {"1.2.3abc", 1233},
        {"x.y.z.w", 0},
        {" 1.-2.3.4", 834},
        {"99999999999.0.0.0", 9999000},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, GUIReader::shared()->getVersionInteger(c.text)) << c.text;
    // Null text is accepted and reads as 0.
    EXPECT_EQ(0, GUIReader::shared()->getVersionInteger(nullptr));
    // This test uses the shared reader without the fixture, so it purges it itself.
    GUIReader::purge();
}

TEST_F(GuiReaderTest, VersionChoosesThePropertiesReader) {
    // A 10 × 12 frame whose name is the newer reader's path, distinct from the 64 × 64 local file.
    frame("sheet_image", 10, 12);
    // The node carries both keys: the older reader uses fileName (local.png), the newer one the
    // fileNameData object naming the sprite frame, so the texture the image ends with shows which
    // reader ran.
    const std::string node = R"({"classname":"ImageView","options":{"fileName":"local.png",)"
                             R"("fileNameData":{"resourceType":1,"path":"sheet_image"}}})";
    struct Case {
        const char* version;
        bool newReader;
    };
    // No version and "1.2" both read as 0, below 240, and take the older reader; 250 and 1000 take
    // the newer one.
    const Case cases[] = {
        {nullptr, false}, {"0.2.4.0", false}, {"1.2", false}, {"0.2.5.0", true}, {"1.0.0.0", true}};
    for (const Case& c : cases) {
        auto* image = dynamic_cast<UIImageView*>(read(c.version, node));
        ASSERT_NE(nullptr, image) << (c.version ? c.version : "none");
        if (c.newReader) {
            EXPECT_EQ("sheet_image", image->getTextureFile());
            EXPECT_EQ(TEX_TYPE_PLIST, image->getTextureType());
        } else {
            EXPECT_EQ(dir + "local.png", image->getTextureFile());
            EXPECT_EQ(TEX_TYPE_LOCAL, image->getTextureType());
            EXPECT_SIZE(CCSize(64, 64), image->getContentSize());
        }
    }
}

TEST_F(GuiReaderTest, DesignSizeIsStoredPerFile) {
    read(kV0300, R"({"classname":"Panel","options":{"width":10,"height":10}})", "big.json");
    const std::string big = dir + "big.json";
    // Stored under an arbitrary key to show the per-file table accepts any name.
    GUIReader::shared()->storeFileDesignSize("other", CCSize(1, 2));
    // The document's size replaces nothing but its own entry.
    EXPECT_SIZE(CCSize(480, 320), GUIReader::shared()->getFileDesignSize(big.c_str()));
    EXPECT_SIZE(CCSize(1, 2), GUIReader::shared()->getFileDesignSize("other"));
    // A file never read answers a zero size.
    EXPECT_SIZE(CCSize(0, 0), GUIReader::shared()->getFileDesignSize("never.json"));
    // After a read the file path is that document's folder, trailing slash included, which
    // relative image names are resolved against.
    EXPECT_EQ(dir, GUIReader::shared()->getFilePath());
}

// A design width of 0 is rejected: the reader logs, stores the window size for the file instead,
// yet the empty Panel root is still sized from the document's own 0 × 320.
TEST_F(GuiReaderTest, RejectedDesignSizeStoresTheWindowSizeAndStillSizesAnEmptyRoot) {
    testing::internal::CaptureStdout();
    const std::string path =
        write("zero.json", document(kV0300, R"({"classname":"Panel","options":{}})", 0, 320));
    UIWidget* root = GUIReader::shared()->createWidgetFromFile(path.c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(nullptr, root);
    scene->addChild(root->getContainerNode());
    EXPECT_NE(std::string::npos, out.find("Read design size error!"));
    EXPECT_SIZE(tarra::CCDirector::sharedDirector()->getWinSize(),
                GUIReader::shared()->getFileDesignSize(path.c_str()));
    EXPECT_SIZE(CCSize(0, 320), root->getSize());
}

TEST_F(GuiReaderTest, OnlyAnEmptyLayoutRootTakesTheDesignSize) {
    // A panel root that gives its own width and height keeps them.
    UIWidget* sized = read(kV0300, R"({"classname":"Panel","options":{"width":30,"height":40}})");
    ASSERT_NE(nullptr, sized);
    EXPECT_SIZE(CCSize(30, 40), sized->getSize());
    // A panel root with no options takes the design size 480 × 320; here it is read by the older
    // reader.
    UIWidget* empty = read(kV0250, R"({"classname":"Panel"})");
    ASSERT_NE(nullptr, empty);
    EXPECT_SIZE(CCSize(480, 320), empty->getSize());
    // A non-layout root is never sized from the design size and stays 0 × 0 with ignoreSize off.
    UIWidget* button = read(kV0300, R"({"classname":"Button","options":{"ignoreSize":false}})");
    ASSERT_NE(nullptr, button);
    EXPECT_SIZE(CCSize(0, 0), button->getSize());
}

TEST_F(GuiReaderTest, ClassNamesGiveTheirWidgetKinds) {
    const char* const names[] = {"Button",     "CheckBox", "Label",       "LabelAtlas", "LoadingBar",
                                 "ScrollView", "TextArea", "TextButton",  "TextField",  "ImageView",
                                 "Panel",      "Slider",   "LabelBMFont", "DragPanel",  "ListView",
                                 "PageView",   "Unknown",  "button"};
    std::string children;
    // A comma-separated list of nodes that each hold only a class name; their order fixes the
    // child index checked below.
    for (const char* name : names)
        children += std::string(children.empty() ? "" : ",") + "{\"classname\":\"" + name + "\"}";
    // A node without a class name is dropped with its subtree.
    children += R"(,{"options":{},"children":[{"classname":"Button"}]})";
    const std::string tree = R"({"classname":"Panel","children":[)" + children + "]}";

    // Older reader: the first 14 names, through DragPanel, make widgets; ListView, PageView,
    // "Unknown", the lowercase "button" and the classless node are dropped.
    UIWidget* old = read(kV0250, tree);
    ASSERT_NE(nullptr, old);
    ASSERT_EQ(14u, old->getChildren()->count());
    // The newer reader also knows ListView and PageView, giving 16; both readers match class names
    // case-sensitively.
    UIWidget* fresh = read(kV0300, tree);
    ASSERT_NE(nullptr, fresh);
    ASSERT_EQ(16u, fresh->getChildren()->count());

    for (UIWidget* root : {old, fresh}) {
        EXPECT_NE(nullptr, dynamic_cast<UIButton*>(childAt(root, 0)));
        EXPECT_NE(nullptr, dynamic_cast<UICheckBox*>(childAt(root, 1)));
        EXPECT_NE(nullptr, dynamic_cast<UILabel*>(childAt(root, 2)));
        EXPECT_NE(nullptr, dynamic_cast<UILabelAtlas*>(childAt(root, 3)));
        EXPECT_NE(nullptr, dynamic_cast<UILoadingBar*>(childAt(root, 4)));
        EXPECT_NE(nullptr, dynamic_cast<UIScrollView*>(childAt(root, 5)));
        // In both readers TextArea makes a label, TextButton a button and DragPanel a scroll view.
        EXPECT_NE(nullptr, dynamic_cast<UILabel*>(childAt(root, 6)));
        EXPECT_NE(nullptr, dynamic_cast<UIButton*>(childAt(root, 7)));
        EXPECT_NE(nullptr, dynamic_cast<UITextField*>(childAt(root, 8)));
        EXPECT_NE(nullptr, dynamic_cast<UIImageView*>(childAt(root, 9)));
        // The Panel child is checked by its description rather than by a cast.
        EXPECT_STREQ("Layout", childAt(root, 10)->getDescription());
        EXPECT_NE(nullptr, dynamic_cast<UISlider*>(childAt(root, 11)));
        EXPECT_NE(nullptr, dynamic_cast<UILabelBMFont*>(childAt(root, 12)));
        EXPECT_NE(nullptr, dynamic_cast<UIScrollView*>(childAt(root, 13)));
    }
    EXPECT_NE(nullptr, dynamic_cast<UIListViewEx*>(childAt(fresh, 14)));
    EXPECT_NE(nullptr, dynamic_cast<UIPageView*>(childAt(fresh, 15)));
}

TEST_F(GuiReaderTest, CommonAndColourOptionsInBothReaders) {
    // Every common option in one node, together with colour values that are out of range or of the
    // wrong kind.
    const std::string node =
        R"({"classname":"Button","options":{"ignoreSize":false,"width":40,"height":20,"tag":7,)"
        R"("actiontag":5,"touchAble":true,"name":"ok","x":12.5,"y":-3,"scaleX":2,"rotation":30,)"
        R"("visible":false,"ZOrder":4,"opacity":128,"colorR":300,"colorG":-1,"colorB":"red",)"
        R"("anchorPointX":0.25,"flipX":true}})";
    for (const char* version : {kV0250, kV0300}) {
        UIWidget* w = readChild(version, node);
        ASSERT_NE(nullptr, w) << version;
        // ignoreSize is off, so width and height set the size.
        EXPECT_SIZE(CCSize(40, 20), w->getSize());
        EXPECT_EQ(7, w->getTag());
        EXPECT_EQ(5, w->getActionTag());
        EXPECT_TRUE(w->isTouchEnabled());
        EXPECT_STREQ("ok", w->getName());
        EXPECT_POINT(CCPoint(12.5f, -3), w->getPosition());
        EXPECT_FLOAT_EQ(2, w->getScaleX());
        // Only scaleX is given; scaleY keeps 1.
        EXPECT_FLOAT_EQ(1, w->getScaleY());
        EXPECT_FLOAT_EQ(30, w->getRotation());
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(4, w->getZOrder());
        EXPECT_EQ(128, w->getOpacity());
        // Colour ints keep their low 8 bits; a value of the wrong kind reads as 0.
        const tarra::ccColor3B colour = w->getColor();
        // 300 keeps its low byte, 300 − 256 = 44, and −1 keeps 255.
        EXPECT_EQ(44, colour.r);
        EXPECT_EQ(255, colour.g);
        EXPECT_EQ(0, colour.b);
        // Only anchorPointX is given; the y anchor stays at 0.5.
        EXPECT_POINT(CCPoint(0.25f, 0.5f), w->getAnchorPoint());
        EXPECT_TRUE(w->isFlipX());
        EXPECT_FALSE(w->isFlipY());
    }
}

TEST_F(GuiReaderTest, AbsentOptionsTakeTheirDefaults) {
    for (const char* version : {kV0250, kV0300}) {
        // The second child's name is a number, not a string.
        UIWidget* root = read(version, R"({"classname":"Panel","children":[{"classname":"Button"},)"
                                       R"({"classname":"Panel","options":{"name":7}}]})");
        ASSERT_NE(nullptr, root) << version;
        UIWidget* button = childAt(root, 0);
        UIWidget* panel = childAt(root, 1);
        // A name of the wrong kind falls back to "default", like a missing one.
        EXPECT_STREQ("default", button->getName());
        EXPECT_STREQ("default", panel->getName());
        EXPECT_EQ(0, button->getTag());
        EXPECT_POINT(CCPoint(0.5f, 0.5f), button->getAnchorPoint());
        // A panel's default anchor is the origin, while a button's is its centre.
        EXPECT_POINT(CCPoint(0, 0), panel->getAnchorPoint());
        const tarra::ccColor3B colour = button->getColor();
        EXPECT_EQ(255, colour.r + 0 * colour.g);
        EXPECT_EQ(255, colour.g);
        EXPECT_EQ(255, colour.b);
        // Touch stays off and visibility on unless the options say otherwise.
        EXPECT_FALSE(button->isTouchEnabled());
        EXPECT_TRUE(button->isVisible());
    }
}

TEST_F(GuiReaderTest, MergedTexturesAreSpriteFramesAndOthersFilesInTheFolder) {
    // Three frames of distinct sizes, so each renderer's content size shows which frame it loaded.
    frame("n", 10, 11), frame("p", 12, 13), frame("d", 14, 15);
    // With useMergedTexture the older reader takes the state images as sprite frame names.
    auto* merged = dynamic_cast<UIButton*>(readChild(
        kV0250,
        R"({"classname":"Button","options":{"useMergedTexture":true,"normal":"n","pressed":"p","disabled":"d"}})"));
    ASSERT_NE(nullptr, merged);
    EXPECT_SIZE(CCSize(10, 11), merged->getNormalRenderer()->getContentSize());
    EXPECT_SIZE(CCSize(12, 13), merged->getPressedRenderer()->getContentSize());
    EXPECT_SIZE(CCSize(14, 15), merged->getDisabledRenderer()->getContentSize());

    // Without the flag the names are files in the document's folder: local.png loads at 64 × 64.
    auto* files = dynamic_cast<UIButton*>(
        readChild(kV0250, R"({"classname":"Button","options":{"normal":"local.png","pressed":"n"}})"));
    ASSERT_NE(nullptr, files);
    EXPECT_SIZE(CCSize(64, 64), files->getNormalRenderer()->getContentSize());
    // "n" is a frame name, not a file in the folder.
    EXPECT_SIZE(CCSize(0, 0), files->getPressedRenderer()->getContentSize());
}

TEST_F(GuiReaderTest, ResourceObjectsChooseFileOrSpriteFrame) {
    frame("framed", 10, 11);
    struct Case {
        const char* data;
        std::string file;
        TextureResType type;
    };
    // resourceType 1 keeps the path as a frame name; 0 or no type joins the path to the folder as
    // a local file; any other type, a missing path or a bare string leaves no texture with the
    // type still local.
    const Case cases[] = {
        {R"({"resourceType":1,"path":"framed"})", "framed", TEX_TYPE_PLIST},
        {R"({"resourceType":0,"path":"local.png"})", dir + "local.png", TEX_TYPE_LOCAL},
        {R"({"path":"local.png"})", dir + "local.png", TEX_TYPE_LOCAL},
        {R"({"resourceType":2,"path":"local.png"})", "", TEX_TYPE_LOCAL},
        {R"({"resourceType":0})", "", TEX_TYPE_LOCAL},
        {R"("local.png")", "", TEX_TYPE_LOCAL},
    };
    for (const Case& c : cases) {
        auto* image = dynamic_cast<UIImageView*>(readChild(
            kV0300, std::string(R"({"classname":"ImageView","options":{"fileNameData":)") + c.data + "}}"));
        ASSERT_NE(nullptr, image) << c.data;
        EXPECT_EQ(c.file, image->getTextureFile()) << c.data;
        EXPECT_EQ(c.type, image->getTextureType()) << c.data;
    }
    auto* button = dynamic_cast<UIButton*>(readChild(
        kV0300, R"({"classname":"Button","options":{"normalData":{"resourceType":1,"path":"framed"}}})"));
    ASSERT_NE(nullptr, button);
    EXPECT_SIZE(CCSize(10, 11), button->getNormalRenderer()->getContentSize());
    // A state image the options leave out gives an empty renderer.
    EXPECT_SIZE(CCSize(0, 0), button->getPressedRenderer()->getContentSize());
}

TEST_F(GuiReaderTest, LayoutParametersAndLayoutAfterChildren) {
    // A 200 × 200 panel with layoutType 1 holding two 50 × 30 panels, one with a linear parameter
    // (type 1) and one with a relative parameter (type 2).
    UIWidget* root = read(
        kV0300,
        R"({"classname":"Panel","options":{"ignoreSize":false,"width":200,"height":200,"layoutType":1},"children":[)"
        R"({"classname":"Panel","options":{"width":50,"height":30,"layoutParameter":{"type":1,"gravity":2,)"
        R"("marginLeft":1,"marginTop":10,"marginRight":3,"marginDown":4}}},)"
        R"({"classname":"Panel","options":{"width":50,"height":30,"layoutParameter":{"type":2,"relativeName":"a","align":5}}}]})");
    ASSERT_NE(nullptr, root);
    ASSERT_EQ(2u, root->getChildren()->count());
    auto* layout = static_cast<UILayout*>(root);
    // layoutType 1 reads as LAYOUT_LINEAR_VERTICAL.
    EXPECT_EQ(LAYOUT_LINEAR_VERTICAL, layout->getLayoutType());

    auto* linear =
        dynamic_cast<UILinearLayoutParameter*>(childAt(root, 0)->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
    ASSERT_NE(nullptr, linear);
    // gravity 2 reads as LINEAR_GRAVITY_TOP; the document's marginDown feeds the bottom margin.
    EXPECT_EQ(LINEAR_GRAVITY_TOP, linear->getGravity());
    EXPECT_FLOAT_EQ(1, linear->getMargin().left);
    EXPECT_FLOAT_EQ(10, linear->getMargin().top);
    EXPECT_FLOAT_EQ(3, linear->getMargin().right);
    EXPECT_FLOAT_EQ(4, linear->getMargin().bottom);
    // The vertical layout ran once the children were attached: the first child sits below the
    // top margin of a 200 high panel.
    EXPECT_FLOAT_EQ(200 - 10 - 30, childAt(root, 0)->getPosition().y);

    auto* relative = dynamic_cast<UIRelativeLayoutParameter*>(
        childAt(root, 1)->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE));
    ASSERT_NE(nullptr, relative);
    EXPECT_STREQ("a", relative->getRelativeName());
    // relativeToWidgetName is separate from relativeName and stays empty when the document gives
    // none.
    EXPECT_STREQ("", relative->getRelativeToWidgetName());
    // align 5 reads as RELATIVE_PARENT_CENTER.
    EXPECT_EQ(RELATIVE_PARENT_CENTER, relative->getAlign());

    // An unknown type gives no parameter (the parent here lays out absolutely, adding none).
    UIWidget* none =
        readChild(kV0300, R"({"classname":"Panel","options":{"layoutParameter":{"type":0,"gravity":2}}})");
    ASSERT_NE(nullptr, none);
    EXPECT_EQ(nullptr, none->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
    EXPECT_EQ(nullptr, none->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE));
}

TEST_F(GuiReaderTest, PageAndListViewsKeepTheirDefaultsButGetTheirChildren) {
    // A fresh page view supplies the default name, tag and size; both kinds must match them even
    // though their options ask for others.
    UIPageView* defaults = UIPageView::create();
    for (const char* kind : {"PageView", "ListView"}) {
        UIWidget* view =
            readChild(kV0300, std::string(R"({"classname":")") + kind +
                                  R"(","options":{"name":"v","tag":9,"width":70,"height":80,"x":5},)"
                                  R"("children":[{"classname":"Button"},{"classname":"Label"}]})");
        ASSERT_NE(nullptr, view) << kind;
        EXPECT_STREQ(defaults->getName(), view->getName()) << kind;
        EXPECT_EQ(defaults->getTag(), view->getTag()) << kind;
        EXPECT_SIZE(defaults->getSize(), view->getSize()) << kind;
        // The x of 5 is not applied either.
        EXPECT_POINT(CCPoint(0, 0), view->getPosition()) << kind;
        // The children are still read and attached.
        EXPECT_EQ(2u, view->getChildren()->count()) << kind;
    }
}

TEST_F(GuiReaderTest, KindOptions) {
    // The older reader makes a TextArea a label carrying its text and the touch-scale flag.
    auto* label = dynamic_cast<UILabel*>(readChild(
        kV0250, R"({"classname":"TextArea","options":{"text":"hi","touchScaleEnable":true,"fontSize":20}})"));
    ASSERT_NE(nullptr, label);
    EXPECT_STREQ("hi", label->getStringValue());
    EXPECT_TRUE(label->isTouchScaleChangeEnabled());

    auto* field = dynamic_cast<UITextField*>(readChild(
        kV0300,
        R"({"classname":"TextField","options":{"text":"abc","maxLengthEnable":true,"maxLength":5}})"));
    ASSERT_NE(nullptr, field);
    // maxLength 5 is longer than "abc", so the text reads back whole.
    EXPECT_STREQ("abc", field->getStringValue());

    auto* bar = dynamic_cast<UILoadingBar*>(readChild(
        kV0250,
        R"({"classname":"LoadingBar","options":{"texture":"local.png","direction":1,"percent":40}})"));
    ASSERT_NE(nullptr, bar);
    // Direction and percent are read as given.
    EXPECT_EQ(1, bar->getDirection());
    EXPECT_EQ(40, bar->getPercent());

    // With nine-slice on, the bar takes its common size again after the cap insets.
    auto* sliced = dynamic_cast<UILoadingBar*>(readChild(
        kV0300,
        R"({"classname":"LoadingBar","options":{"ignoreSize":false,"width":90,"height":12,"scale9Enable":true,)"
        R"("textureData":{"path":"local.png"},"capInsetsX":2,"capInsetsY":2,"capInsetsWidth":4,"capInsetsHeight":4}})"));
    ASSERT_NE(nullptr, sliced);
    // Cap insets of 2, 2, 4, 4 are set on the 64 × 64 image, yet the size stays the 90 × 12 from
    // the common options.
    EXPECT_SIZE(CCSize(90, 12), sliced->getSize());

    auto* scroll = dynamic_cast<UIScrollView*>(readChild(
        kV0250, R"({"classname":"DragPanel","options":{"innerWidth":300,"innerHeight":400,"direction":2.9,)"
                R"("bounceEnable":true,"width":100,"height":100}})"));
    ASSERT_NE(nullptr, scroll);
    // A direction of 2.9 becomes 2: the fraction is dropped when read as an int.
    EXPECT_EQ(2, scroll->getDirection());
    EXPECT_TRUE(scroll->isBounceEnabled());
    // The inner container takes innerWidth and innerHeight, larger than the 100 × 100 view.
    EXPECT_SIZE(CCSize(300, 400), scroll->getInnerContainerSize());

    auto* slider =
        dynamic_cast<UISlider*>(readChild(kV0250, R"({"classname":"Slider","options":{"percent":30}})"));
    ASSERT_NE(nullptr, slider);
    EXPECT_EQ(30, slider->getPercent());
}

TEST_F(GuiReaderTest, LabelAtlasNeedsAFileCharMap) {
    struct Case {
        const char* version;
        const char* options;
        bool set;
    };
    // The older reader sets the text when charMapFile is non-empty; the newer one needs
    // charMapFile present and charMapFileData of resourceType 0, so a frame-type map or a missing
    // charMapFile key leaves the text empty.
    const Case cases[] = {
        {kV0250, R"("charMapFile":"local.png")", true},
        {kV0250, R"("charMapFile":"")", false},
        {kV0300, R"("charMapFile":"x","charMapFileData":{"resourceType":0,"path":"local.png"})", true},
        {kV0300, R"("charMapFile":"x","charMapFileData":{"resourceType":1,"path":"local.png"})", false},
        {kV0300, R"("charMapFileData":{"resourceType":0,"path":"local.png"})", false},
    };
    for (const Case& c : cases) {
        auto* atlas = dynamic_cast<UILabelAtlas*>(readChild(
            c.version, std::string(R"({"classname":"LabelAtlas","options":{"stringValue":"12","itemWidth":8,)"
                                   R"("itemHeight":8,"startCharMap":"0",)") +
                           c.options + "}}"));
        ASSERT_NE(nullptr, atlas) << c.options;
        // An empty string shows the reader skipped the atlas setup.
        EXPECT_STREQ(c.set ? "12" : "", atlas->getStringValue()) << c.options;
    }
}

TEST_F(GuiReaderTest, UnreadableOrMalformedFilesGiveNullAndALogLine) {
    struct Case {
        const char* name;
        const char* text;  // null: no such file
        const char* message;
    };
    // Missing, empty and NUL-led files fail to read; broken JSON and a top-level array are not
    // objects; a document without a tree, or whose only node has an unknown class, yields no
    // widget.
    const Case cases[] = {
        {"missing.json", nullptr, "read json file["},
        {"empty.json", "", "read json file["},
        {"nul.json", "\0{}", "read json file["},
        {"broken.json", "{\"widgetTree\":{\"classname\":", "is not a JSON object"},
        {"array.json", "[1,2]", "is not a JSON object"},
        {"notree.json", "{\"designWidth\":10,\"designHeight\":10}", "holds no widget tree"},
        {"unknown.json", "{\"widgetTree\":{\"classname\":\"Nope\"}}", "holds no widget tree"},
    };
    for (const Case& c : cases) {
        std::string path = dir + c.name;
        if (c.text) {
            // A C string literal ends at its first NUL, so this case is built with an explicit
            // length of 3 to write the leading zero byte before {}.
            const std::string contents = c.name == std::string("nul.json") ? std::string("\0{}", 3) : c.text;
            path = write(c.name, contents);
        }
        testing::internal::CaptureStdout();
        UIWidget* widget = GUIReader::shared()->createWidgetFromFile(path.c_str());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(nullptr, widget) << c.name;
        // Each failure logs a line holding both the message fragment and the file's name.
        EXPECT_NE(std::string::npos, out.find(c.message)) << c.name << ": " << out;
        EXPECT_NE(std::string::npos, out.find(c.name)) << c.name << ": " << out;
    }
}

TEST_F(GuiReaderTest, TexturesAreLoadedFromTheFolder) {
    // The plist and its image sit beside the document, since the textures list is resolved against
    // that folder.
    copyFile(fixture("sprites/sheet.plist"), dir + "sheet.plist");
    copyFile(fixture("sprites/sheet.png"), dir + "sheet.png");
    testing::internal::CaptureStdout();
    // The textures list holds the plist's name and a number; the read still succeeds and the image
    // takes a frame from the plist.
    const std::string path = write(
        "sheet.json",
        R"({"version":"1.0.0.0","textures":["sheet.plist",3],"designWidth":10,"designHeight":10,)"
        R"("widgetTree":{"classname":"ImageView","options":{"fileNameData":{"resourceType":1,"path":"quad.png"}}}})");
    UIWidget* image = GUIReader::shared()->createWidgetFromFile(path.c_str());
    // Ends the capture; the log is not checked here.
    testing::internal::GetCapturedStdout();
    ASSERT_NE(nullptr, image);
    scene->addChild(image->getContainerNode());
    // Loading the listed textures registered the plist's frames in the shared cache, which
    // WidgetTest::TearDown empties.
    EXPECT_NE(nullptr, tarra::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("quad.png"));
    EXPECT_GT(image->getContentSize().width, 0);
}

}  // namespace
