/*
 * Builds editor widget trees from a parsed JSON document, reading every value through the shared
 * DictionaryValueHelper. The build loads the listed sprite sheets, stores the file's design size
 * with GUIReader, builds the widget tree from the "widgetTree" node, and then passes the
 * "animation" node and the new root to ActionManager. The apply helpers copy groups of option keys
 * onto one widget; most optional keys change the widget only when present. m_strFilePath is set
 * from folder at the start of the build, and sheet paths and localPath prefix names with it.
 */
#include "editor/WidgetPropertiesReader.h"

#include <cstdio>
#include <memory>

#include "base/ccUtils.h"
#include "director/CCDirector.h"
#include "editor/ActionManager.h"
#include "editor/DictionaryValueHelper.h"
#include "editor/EditorJsonDictionary.h"
#include "editor/GUIReader.h"
#include "editor/UILabel.h"
#include "editor/UILayout.h"
#include "editor/UIListView.h"
#include "editor/UIScrollView.h"
#include "editor/UITextField.h"
#include "platform/CCCommon.h"
#include "sprites/CCSpriteFrameCache.h"

namespace tarra::extension {

using editor::EditorJsonDictionary;

namespace {

DictionaryValueHelper* helper() { return DictionaryValueHelper::shared(); }

// The cast keeps only the low eight bits and does not clamp: 300 becomes 44 and -1 becomes 255.
GLubyte lowByte(int value) { return static_cast<GLubyte>(value); }

}  // namespace

UIWidget* WidgetPropertiesReader::createWidgetFromDocument(const EditorJsonDictionary* document,
                                                           const char* folder, const char* fileName) {
    DictionaryValueHelper* h = helper();
    // A null folder gives an empty prefix, so sheet names are then used as they stand.
    m_strFilePath = folder ? folder : "";

    const int textures = h->getArrayCountJson(document, "textures");
    for (int i = 0; i < textures; ++i) {
        const char* sheet = h->getStringFromArrayJson(document, "textures", i);
        // Null sheet entries are skipped rather than joined to the folder.
        if (sheet == nullptr) continue;
        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            (m_strFilePath + sheet).c_str());
    }

    const float width = h->getFloatJson(document, "designWidth");
    const float height = h->getFloatJson(document, "designHeight");
    // NaN compares false both ways: it is as unusable as a size of zero.
    if (!(width > 0.0f) || !(height > 0.0f)) {
        CCLogLine("Read design size error!");
        GUIReader::shared()->storeFileDesignSize(fileName, CCDirector::sharedDirector()->getWinSize());
    } else {
        GUIReader::shared()->storeFileDesignSize(fileName, CCSize(width, height));
    }

    // The unique_ptr takes the returned sub-dictionary and frees it when the function ends; a
    // missing tree yields a null root.
    std::unique_ptr<EditorJsonDictionary> tree(h->getSubDictionaryJson(document, "widgetTree"));
    UIWidget* root = tree ? createWidgetFromNode(tree.get()) : nullptr;
    // A root layout whose content size is zero gets the width and height read above. Other widget
    // kinds keep their own size.
    if (root != nullptr && root->getContentSize().equals(CCSizeZero) && dynamic_cast<UILayout*>(root)) {
        root->setSize(CCSize(width, height));
    }
    // The file's timelines find their widgets by action tag in the new tree.
    std::unique_ptr<EditorJsonDictionary> animation(h->getSubDictionaryJson(document, "animation"));
    // This call runs only after the whole tree is built, so every action tag in the tree already
    // exists when the timelines are set up.
    ActionManager::shared()->initWithDictionary(fileName, animation.get(), root);
    return root;
}

void WidgetPropertiesReader::attachChildren(UIWidget* widget, const EditorJsonDictionary* node) {
    DictionaryValueHelper* h = helper();
    // Children are built and added in array order, so widgets of equal z order keep the file's
    // order.
    const int count = h->getArrayCountJson(node, "children");
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<EditorJsonDictionary> childNode(
            h->getSubDictionaryFromArrayJson(node, "children", i));
        UIWidget* child = createWidgetFromNode(childNode.get());
        // A child node that produces no widget is skipped and the remaining children are still
        // added.
        if (child != nullptr) widget->addChild(child);
    }
}

