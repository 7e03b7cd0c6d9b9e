/*
 * Builds a widget tree from a widget file in the format this reader handles. Like the older
 * reader, it dispatches on "classname" through a table of factories and option methods, applies
 * the node's options and attaches the children. Afterwards it runs doLayout on any widget that is
 * a UILayout. Each image is read from its own sub-dictionary holding "resourceType" and "path", so
 * each image picks its own source rather than sharing one flag per widget. Common options add size
 * and position types, percentages and an optional layout parameter, and ints bound for enums pass
 * through enumFromInt first.
 */
#include "editor/WidgetPropertiesReader0300.h"

#include <cstring>
#include <memory>

#include "editor/DictionaryValueHelper.h"
#include "editor/EditorJsonDictionary.h"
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

namespace tarra::extension {

using editor::EditorJsonDictionary;

namespace {

using Apply = void (WidgetPropertiesReader0300::*)(UIWidget*, const EditorJsonDictionary*);

// Adapts each widget class's static create to the single function-pointer type of the table's
// factory column.
template <typename W>
UIWidget* make() {
    return W::create();
}

// One row of the dispatch table: the exact class name, the factory, and the member that applies
// that kind's options.
struct Kind {
    const char* className;
    UIWidget* (*create)();
    Apply apply;
};

// Extends the older reader's names with "ListView" and "PageView". A row's option method must
// match the class its factory builds, because each method static_casts the widget.
const Kind kKinds[] = {
    {"Button", make<UIButton>, &WidgetPropertiesReader0300::applyButtonOptions},
    {"CheckBox", make<UICheckBox>, &WidgetPropertiesReader0300::applyCheckBoxOptions},
    {"Label", make<UILabel>, &WidgetPropertiesReader0300::applyLabelOptions},
    {"LabelAtlas", make<UILabelAtlas>, &WidgetPropertiesReader0300::applyLabelAtlasOptions},
    {"LoadingBar", make<UILoadingBar>, &WidgetPropertiesReader0300::applyLoadingBarOptions},
    {"ScrollView", make<UIScrollView>, &WidgetPropertiesReader0300::applyScrollViewOptions},
    {"TextArea", make<UILabel>, &WidgetPropertiesReader0300::applyLabelOptions},
    {"TextButton", make<UIButton>, &WidgetPropertiesReader0300::applyButtonOptions},
    {"TextField", make<UITextField>, &WidgetPropertiesReader0300::applyTextFieldOptions},
    {"ImageView", make<UIImageView>, &WidgetPropertiesReader0300::applyImageViewOptions},
    {"Panel", make<UILayout>, &WidgetPropertiesReader0300::applyLayoutOptions},
    {"Slider", make<UISlider>, &WidgetPropertiesReader0300::applySliderOptions},
    {"LabelBMFont", make<UILabelBMFont>, &WidgetPropertiesReader0300::applyLabelBMFontOptions},
    {"DragPanel", make<UIScrollView>, &WidgetPropertiesReader0300::applyScrollViewOptions},
    {"ListView", make<UIListViewEx>, &WidgetPropertiesReader0300::applyListViewOptions},
    {"PageView", make<UIPageView>, &WidgetPropertiesReader0300::applyPageViewOptions},
};

// Shortcut to the shared helper through which every key is read.
DictionaryValueHelper* helper() { return DictionaryValueHelper::shared(); }

}  // namespace

UIWidget* WidgetPropertiesReader0300::createWidgetFromNode(const EditorJsonDictionary* node) {
    const char* className = helper()->getStringJson(node, "classname");
    // A node without "classname" yields no widget and its options are never read.
    if (className == nullptr) return nullptr;
    // The first row whose name equals the class name wins; no match falls through to the null
    // return.
    for (const Kind& kind : kKinds) {
        if (std::strcmp(kind.className, className) != 0) continue;
        // The sub-dictionary is owned here and deleted on return. The option method only reads it
        // during the call.
        std::unique_ptr<EditorJsonDictionary> options(helper()->getSubDictionaryJson(node, "options"));
        UIWidget* widget = kind.create();
        (this->*kind.apply)(widget, options.get());
        attachChildren(widget, node);
        // Runs after attachChildren, so the layout sees every child together with the layout
        // parameter that applyCommonOptions gave it. A widget that is not a UILayout skips this
        // step.
        if (auto* layout = dynamic_cast<UILayout*>(widget)) layout->doLayout();
        return widget;
    }
    return nullptr;
}

// A local resource's path is joined to the folder. A plist resource keeps its path as a
// sprite-frame name and sets the type to TEX_TYPE_PLIST. Any other resourceType leaves the name
// empty, which the loaders receive as null. The raw resourceType is kept so that callers accepting
// only files can test it.
WidgetPropertiesReader0300::Resource WidgetPropertiesReader0300::resource(const EditorJsonDictionary* options,
                                                                          const char* key) const {
    DictionaryValueHelper* h = helper();
    std::unique_ptr<EditorJsonDictionary> data(h->getSubDictionaryJson(options, key));
    Resource result;
    result.resourceType = h->getIntJson(data.get(), "resourceType");
    const char* path = h->getStringJson(data.get(), "path");
    if (result.resourceType == TEX_TYPE_LOCAL) {
        result.name = localPath(path);
    } else if (result.resourceType == TEX_TYPE_PLIST) {
        // Guards against a missing "path", since a std::string cannot be built from a null
        // pointer.
        result.name = path ? path : "";
        result.type = TEX_TYPE_PLIST;
    }
    return result;
}

void WidgetPropertiesReader0300::applyLayoutParameter(UIWidget* widget, const EditorJsonDictionary* options) {
    DictionaryValueHelper* h = helper();
    std::unique_ptr<EditorJsonDictionary> data(h->getSubDictionaryJson(options, "layoutParameter"));
    // Without a "layoutParameter" sub-dictionary, the widget's layout parameter is left as it is.
    if (data == nullptr) return;
    UILayoutParameter* parameter = nullptr;
    // Only the linear and relative types build a parameter. Any other type returns before the
    // margins are read, also leaving the widget unchanged.
    switch (h->getIntJson(data.get(), "type")) {
        case LAYOUT_PARAMETER_LINEAR: {
            UILinearLayoutParameter* linear = UILinearLayoutParameter::create();
            // enumFromInt clamps the gravity: a value below 0 or above
            // LINEAR_GRAVITY_CENTER_HORIZONTAL becomes 0, so -1 is read as 0.
            linear->setGravity(
                enumFromInt(h->getIntJson(data.get(), "gravity"), LINEAR_GRAVITY_CENTER_HORIZONTAL));
            parameter = linear;
            break;
        }
        case LAYOUT_PARAMETER_RELATIVE: {
            UIRelativeLayoutParameter* relative = UIRelativeLayoutParameter::create();
            relative->setRelativeName(h->getStringJson(data.get(), "relativeName"));
            relative->setRelativeToWidgetName(h->getStringJson(data.get(), "relativeToName"));
            // The alignment is clamped the same way, to the range 0 through RELATIVE_BELOW_RIGHT.
            relative->setAlign(enumFromInt(h->getIntJson(data.get(), "align"), RELATIVE_BELOW_RIGHT));
            parameter = relative;
            break;
        }
        default:
            return;
    }
    // The margins are read in the order UIMargin takes them: left, top, right, then "marginDown"
    // as the bottom.
    parameter->setMargin(
        UIMargin(h->getFloatJson(data.get(), "marginLeft"), h->getFloatJson(data.get(), "marginTop"),
                 h->getFloatJson(data.get(), "marginRight"), h->getFloatJson(data.get(), "marginDown")));
    // The parameter is attached only after its margin is set, so the widget never holds one
    // without margins.
    widget->setLayoutParameter(parameter);
}

void WidgetPropertiesReader0300::applyCommonOptions(UIWidget* widget, const EditorJsonDictionary* options) {
    DictionaryValueHelper* h = helper();
    if (h->hasKeyJson(options, "ignoreSize")) widget->setIgnoreSize(h->getBoolJson(options, "ignoreSize"));
    // Both types are clamped, so an out-of-range file value such as -1 becomes 0 rather than
    // forming an invalid enum.
    widget->setSizeType(enumFromInt(h->getIntJson(options, "sizeType"), SIZE_PERCENT));
    widget->setPositionType(enumFromInt(h->getIntJson(options, "positionType"), POSITION_PERCENT));
    // The percentages are set before the absolute size. Width and height are always applied, even
    // when the size type is a percentage.
    widget->setSizePercent(
        CCPoint(h->getFloatJson(options, "sizePercentX"), h->getFloatJson(options, "sizePercentY")));
    widget->setPositionPercent(
        CCPoint(h->getFloatJson(options, "positionPercentX"), h->getFloatJson(options, "positionPercentY")));
    widget->setSize(CCSize(h->getFloatJson(options, "width"), h->getFloatJson(options, "height")));
    applySharedCommonOptions(widget, options);
    // The layout parameter comes after the shared keys. The parent's doLayout later reads it when
    // placing this widget.
    applyLayoutParameter(widget, options);
}

void WidgetPropertiesReader0300::applyColorOptions(UIWidget* widget, const EditorJsonDictionary* options) {
    applySharedColorOptions(widget, options);
}

void WidgetPropertiesReader0300::applyButtonOptions(UIWidget* widget, const EditorJsonDictionary* options) {
    DictionaryValueHelper* h = helper();
    applyCommonOptions(widget, options);
    auto* button = static_cast<UIButton*>(widget);
    const bool scale9 = h->getBoolJson(options, "scale9Enable");
    button->setScale9Enabled(scale9);
    // Each state loads separately with its own type, so one button may mix files and sprite
    // frames.
    const Resource normal = resource(options, "normalData");
    button->loadTextureNormal(nameOrNull(normal.name), normal.type);
    const Resource pressed = resource(options, "pressedData");
    button->loadTexturePressed(nameOrNull(pressed.name), pressed.type);
    const Resource disabled = resource(options, "disabledData");
    button->loadTextureDisabled(nameOrNull(disabled.name), disabled.type);
    if (scale9) {
        button->setCapInsets(capInsets(options));
        applyScale9Size(widget, options);
    }
    if (const char* text = h->getStringJson(options, "text")) button->setTitleText(text);
    // Missing colour components default to 255; a file with no text colour gives a white title.
    button->setTitleColor(colorFrom(options, "textColorR", "textColorG", "textColorB", 255));
    // The int size is widened, so 24 becomes 24.0f. Without the key, the title keeps its current
    // size.
    if (h->hasKeyJson(options, "fontSize")) {
        button->setTitleFontSize(static_cast<float>(h->getIntJson(options, "fontSize")));
    }
    if (const char* font = h->getStringJson(options, "fontName")) button->setTitleFontName(font);
    applyColorOptions(widget, options);
}

void WidgetPropertiesReader0300::applyCheckBoxOptions(UIWidget* widget, const EditorJsonDictionary* options) {
    applyCommonOptions(widget, options);
    auto* box = static_cast<UICheckBox*>(widget);
    // The five images of a check box are loaded one by one, each with its own source type.
    const Resource backGround = resource(options, "backGroundBoxData");
    box->loadTextureBackGround(nameOrNull(backGround.name), backGround.type);
    const Resource selected = resource(options, "backGroundBoxSelectedData");
    box->loadTextureBackGroundSelected(nameOrNull(selected.name), selected.type);
    const Resource cross = resource(options, "frontCrossData");
    box->loadTextureFrontCross(nameOrNull(cross.name), cross.type);
    const Resource backGroundDisabled = resource(options, "backGroundBoxDisabledData");
    box->loadTextureBackGroundDisabled(nameOrNull(backGroundDisabled.name), backGroundDisabled.type);
    const Resource crossDisabled = resource(options, "frontCrossDisabledData");
    box->loadTextureFrontCrossDisabled(nameOrNull(crossDisabled.name), crossDisabled.type);
    applyColorOptions(widget, options);
}

void WidgetPropertiesReader0300::applyImageViewOptions(UIWidget* widget,
                                                       const EditorJsonDictionary* options) {
    DictionaryValueHelper* h = helper();
    applyCommonOptions(widget, options);
    auto* imageView = static_cast<UIImageView*>(widget);
    const Resource file = resource(options, "fileNameData");
    // The texture loads before scale-nine mode is switched, the reverse of the button's order.
    imageView->loadTexture(nameOrNull(file.name), file.type);
    const bool scale9 = h->getBoolJson(options, "scale9Enable");
    imageView->setScale9Enabled(scale9);
    if (scale9) {
        applyScale9Size(widget, options);
        imageView->setCapInsets(capInsets(options));
    }
    applyColorOptions(widget, options);
}

void WidgetPropertiesReader0300::applyLabelOptions(UIWidget* widget, const EditorJsonDictionary* options) {
    applyCommonOptions(widget, options);
    applySharedLabelOptions(widget, options);
    applyColorOptions(widget, options);
}

void WidgetPropertiesReader0300::applyLabelAtlasOptions(UIWidget* widget,
                                                        const EditorJsonDictionary* options) {
    DictionaryValueHelper* h = helper();
    applyCommonOptions(widget, options);
    const bool complete = h->hasKeyJson(options, "stringValue") && h->hasKeyJson(options, "charMapFile") &&
                          h->hasKeyJson(options, "itemWidth") && h->hasKeyJson(options, "itemHeight") &&
                          h->hasKeyJson(options, "startCharMap");
    // Completeness still requires the plain "charMapFile" key, even though the image itself is
    // read from "charMapFileData".
    if (complete) {
        const Resource charMap = resource(options, "charMapFileData");
        // Only a char map stored as a local file is used. A plist resource or an empty path leaves
        // the atlas unset, and only the common and colour options apply.
        if (charMap.resourceType == TEX_TYPE_LOCAL && !charMap.name.empty()) {
            static_cast<UILabelAtlas*>(widget)->setProperty(
                h->getStringJson(options, "stringValue"), charMap.name.c_str(),
                h->getIntJson(options, "itemWidth"), h->getIntJson(options, "itemHeight"),
                h->getStringJson(options, "startCharMap"));
        }
    }
    applyColorOptions(widget, options);
}

void WidgetPropertiesReader0300::applyLabelBMFontOptions(UIWidget* widget,
                                                         const EditorJsonDictionary* options) {
    applyCommonOptions(widget, options);
    auto* label = static_cast<UILabelBMFont*>(widget);
    const Resource font = resource(options, "fileNameData");
    // The font file is set only for a non-empty local resource; a plist resource is ignored.
    if (font.resourceType == TEX_TYPE_LOCAL && !font.name.empty()) label->setFntFile(font.name.c_str());
    label->setText(helper()->getStringJson(options, "text"));
    applyColorOptions(widget, options);
}

void WidgetPropertiesReader0300::applyLoadingBarOptions(UIWidget* widget,
                                                        const EditorJsonDictionary* options) {
    DictionaryValueHelper* h = helper();
    applyCommonOptions(widget, options);
    auto* bar = static_cast<UILoadingBar*>(widget);
    const Resource texture = resource(options, "textureData");
    bar->loadTexture(nameOrNull(texture.name), texture.type);
    // In this format the loading bar has its own scale-nine flag, read after the texture is
    // loaded.
    const bool scale9 = h->getBoolJson(options, "scale9Enable");
    bar->setScale9Enabled(scale9);
    if (scale9) {
        bar->setCapInsets(capInsets(options));
        // In scale-nine mode, width and height are applied again after the texture and the cap
        // insets.
        widget->setSize(CCSize(h->getFloatJson(options, "width"), h->getFloatJson(options, "height")));
    }
    bar->setDirection(h->getIntJson(options, "direction"));
    bar->setPercent(h->getIntJson(options, "percent"));
    applyColorOptions(widget, options);
}

void WidgetPropertiesReader0300::applySliderOptions(UIWidget* widget, const EditorJsonDictionary* options) {
    DictionaryValueHelper* h = helper();
    applyCommonOptions(widget, options);
    auto* slider = static_cast<UISlider*>(widget);
    const bool scale9 = h->getBoolJson(options, "barTextureScale9Enable");
    slider->setScale9Enabled(scale9);
    // Presence is tested on "barFileName", but the image is read from "barFileNameData".
    if (h->hasKeyJson(options, "barFileName")) {
        const Resource bar = resource(options, "barFileNameData");
        slider->loadBarTexture(nameOrNull(bar.name), bar.type);
        // In scale-nine mode the width becomes "length", while the height keeps the widget's
        // current content height.
        if (scale9)
            widget->setSize(CCSize(h->getFloatJson(options, "length"), widget->getContentSize().height));
    }
    // Each ball state loads separately with its own type; the percent is set before the progress
    // bar texture.
    const Resource normal = resource(options, "ballNormalData");
    slider->loadBallTextureNormal(nameOrNull(normal.name), normal.type);
    const Resource pressed = resource(options, "ballPressedData");
    slider->loadBallTexturePressed(nameOrNull(pressed.name), pressed.type);
    const Resource disabled = resource(options, "ballDisabledData");
    slider->loadBallTextureDisabled(nameOrNull(disabled.name), disabled.type);
    slider->setPercent(h->getIntJson(options, "percent"));
    const Resource progress = resource(options, "progressBarData");
    slider->loadProgressBarTexture(nameOrNull(progress.name), progress.type);
    applyColorOptions(widget, options);
}

void WidgetPropertiesReader0300::applyTextFieldOptions(UIWidget* widget,
                                                       const EditorJsonDictionary* options) {
    applyCommonOptions(widget, options);
    applySharedTextFieldOptions(widget, options);
    applyColorOptions(widget, options);
}

void WidgetPropertiesReader0300::applyLayoutOptions(UIWidget* widget, const EditorJsonDictionary* options) {
    DictionaryValueHelper* h = helper();
    applyCommonOptions(widget, options);
    auto* layout = static_cast<UILayout*>(widget);
    applyLayoutBackground(layout, options);
    const Resource image = resource(options, "backGroundImageData");
    // The background image loads with its own resource type after the base background keys are
    // applied.
    layout->setBackGroundImage(nameOrNull(image.name), image.type);
    if (h->getBoolJson(options, "backGroundScale9Enable"))
        layout->setBackGroundImageCapInsets(capInsets(options));
    // The layout type is clamped to the range 0 through LAYOUT_RELATIVE. It is stored here, and
    // doLayout in createWidgetFromNode uses it once the children are attached.
    layout->setLayoutType(enumFromInt(h->getIntJson(options, "layoutType"), LAYOUT_RELATIVE));
    applyColorOptions(widget, options);
}

void WidgetPropertiesReader0300::applyScrollViewOptions(UIWidget* widget,
                                                        const EditorJsonDictionary* options) {
    // The widget goes through the full layout path first, including its layout type, and then the
    // scroll keys are applied. "DragPanel" nodes reach here too.
    applyLayoutOptions(widget, options);
    applyScrollViewKeys(widget, options);
}

// Page and list views keep their class defaults: their editor options are not read.
void WidgetPropertiesReader0300::applyPageViewOptions(UIWidget*, const EditorJsonDictionary*) {}

void WidgetPropertiesReader0300::applyListViewOptions(UIWidget*, const EditorJsonDictionary*) {}

}  // namespace tarra::extension
