/*
 * Builds a widget tree from a widget file in the older format, one node at a time.
 * createWidgetFromNode looks up the node's "classname" in a fixed table that pairs each name with
 * a factory and an option method. It creates the widget, runs that method on the node's "options"
 * sub-dictionary, then attaches the children through the base class. Each option method applies
 * the common keys first, then its own kind's keys, and the colour keys last. Image keys hold plain
 * names, and one "useMergedTexture" flag per widget decides both how every name is resolved and
 * the texture type passed to the loaders.
 */
#include "editor/WidgetPropertiesReader0250.h"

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
#include "editor/UILoadingBar.h"
#include "editor/UIScrollView.h"
#include "editor/UISlider.h"
#include "editor/UITextField.h"

namespace tarra::extension {

using editor::EditorJsonDictionary;

namespace {

using Apply = void (WidgetPropertiesReader0250::*)(UIWidget*, const EditorJsonDictionary*);

// Adapts each widget class's static create to a single function-pointer type so that every kind
// fits one table column. The result is returned as the UIWidget base.
template <typename W>
UIWidget* make() {
    return W::create();
}

// One row of the dispatch table: the exact name compared against "classname", the factory, and the
// member that applies that kind's options to the new widget.
struct Kind {
    const char* className;
    UIWidget* (*create)();
    Apply apply;
};

// Several names share a class and an option method: "TextArea" builds a UILabel like "Label",
// "TextButton" a UIButton like "Button", and "DragPanel" a UIScrollView like "ScrollView". A row's
// option method must match the class its factory builds, because each method static_casts the
// widget to its own kind. A name found in no row yields no widget.
const Kind kKinds[] = {
    {"Button", make<UIButton>, &WidgetPropertiesReader0250::applyButtonOptions},
    {"CheckBox", make<UICheckBox>, &WidgetPropertiesReader0250::applyCheckBoxOptions},
    {"Label", make<UILabel>, &WidgetPropertiesReader0250::applyLabelOptions},
    {"LabelAtlas", make<UILabelAtlas>, &WidgetPropertiesReader0250::applyLabelAtlasOptions},
    {"LoadingBar", make<UILoadingBar>, &WidgetPropertiesReader0250::applyLoadingBarOptions},
    {"ScrollView", make<UIScrollView>, &WidgetPropertiesReader0250::applyScrollViewOptions},
    {"TextArea", make<UILabel>, &WidgetPropertiesReader0250::applyLabelOptions},
    {"TextButton", make<UIButton>, &WidgetPropertiesReader0250::applyButtonOptions},
    {"TextField", make<UITextField>, &WidgetPropertiesReader0250::applyTextFieldOptions},
    {"ImageView", make<UIImageView>, &WidgetPropertiesReader0250::applyImageViewOptions},
    {"Panel", make<UILayout>, &WidgetPropertiesReader0250::applyLayoutOptions},
    {"Slider", make<UISlider>, &WidgetPropertiesReader0250::applySliderOptions},
    {"LabelBMFont", make<UILabelBMFont>, &WidgetPropertiesReader0250::applyLabelBMFontOptions},
    {"DragPanel", make<UIScrollView>, &WidgetPropertiesReader0250::applyScrollViewOptions},
};

// Shortcut to the shared helper through which every key in the document is read.
DictionaryValueHelper* helper() { return DictionaryValueHelper::shared(); }

// Maps the "useMergedTexture" flag to the source the loaders expect: true means the name is a
// sprite frame, false means it is a file path.
TextureResType textureType(bool merged) { return merged ? TEX_TYPE_PLIST : TEX_TYPE_LOCAL; }

}  // namespace

UIWidget* WidgetPropertiesReader0250::createWidgetFromNode(const EditorJsonDictionary* node) {
    const char* className = helper()->getStringJson(node, "classname");
    // Returns before any options are read, so a node without a class name costs nothing.
    if (className == nullptr) return nullptr;
    // Linear scan in which the first row with an equal name wins. A name matched by no row falls
    // through to the null return.
    for (const Kind& kind : kKinds) {
        if (std::strcmp(kind.className, className) != 0) continue;
        // The sub-dictionary is owned here and deleted when this function returns. The option
        // method only reads from it during the call.
        std::unique_ptr<EditorJsonDictionary> options(helper()->getSubDictionaryJson(node, "options"));
        UIWidget* widget = kind.create();
        (this->*kind.apply)(widget, options.get());
        // Children are attached after the parent's own options are applied, so each child joins a
        // parent whose size and properties are already set.
        attachChildren(widget, node);
        return widget;
    }
    return nullptr;
}

// For a merged texture the name stays as written. Otherwise localPath joins it to the folder.
// Either way an empty result becomes a null name at the load calls through nameOrNull.
std::string WidgetPropertiesReader0250::imageName(const EditorJsonDictionary* options, const char* key,
                                                  bool merged) const {
    const char* name = helper()->getStringJson(options, key);
    // Guards against the null that a missing key returns, since a std::string cannot be built from
    // a null pointer.
    if (merged) return name ? name : "";
    return localPath(name);
}

void WidgetPropertiesReader0250::applyCommonOptions(UIWidget* widget, const EditorJsonDictionary* options) {
    DictionaryValueHelper* h = helper();
    // ignoreSize changes only when its key is present; otherwise the widget keeps its current
    // setting. Width and height are always applied, so a missing key gives that dimension the
    // helper's absent value.
    if (h->hasKeyJson(options, "ignoreSize")) widget->setIgnoreSize(h->getBoolJson(options, "ignoreSize"));
    widget->setSize(CCSize(h->getFloatJson(options, "width"), h->getFloatJson(options, "height")));
    // Runs after the size so the shared keys, from "tag" to "ZOrder", are applied to a widget that
    // already has its size.
    applySharedCommonOptions(widget, options);
}

void WidgetPropertiesReader0250::applyColorOptions(UIWidget* widget, const EditorJsonDictionary* options) {
    applySharedColorOptions(widget, options);
}

void WidgetPropertiesReader0250::applyButtonOptions(UIWidget* widget, const EditorJsonDictionary* options) {
    DictionaryValueHelper* h = helper();
    applyCommonOptions(widget, options);
    auto* button = static_cast<UIButton*>(widget);
    // Read once and used twice: it switches the button's mode here and, below, decides whether the
    // cap insets and the scale9 size are applied.
    const bool scale9 = h->getBoolJson(options, "scale9Enable");
    button->setScale9Enabled(scale9);
    const bool merged = h->getBoolJson(options, "useMergedTexture");
    const std::string normal = imageName(options, "normal", merged);
    const std::string pressed = imageName(options, "pressed", merged);
    const std::string disabled = imageName(options, "disabled", merged);
    // All three state images share one texture type. A missing name is passed as null.
    button->loadTextures(nameOrNull(normal), nameOrNull(pressed), nameOrNull(disabled), textureType(merged));
    // Cap insets and the scale9 size apply only in scale-nine mode; with it off, those keys are
    // ignored.
    if (scale9) {
        button->setCapInsets(capInsets(options));
        applyScale9Size(widget, options);
    }
    if (const char* text = h->getStringJson(options, "text")) button->setTitleText(text);
    // The title colour is always set. Each missing component defaults to 255, so a file with no
    // text colour gives white (255, 255, 255).
    button->setTitleColor(colorFrom(options, "textColorR", "textColorG", "textColorB", 255));
    // The font size is read as an int and widened, so 24 becomes 24.0f. Without the key, the title
    // keeps its current size.
    if (h->hasKeyJson(options, "fontSize"))
        button->setTitleFontSize(static_cast<float>(h->getIntJson(options, "fontSize")));
    if (const char* font = h->getStringJson(options, "fontName")) button->setTitleFontName(font);
    // Colour options come last for every kind in this reader.
    applyColorOptions(widget, options);
}

void WidgetPropertiesReader0250::applyCheckBoxOptions(UIWidget* widget, const EditorJsonDictionary* options) {
    applyCommonOptions(widget, options);
    const bool merged = helper()->getBoolJson(options, "useMergedTexture");
    const std::string backGround = imageName(options, "backGroundBox", merged);
    const std::string selected = imageName(options, "backGroundBoxSelected", merged);
    const std::string cross = imageName(options, "frontCross", merged);
    const std::string backGroundDisabled = imageName(options, "backGroundBoxDisabled", merged);
    const std::string crossDisabled = imageName(options, "frontCrossDisabled", merged);
    // All five state images go through one loadTextures call with one shared texture type, so a
    // check box cannot mix sprite frames and files.
    static_cast<UICheckBox*>(widget)->loadTextures(nameOrNull(backGround), nameOrNull(selected),
                                                   nameOrNull(cross), nameOrNull(backGroundDisabled),
                                                   nameOrNull(crossDisabled), textureType(merged));
    applyColorOptions(widget, options);
}

void WidgetPropertiesReader0250::applyImageViewOptions(UIWidget* widget,
                                                       const EditorJsonDictionary* options) {
    DictionaryValueHelper* h = helper();
    applyCommonOptions(widget, options);
    auto* imageView = static_cast<UIImageView*>(widget);
    const bool merged = h->getBoolJson(options, "useMergedTexture");
    const std::string fileName = imageName(options, "fileName", merged);
    const bool scale9 = h->getBoolJson(options, "scale9Enable");
    imageView->setScale9Enabled(scale9);
    imageView->loadTexture(nameOrNull(fileName), textureType(merged));
    // Unlike the button, this applies the scale9 size before the cap insets.
    if (scale9) {
        applyScale9Size(widget, options);
        imageView->setCapInsets(capInsets(options));
    }
    applyColorOptions(widget, options);
}

void WidgetPropertiesReader0250::applyLabelOptions(UIWidget* widget, const EditorJsonDictionary* options) {
    applyCommonOptions(widget, options);
    applySharedLabelOptions(widget, options);
    applyColorOptions(widget, options);
}

void WidgetPropertiesReader0250::applyLabelAtlasOptions(UIWidget* widget,
                                                        const EditorJsonDictionary* options) {
    DictionaryValueHelper* h = helper();
    applyCommonOptions(widget, options);
    const bool complete = h->hasKeyJson(options, "stringValue") && h->hasKeyJson(options, "charMapFile") &&
                          h->hasKeyJson(options, "itemWidth") && h->hasKeyJson(options, "itemHeight") &&
                          h->hasKeyJson(options, "startCharMap");
    const char* charMap = h->getStringJson(options, "charMapFile");
    // The atlas is configured only when all five keys exist and the char map name is non-empty.
    // Otherwise the label keeps its created state and only the common and colour options reach it.
    if (complete && charMap != nullptr && charMap[0] != '\0') {
        // The char map is always joined to the folder, whatever "useMergedTexture" says. The
        // temporary from localPath lives until the end of the full expression, so its c_str()
        // stays valid throughout setProperty.
        static_cast<UILabelAtlas*>(widget)->setProperty(
            h->getStringJson(options, "stringValue"), localPath(charMap).c_str(),
            h->getIntJson(options, "itemWidth"), h->getIntJson(options, "itemHeight"),
            h->getStringJson(options, "startCharMap"));
    }
    applyColorOptions(widget, options);
}

void WidgetPropertiesReader0250::applyLabelBMFontOptions(UIWidget* widget,
                                                         const EditorJsonDictionary* options) {
    DictionaryValueHelper* h = helper();
    applyCommonOptions(widget, options);
    auto* label = static_cast<UILabelBMFont*>(widget);
    // The font file is set only when the key exists, and it is always treated as a file in the
    // folder.
    if (const char* font = h->getStringJson(options, "fileName")) label->setFntFile(localPath(font).c_str());
    label->setText(h->getStringJson(options, "text"));
    applyColorOptions(widget, options);
}

void WidgetPropertiesReader0250::applyLoadingBarOptions(UIWidget* widget,
                                                        const EditorJsonDictionary* options) {
    DictionaryValueHelper* h = helper();
    applyCommonOptions(widget, options);
    auto* bar = static_cast<UILoadingBar*>(widget);
    const bool merged = h->getBoolJson(options, "useMergedTexture");
    const std::string texture = imageName(options, "texture", merged);
    bar->loadTexture(nameOrNull(texture), textureType(merged));
    // Direction and percent are passed as the raw ints the file holds.
    bar->setDirection(h->getIntJson(options, "direction"));
    bar->setPercent(h->getIntJson(options, "percent"));
    applyColorOptions(widget, options);
}

void WidgetPropertiesReader0250::applySliderOptions(UIWidget* widget, const EditorJsonDictionary* options) {
    DictionaryValueHelper* h = helper();
    applyCommonOptions(widget, options);
    auto* slider = static_cast<UISlider*>(widget);
    const bool scale9 = h->getBoolJson(options, "barTextureScale9Enable");
    slider->setScale9Enabled(scale9);
    const bool merged = h->getBoolJson(options, "useMergedTexture");
    const TextureResType type = textureType(merged);
    // The bar texture loads only when its key exists. In scale-nine mode the width then becomes
    // "length", while the height keeps the widget's current content height.
    if (h->hasKeyJson(options, "barFileName")) {
        const std::string bar = imageName(options, "barFileName", merged);
        slider->loadBarTexture(nameOrNull(bar), type);
        if (scale9)
            widget->setSize(CCSize(h->getFloatJson(options, "length"), widget->getContentSize().height));
    }
    // The ball textures load unconditionally; each missing name is passed as null.
    const std::string normal = imageName(options, "ballNormal", merged);
    const std::string pressed = imageName(options, "ballPressed", merged);
    const std::string disabled = imageName(options, "ballDisabled", merged);
    slider->loadBallTextures(nameOrNull(normal), nameOrNull(pressed), nameOrNull(disabled), type);
    slider->setPercent(h->getIntJson(options, "percent"));
    const std::string progress = imageName(options, "progressBarFileName", merged);
    slider->loadProgressBarTexture(nameOrNull(progress), type);
    applyColorOptions(widget, options);
}

void WidgetPropertiesReader0250::applyTextFieldOptions(UIWidget* widget,
                                                       const EditorJsonDictionary* options) {
    applyCommonOptions(widget, options);
    applySharedTextFieldOptions(widget, options);
    applyColorOptions(widget, options);
}

void WidgetPropertiesReader0250::applyLayoutOptions(UIWidget* widget, const EditorJsonDictionary* options) {
    DictionaryValueHelper* h = helper();
    applyCommonOptions(widget, options);
    auto* layout = static_cast<UILayout*>(widget);
    // The base applies clipping, the background switch, colours and opacity before the background
    // image is loaded.
    applyLayoutBackground(layout, options);
    const bool merged = h->getBoolJson(options, "useMergedTexture");
    const std::string image = imageName(options, "backGroundImage", merged);
    layout->setBackGroundImage(nameOrNull(image), textureType(merged));
    // Cap insets are set only when the background's nine-slice flag is true.
    if (h->getBoolJson(options, "backGroundScale9Enable"))
        layout->setBackGroundImageCapInsets(capInsets(options));
    applyColorOptions(widget, options);
}

void WidgetPropertiesReader0250::applyScrollViewOptions(UIWidget* widget,
                                                        const EditorJsonDictionary* options) {
    // The widget goes through the full layout path first (common options, background and colours),
    // and then the scroll keys are applied. "DragPanel" nodes reach here too.
    applyLayoutOptions(widget, options);
    applyScrollViewKeys(widget, options);
}

}  // namespace tarra::extension