void WidgetPropertiesReader::applySharedCommonOptions(UIWidget* widget, const EditorJsonDictionary* options) {
    DictionaryValueHelper* h = helper();
    widget->setTag(h->getIntJson(options, "tag"));
    widget->setActionTag(h->getIntJson(options, "actiontag"));
    widget->setTouchEnabled(h->getBoolJson(options, "touchAble"));
    const char* name = h->getStringJson(options, "name");
    // A missing name gives "default", the widget's initial name, instead of the empty name that
    // setName uses for null.
    widget->setName(name ? name : "default");
    widget->setPosition(CCPoint(h->getFloatJson(options, "x"), h->getFloatJson(options, "y")));
    // Missing scale, rotation and visible keys leave the widget's current values. Tag, action tag,
    // touch, position and ZOrder are always set from whatever the helper returns.
    if (h->hasKeyJson(options, "scaleX")) widget->setScaleX(h->getFloatJson(options, "scaleX"));
    if (h->hasKeyJson(options, "scaleY")) widget->setScaleY(h->getFloatJson(options, "scaleY"));
    if (h->hasKeyJson(options, "rotation")) widget->setRotation(h->getFloatJson(options, "rotation"));
    if (h->hasKeyJson(options, "visible")) widget->setVisible(h->getBoolJson(options, "visible"));
    widget->setZOrder(h->getIntJson(options, "ZOrder"));
}

void WidgetPropertiesReader::applySharedColorOptions(UIWidget* widget, const EditorJsonDictionary* options) {
    DictionaryValueHelper* h = helper();
    if (h->hasKeyJson(options, "opacity")) widget->setOpacity(lowByte(h->getIntJson(options, "opacity")));
    // Each missing colour channel defaults to 255, so a node with no colour keys is drawn white.
    widget->setColor(colorFrom(options, "colorR", "colorG", "colorB", 255));
    // A missing anchor axis defaults to 0.5 for plain widgets and 0 for containers. Each axis is
    // checked on its own, so a file that gives only anchorPointX = 1 on a plain widget yields (1,
    // 0.5).
    const float anchorAbsent = widget->getWidgetType() == WIDGET_TYPE_WIDGET ? 0.5f : 0.0f;
    const float ax =
        h->hasKeyJson(options, "anchorPointX") ? h->getFloatJson(options, "anchorPointX") : anchorAbsent;
    const float ay =
        h->hasKeyJson(options, "anchorPointY") ? h->getFloatJson(options, "anchorPointY") : anchorAbsent;
    widget->setAnchorPoint(CCPoint(ax, ay));
    widget->setFlipX(h->getBoolJson(options, "flipX"));
    widget->setFlipY(h->getBoolJson(options, "flipY"));
}

void WidgetPropertiesReader::applySharedLabelOptions(UIWidget* widget, const EditorJsonDictionary* options) {
    DictionaryValueHelper* h = helper();
    // The static_cast assumes the caller passes a UILabel.
    auto* label = static_cast<UILabel*>(widget);
    label->setTouchScaleChangeAble(h->getBoolJson(options, "touchScaleEnable"));
    label->setText(h->getStringJson(options, "text"));
    if (h->hasKeyJson(options, "fontSize")) label->setFontSize(h->getIntJson(options, "fontSize"));
    if (const char* font = h->getStringJson(options, "fontName")) label->setFontName(font);
    // The text area is set only when both dimensions are present.
    if (h->hasKeyJson(options, "areaWidth") && h->hasKeyJson(options, "areaHeight")) {
        label->setTextAreaSize(
            CCSize(h->getFloatJson(options, "areaWidth"), h->getFloatJson(options, "areaHeight")));
    }
    if (h->hasKeyJson(options, "hAlignment")) {
        label->setTextHorizontalAlignment(
            enumFromInt(h->getIntJson(options, "hAlignment"), kCCTextAlignmentRight));
    }
    if (h->hasKeyJson(options, "vAlignment")) {
        label->setTextVerticalAlignment(
            enumFromInt(h->getIntJson(options, "vAlignment"), kCCVerticalTextAlignmentBottom));
    }
}

void WidgetPropertiesReader::applySharedTextFieldOptions(UIWidget* widget,
                                                         const EditorJsonDictionary* options) {
    DictionaryValueHelper* h = helper();
    // The static_cast assumes the caller passes a UITextField.
    auto* field = static_cast<UITextField*>(widget);
    if (const char* placeHolder = h->getStringJson(options, "placeHolder"))
        field->setPlaceHolder(placeHolder);
    field->setText(h->getStringJson(options, "text"));
    if (h->hasKeyJson(options, "fontSize")) field->setFontSize(h->getIntJson(options, "fontSize"));
    if (const char* font = h->getStringJson(options, "fontName")) field->setFontName(font);
    if (h->hasKeyJson(options, "touchSizeWidth") && h->hasKeyJson(options, "touchSizeHeight")) {
        field->setTouchSize(
            CCSize(h->getFloatJson(options, "touchSizeWidth"), h->getFloatJson(options, "touchSizeHeight")));
    }
    const bool maxLengthEnabled = h->getBoolJson(options, "maxLengthEnable");
    field->setMaxLengthEnabled(maxLengthEnabled);
    // The max length is read only when limiting is enabled, so a stored length is ignored while
    // the flag is off.
    if (maxLengthEnabled) field->setMaxLength(h->getIntJson(options, "maxLength"));
    const bool passwordEnabled = h->getBoolJson(options, "passwordEnable");
    field->setPasswordEnable(passwordEnabled);
    if (passwordEnabled) {
        // The password style text is applied only when password mode is enabled and the key is
        // present.
        if (const char* style = h->getStringJson(options, "passwordStyleText"))
            field->setPasswordStyleText(style);
    }
}

void WidgetPropertiesReader::applyLayoutBackground(UILayout* layout, const EditorJsonDictionary* options) {
    DictionaryValueHelper* h = helper();
    // Scroll views and list views keep their own clipping; only other layouts read clipAble.
    if (dynamic_cast<UIScrollView*>(layout) == nullptr && dynamic_cast<UIListView*>(layout) == nullptr) {
        layout->setClippingEnable(h->getBoolJson(options, "clipAble"));
    }
    layout->setBackGroundImageScale9Enabled(h->getBoolJson(options, "backGroundScale9Enable"));
    // Missing background channels default to 0, so an absent colour is black.
    const ccColor3B solid = colorFrom(options, "bgColorR", "bgColorG", "bgColorB", 0);
    const ccColor3B start = colorFrom(options, "bgStartColorR", "bgStartColorG", "bgStartColorB", 0);
    const ccColor3B end = colorFrom(options, "bgEndColorR", "bgEndColorG", "bgEndColorB", 0);
    // The colour type, both gradient ends and the solid colour are all stored whatever the type
    // is. Opacity is read earlier but applied last, truncated by lowByte.
    layout->setBackGroundColorVector(
        CCPoint(h->getFloatJson(options, "vectorX"), h->getFloatJson(options, "vectorY")));
    const int opacity = h->getIntJson(options, "bgColorOpacity");
    layout->setBackGroundColorType(enumFromInt(h->getIntJson(options, "colorType"), BG_COLOR_GRADIENT));
    layout->setBackGroundColor(start, end);
    layout->setBackGroundColor(solid);
    layout->setBackGroundColorOpacity(lowByte(opacity));
}

void WidgetPropertiesReader::applyScrollViewKeys(UIWidget* widget, const EditorJsonDictionary* options) {
    DictionaryValueHelper* h = helper();
    auto* scrollView = static_cast<UIScrollView*>(widget);
    scrollView->setInnerContainerSize(
        CCSize(h->getFloatJson(options, "innerWidth"), h->getFloatJson(options, "innerHeight")));
    // The file stores the direction as a float and it is truncated toward zero before use, so 2.9
    // becomes 2.
    scrollView->setDirection(ccTruncatedInt(h->getFloatJson(options, "direction")));
    scrollView->setBounceEnabled(h->getBoolJson(options, "bounceEnable"));
}

ccColor3B WidgetPropertiesReader::colorFrom(const EditorJsonDictionary* options, const char* r, const char* g,
                                            const char* b, int absent) {
    DictionaryValueHelper* h = helper();
    // A missing key yields the caller's absent value, and either value then goes through lowByte.
    auto component = [&](const char* key) {
        return lowByte(h->hasKeyJson(options, key) ? h->getIntJson(options, key) : absent);
    };
    return ccColor3B{component(r), component(g), component(b)};
}

CCRect WidgetPropertiesReader::capInsets(const EditorJsonDictionary* options) {
    DictionaryValueHelper* h = helper();
    // The rectangle is built as origin x, y followed by width, height from the four capInsets
    // keys.
    return CCRect(h->getFloatJson(options, "capInsetsX"), h->getFloatJson(options, "capInsetsY"),
                  h->getFloatJson(options, "capInsetsWidth"), h->getFloatJson(options, "capInsetsHeight"));
}

void WidgetPropertiesReader::applyScale9Size(UIWidget* widget, const EditorJsonDictionary* options) {
    DictionaryValueHelper* h = helper();
    // The scale9 size is applied only when both keys exist; otherwise the widget's size is left as
    // it is.
    if (h->hasKeyJson(options, "scale9Width") && h->hasKeyJson(options, "scale9Height")) {
        widget->setSize(
            CCSize(h->getFloatJson(options, "scale9Width"), h->getFloatJson(options, "scale9Height")));
    }
}

std::string WidgetPropertiesReader::localPath(const char* name) const {
    // A null or empty name returns an empty string rather than the bare folder, so callers can
    // tell that no image was given.
    if (name == nullptr || name[0] == '\0') return std::string();
    return m_strFilePath + name;
}

}  // namespace tarra::extension
